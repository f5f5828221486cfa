// The single-byte code page of this system's older texts and of its glyph
// display lists: Western Windows-1252, which is also the "ANSI" code page
// (CP_ACP). Bytes 0x80-0x9F go through the code page's table (its five
// unassigned bytes keep their value); every other byte is its Latin-1 code
// point. Characters outside the code page become the default character
// ('?' unless the caller gives one); a surrogate pair is one character and
// becomes one byte.
//
//   char bytes[256];
//   int n = WideCharToMultiByte(CP_ACP, 0, text, length, bytes, 255, nullptr, nullptr);
//   size_t m = ks::WideToCp1252(text, bytes, 255);  // whole characters that fit
//   ks::wstring wide = ks::Cp1252ToWide(bytes);
//
// The Windows-shaped calls know CP_ACP and 1252 only (others fail with
// ERROR_INVALID_PARAMETER). As on Windows, a length of -1 means a
// terminated text (the terminator is converted too), a capacity of 0 asks
// for the size needed, and a capacity too small fails with
// ERROR_INSUFFICIENT_BUFFER after filling the buffer.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/base/wstr.h"

#define CP_ACP 0
#define CP_WESTERN 1252

KS_PLATFORM_API int WideCharToMultiByte(UINT codePage, DWORD flags, const WCHAR* text, int length, char* out,
                                        int capacity, const char* defaultChar, BOOL* usedDefault);
KS_PLATFORM_API int MultiByteToWideChar(UINT codePage, DWORD flags, const char* bytes, int length, WCHAR* out,
                                        int capacity);

namespace ks {

KS_PLATFORM_API WCHAR Cp1252ToWide(unsigned char byte);
KS_PLATFORM_API wstring Cp1252ToWide(std::string_view bytes);
// The byte of one character, or false when the code page has none.
KS_PLATFORM_API bool WideToCp1252(char32_t character, unsigned char* byte);
// Converts as many whole characters of `text` as fit into `capacity` bytes
// (no terminator) and answers how many bytes it wrote; `usedDefault` (if
// given) tells whether a character had to become `defaultChar`.
KS_PLATFORM_API size_t WideToCp1252(wstring_view text, char* out, size_t capacity, char defaultChar = '?',
                                    bool* usedDefault = nullptr);

}  // namespace ks
