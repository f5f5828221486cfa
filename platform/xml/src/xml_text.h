// Conversions between the DOM's BSTR texts and libxml2's UTF-8 strings, and
// the small output helpers of the xml library (internal).
#pragma once

#include <cstring>
#include <string>
#include <string_view>

#include <libxml/tree.h>

#include "platform/base/winerror.h"
#include "platform/com/bstr.h"

namespace ks::xml {

inline std::string Utf8(BSTR text) { return ToUtf8(BstrView(text)); }
inline const xmlChar* X(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }
inline std::string FromX(const xmlChar* s) { return s ? std::string(reinterpret_cast<const char*>(s)) : std::string(); }

// The UTF-8 form of a BSTR or UTF-16 text for one call into libxml2, held
// inline when it is short ASCII (most names and values), so that converting
// it allocates nothing. NUL-terminated, as the std::string of Utf8 is.
class Utf8Text {
 public:
  explicit Utf8Text(BSTR text) : Utf8Text(BstrView(text)) {}
  explicit Utf8Text(wstring_view units);
  Utf8Text(const Utf8Text&) = delete;
  Utf8Text& operator=(const Utf8Text&) = delete;

  const xmlChar* x() const { return reinterpret_cast<const xmlChar*>(data_); }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::string_view view() const { return {data_, size_}; }

 private:
  char inline_[128];
  std::string heap_;
  const char* data_ = inline_;
  size_t size_ = 0;
};

// True when `name` is a qualified name ("prefix:local" or "local") by
// xmlValidateQName; the plain ASCII names most writers use are told without
// asking libxml2.
bool IsQualifiedName(std::string_view name, const xmlChar* text);

// xmlStrEqual with the C library's comparison.
inline bool SameText(const xmlChar* a, const xmlChar* b) {
  if (a == b) return true;
  return a && b && std::strcmp(reinterpret_cast<const char*>(a), reinterpret_cast<const char*>(b)) == 0;
}

// A new BSTR of UTF-8 text into *out; E_POINTER for a null out,
// E_OUTOFMEMORY when it cannot be allocated.
HRESULT ReturnText(std::string_view utf8, BSTR* out);
// As ReturnText for a libxml2 string that the call frees (xmlFree).
HRESULT ReturnOwnedText(xmlChar* text, BSTR* out);

// Markup of one node (no declaration, no formatting).
std::string NodeMarkup(xmlNode* node);

// Called once before any libxml2 use.
void EnsureLibxml();

}  // namespace ks::xml
