// PathBuffer: the scene reader's fixed path value of MAX_PATH (260)
// characters, with the conversions it needs: a file URL into a path, the
// file-name part, whether it is a URL, whether it exists, and appending a
// component.
//
//   PathBuffer path;
//   if (!path.Assign(text)) ...            // over 260 characters: refused, never cut
//   if (path.IsUrl()) path.FromUrl(text);  // "file:///a/b.qvm" -> "/a/b.qvm"
//   PathBuffer name = path.FileNamePart(); // "b.qvm"
//   path.Append(u"part.qvm");              // a backslash where needed
//
// A text that does not fit is refused rather than cut everywhere here: a
// cut path would name, and open, another file.
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "utility/vel_path_buffer.h"

// Converts a file URL into a local path of at most 260 characters; false
// for another scheme or a path that does not fit (path then unchanged).
bool PathFromUrl(const WCHAR* url, VelPathBuffer& path);

class PathBuffer {
 public:
  static constexpr size_t kLength = VelPathBuffer::kLength;

  PathBuffer() = default;
  bool Assign(ks::wstring_view text) { return value_.Assign(text); }

  bool FromUrl(const WCHAR* url) { return PathFromUrl(url, value_); }
  // The part after the last separator; empty when there is none.
  PathBuffer FileNamePart() const;
  bool IsUrl() const;
  bool Exists() const;
  // On failure (the result would not fit) the value is unchanged.
  PathBuffer& Append(const WCHAR* component);
  bool AppendSucceeded() const { return appended_; }

  const WCHAR* Text() const { return value_.Text(); }
  size_t Length() const { return value_.Length(); }
  bool IsEmpty() const { return value_.IsEmpty(); }

 private:
  VelPathBuffer value_;
  bool appended_ = true;
};
