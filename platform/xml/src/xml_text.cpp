/*
 * Carries text between UTF-16 and libxml2's UTF-8 and turns nodes into markup. Plain ASCII takes a
 * short path in each direction, and anything else falls back to the general conversion or, for
 * names, to libxml2's own check.
 */
#include "platform/xml/src/xml_text.h"

#include <algorithm>
#include <mutex>

#include <libxml/parser.h>
#include <libxml/xmlsave.h>

#include "platform/com/com_guard.h"

namespace ks::xml {

Utf8Text::Utf8Text(wstring_view units) {
  const size_t n = units.size();
  if (n < sizeof inline_) {
    // Copied whole, then checked: a loop without an early exit, which the
    // compiler widens.
    char16_t seen = 0;
    for (size_t i = 0; i < n; ++i) {
      seen |= units[i];
      inline_[i] = static_cast<char>(units[i]);
    }
    if (seen < 0x80) {
      inline_[n] = '\0';
      size_ = n;
      return;
    }
  }
  heap_ = ToUtf8(units);
  data_ = heap_.c_str();
  size_ = heap_.size();
}

namespace {

bool IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

}  // namespace

bool IsQualifiedName(std::string_view name, const xmlChar* text) {
  bool plain = !name.empty() && IsNameStart(name.front());
  bool colonSeen = false;
  for (size_t i = 1; plain && i < name.size(); ++i) {
    // "a:b:c", "a:" and "a:1" each clear plain, which is no verdict yet: xmlValidateQName decides
    // then, and reads text, so both arguments must hold the same name.
    if (name[i] != ':') plain = IsNameChar(name[i]);
    else if (colonSeen || i + 1 == name.size() || !IsNameStart(name[i + 1])) plain = false;
    else colonSeen = true;
  }
  return plain || xmlValidateQName(text, 0) == 0;
}

HRESULT ReturnText(std::string_view utf8, BSTR* out) {
  if (!out) return E_POINTER;
  // ASCII, most names and values, widens straight into the BSTR.
  if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    *out = SysAllocStringLen(nullptr, static_cast<UINT>(utf8.size()));
    if (!*out) return E_OUTOFMEMORY;
    std::copy(utf8.begin(), utf8.end(), *out);
    return S_OK;
  }
  return Guarded([&] {
    *out = NewBstr(ToUtf16(utf8));
    return S_OK;
  });
}

HRESULT ReturnOwnedText(xmlChar* text, BSTR* out) {
  // The view reads text, so the conversion comes before xmlFree; a null text gives an empty BSTR.
  const HRESULT hr = ReturnText(text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view(), out);
  xmlFree(text);
  return hr;
}

std::string NodeMarkup(xmlNode* node) {
  xmlBuffer* buffer = xmlBufferCreate();
  if (!buffer) return {};
  if (xmlSaveCtxt* save = xmlSaveToBuffer(buffer, "UTF-8", XML_SAVE_NO_DECL)) {
    xmlSaveTree(save, node);
    // Closing flushes the pending output into the buffer, so it has to come before the content is
    // read.
    xmlSaveClose(save);
  }
  std::string markup(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
  xmlBufferFree(buffer);
  return markup;
}

void EnsureLibxml() {
  static std::once_flag once;
  std::call_once(once, [] { xmlInitParser(); });
}

}  // namespace ks::xml
