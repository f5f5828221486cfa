// Copies a text result into a caller's UTF-16 buffer with the Windows size
// convention shared by GetCurrentDirectoryW, GetTempPathW and friends.
#pragma once

#include <cstring>

#include "platform/base/types.h"
#include "platform/base/wstr.h"

namespace ks {

// Returns the length without terminator when `text` fits in `size` units
// (terminator included), else the size needed with the terminator, leaving
// the buffer untouched.
inline DWORD CopyToBuffer(wstring_view text, LPWSTR buffer, DWORD size) {
  if (!buffer || text.size() + 1 > size) return static_cast<DWORD>(text.size() + 1);
  std::memcpy(buffer, text.data(), text.size() * sizeof(WCHAR));
  buffer[text.size()] = 0;
  return static_cast<DWORD>(text.size());
}

}  // namespace ks
