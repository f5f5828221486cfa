// Readable texts of Windows error codes and HRESULTs, the message formatter
// of numbered inserts, and the names of processor exceptions.
//
//   const WCHAR* text = VelFormatSystemError(E_ACCESSDENIED, 1033);  // copy at once
//   auto message = VelFormatMessageText(u"Cannot open %1: %2", {path, reason});
//
// VelFormatSystemError's buffer belongs to the calling thread and is
// overwritten by that thread's next call. The system texts are English:
// another language (not neutral, not English) gives the code written as
// "%#lx", as does a code without text.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>

#include "platform/base/types.h"
#include "platform/base/wstr.h"

// At most kVelSystemErrorLength characters, no trailing line break.
constexpr size_t kVelSystemErrorLength = 512;
const WCHAR* VelFormatSystemError(DWORD code, LANGID language = 0);
// Copies the text into a caller buffer of `length` characters (terminated).
size_t VelFormatSystemError(DWORD code, WCHAR* buffer, size_t length, LANGID language = 0);
// The system's (English) text of a code, trailing line break included as
// the table holds it; null when the system has none.
const WCHAR* VelSystemErrorText(DWORD code);
// VelFormatSystemError(code | 0x80070000): a Windows error as an HRESULT.
const WCHAR* VelFormatWin32Error(DWORD code, LANGID language = 0);

// Fills %1 .. %99 of `pattern` with `inserts` by the message-format rules
// (%0 ends the text, %% is a percent sign, %n a line break, %r a carriage
// return, %t a tab, %b a blank, %. and %! the sign itself; "%1!s!"-style
// format directives are accepted for the text inserts). Empty when an
// insert number has no argument or the pattern is null.
std::optional<ks::wstring> VelFormatMessageText(const WCHAR* pattern, std::span<const WCHAR* const> inserts);
inline std::optional<ks::wstring> VelFormatMessageText(const WCHAR* pattern,
                                                       std::initializer_list<const WCHAR*> inserts) {
  return VelFormatMessageText(pattern, std::span<const WCHAR* const>(inserts.begin(), inserts.size()));
}

// "EXCEPTION_ACCESS_VIOLATION" and the other processor exception names;
// "EXCEPTION_UNKNOWN" for any other code.
const WCHAR* VelExceptionName(DWORD code);
// Throws VelError(code, context, name of the exception, no details).
[[noreturn]] void VelSeTranslator(DWORD code, DWORD_PTR context);
// Processor faults end the process through the crash handler on this
// platform (they are not turned into exceptions), so there is no per-thread
// translator to install; kept so start-up code reads as it does elsewhere.
void VelSetSeTranslator();
