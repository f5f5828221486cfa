// The bounded text a report writer fills: appends stop at the caller's
// capacity, the text is always terminated, and once a piece no longer fits
// the text is cut at the capacity and nothing further is appended.
#pragma once

#include <cstdarg>
#include <string>

#include "platform/base/types.h"
#include "platform/base/wstr.h"

class VelReportText {
 public:
  VelReportText(WCHAR* buffer, int capacity);
  bool Append(ks::wstring_view text);
  bool AppendUtf8(std::string_view text) { return Append(ks::ToUtf16(text)); }
  // printf-style formatting of ASCII patterns.
  bool Format(const char* pattern, ...) __attribute__((format(printf, 2, 3)));
  int Length() const { return length_; }
  bool Full() const { return full_; }

 private:
  WCHAR* buffer_;
  int capacity_;
  int length_ = 0;
  bool full_ = false;
};

// Replaces < > & ? = % " ' \ by underscores, so names and texts never break
// the XML.
ks::wstring VelSanitizeReportText(ks::wstring_view text);
