// The texts of links the component reads: a link to another document of
// the workspace ("[name]internal link", the name possibly in double
// quotes), the parts of an enterprise-server link, and the extensions of
// documents that need no importer.
//
//   ks::wstring name, rest;
//   if (ksviewer::ParseDocumentLink(u"[\"a]b\"]view1", name, rest)) ...   // name "\"a]b\"", rest "view1"
//   ksviewer::IsDocumentExtension(u"C:\\Docs\\Spec.PDF");                  // true
//
// Texts longer than their bounds (the link 260 characters, the server
// texts 2084) are refused, never cut.
#pragma once

#include "platform/base/wstr.h"

namespace ksviewer {

inline constexpr size_t kLinkLength = 260;
inline constexpr size_t kServerTextLength = 2084;

// From the first '[': the name up to the closing ']' (searched after the
// closing double quote when the name starts with one; the quotes stay in
// the name) and the rest behind it. False without '[' or its ']', or for a
// link over kLinkLength characters; name and rest are then empty.
bool ParseDocumentLink(ks::wstring_view link, ks::wstring& name, ks::wstring& rest);

// False without an at sign, with an ampersand behind the first one or for
// a text over kServerTextLength; else the text before and behind the first
// at sign.
bool SplitAtSign(ks::wstring_view text, ks::wstring& before, ks::wstring& after);
// The text behind the first at sign (empty when SplitAtSign fails).
ks::wstring ServerPart(ks::wstring_view text);
// The text behind the first "=" after "p_Options"; false when either is
// missing or the text is over kServerTextLength.
bool OptionsValue(ks::wstring_view text, ks::wstring& value);

// ".xml", ".chm", ".htm", ".html", ".doc", ".xls", ".pdf" or ".ppt", in any
// letter case.
bool IsDocumentExtension(ks::wstring_view path);

}  // namespace ksviewer
