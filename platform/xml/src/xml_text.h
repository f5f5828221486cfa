// Conversions between the DOM's BSTR texts and libxml2's UTF-8 strings, and
// the small output helpers of the xml library (internal).
#pragma once

#include <string>

#include <libxml/tree.h>

#include "platform/base/winerror.h"
#include "platform/com/bstr.h"

namespace ks::xml {

inline std::string Utf8(BSTR text) { return ToUtf8(BstrView(text)); }
inline const xmlChar* X(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }
inline std::string FromX(const xmlChar* s) { return s ? std::string(reinterpret_cast<const char*>(s)) : std::string(); }

// A new BSTR of UTF-8 text into *out; E_POINTER for a null out,
// E_OUTOFMEMORY when it cannot be allocated.
HRESULT ReturnText(const std::string& utf8, BSTR* out);
// As ReturnText for a libxml2 string that the call frees (xmlFree).
HRESULT ReturnOwnedText(xmlChar* text, BSTR* out);

// Markup of one node (no declaration, no formatting).
std::string NodeMarkup(xmlNode* node);

// Called once before any libxml2 use.
void EnsureLibxml();

}  // namespace ks::xml
