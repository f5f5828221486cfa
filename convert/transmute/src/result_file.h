// The result file: the run's outcome as result XML, its UTF-16 code units
// written as they are (no byte-order mark, no terminator), whole: a
// temporary file beside it is renamed over it, so a reader sees the old
// text or the new, never a part.
//
// Three writers may race for it (the conversion thread, the main thread
// after a timeout or a monitor stop, the crash handler); the first to
// Claim() it is its only writer for the run.
//
//   ResultFile file(parameters.result);
//   if (ResultFile::Claim()) file.Write(ResultFile::TextOf(result));
//   // in a signal handler, with bytes prepared before:
//   if (ResultFile::Claim()) file.WritePrepared(bytes.data(), bytes.size());
#pragma once

#include <string>

#include "platform/base/wstr.h"
#include "results/iks_result.h"

namespace transmute {

class ResultFile {
 public:
  explicit ResultFile(const ks::wstring& path);

  // True for the first caller of the process only.
  static bool Claim() noexcept;

  // The text's code units, whole; false when it cannot be written.
  bool Write(ks::wstring_view text) const;
  // The same with prepared bytes, through open, write and rename only (a
  // signal handler may call it).
  bool WritePrepared(const char* bytes, size_t size) const noexcept;

  // The result object's XML text, or the fixed success text without one.
  static ks::wstring TextOf(IKSResult* result);
  // A text as the bytes the file holds.
  static std::string BytesOf(ks::wstring_view text);

 private:
  std::string target_;
  std::string temporary_;
};

}  // namespace transmute
