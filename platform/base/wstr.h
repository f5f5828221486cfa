// UTF-16 strings (WCHAR = char16_t) and their conversion to UTF-8 at the
// operating-system boundary.
//
// The suite keeps every text as UTF-16, as its files and interfaces expect;
// Linux calls take UTF-8. Convert with ks::ToUtf8 / ks::ToUtf16 where the two
// meet. Invalid sequences become U+FFFD rather than being dropped, so a bad
// name stays visible in messages.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/export.h"
#include "platform/base/types.h"

namespace ks {

using wstring = std::u16string;
using wstring_view = std::u16string_view;

KS_PLATFORM_API std::string ToUtf8(wstring_view text);
KS_PLATFORM_API wstring ToUtf16(std::string_view text);
// Whether ToUtf16 would keep every byte of `text`: a name that is not valid
// UTF-8 would come back under another name, so callers that are handed one
// (program arguments) refuse it instead ("the name is not valid UTF-8").
KS_PLATFORM_API bool IsValidUtf8(std::string_view text);

// Length of a terminated UTF-16 text; 0 for a null pointer.
KS_PLATFORM_API size_t WStrLen(const WCHAR* text);

// A view of a terminated UTF-16 text; empty for a null pointer.
inline wstring_view WView(const WCHAR* text) { return text ? wstring_view(text, WStrLen(text)) : wstring_view(); }

// Case-insensitive comparison as Windows names compare (keys, file names,
// ProgIDs): simple case folding of the Latin, Greek and Cyrillic letters.
KS_PLATFORM_API int WCompareNoCase(wstring_view a, wstring_view b);
KS_PLATFORM_API wstring WToUpper(wstring_view text);
KS_PLATFORM_API wstring WToLower(wstring_view text);
KS_PLATFORM_API WCHAR WCharToUpper(WCHAR c);

}  // namespace ks
