// A fixed wide-character path of MAX_PATH (260) characters that is always
// terminated, for the library's shared path results.
//
//   VelPathBuffer path;
//   if (!path.Assign(folder + u"\\Kernel")) ... // too long: empty, ERROR_FILENAME_EXCED_RANGE
//
// A text longer than 260 characters is refused rather than cut, so a caller
// never opens a truncated path.
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"

class VelPathBuffer {
 public:
  static constexpr size_t kLength = MAX_PATH;

  VelPathBuffer() { Clear(); }

  bool Assign(ks::wstring_view text);
  void Clear();

  const WCHAR* Text() const { return text_; }
  operator const WCHAR*() const { return text_; }  // NOLINT: used where a path text is expected
  size_t Length() const { return ks::WStrLen(text_); }
  bool IsEmpty() const { return text_[0] == u'\0'; }

 private:
  WCHAR text_[kLength];
  WCHAR terminator_ = 0;  // stays 0: a text of exactly 260 characters is still terminated
};
