#include "platform/xml/src/xml_text.h"

#include <mutex>

#include <libxml/parser.h>
#include <libxml/xmlsave.h>

namespace ks::xml {

HRESULT ReturnText(const std::string& utf8, BSTR* out) {
  if (!out) return E_POINTER;
  const wstring text = ToUtf16(utf8);
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT ReturnOwnedText(xmlChar* text, BSTR* out) {
  const std::string utf8 = FromX(text);
  xmlFree(text);
  return ReturnText(utf8, out);
}

std::string NodeMarkup(xmlNode* node) {
  xmlBuffer* buffer = xmlBufferCreate();
  if (!buffer) return {};
  if (xmlSaveCtxt* save = xmlSaveToBuffer(buffer, "UTF-8", XML_SAVE_NO_DECL)) {
    xmlSaveTree(save, node);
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
