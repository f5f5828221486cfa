// The file a document's content is saved to before it is sent: a new
// "Orv<hex>.3D" made exclusively in the run's private temporary folder
// (mode 0700), removed when the copy ends.
//
//   kssplink::TemporaryCopy copy;
//   if (copy.Made()) workspace->SaveAs(ks::Bstr(copy.Path()).Get(), 0, &saved);
#pragma once

#include "platform/base/wstr.h"

namespace kssplink {

class TemporaryCopy {
 public:
  TemporaryCopy();
  ~TemporaryCopy();
  TemporaryCopy(const TemporaryCopy&) = delete;
  TemporaryCopy& operator=(const TemporaryCopy&) = delete;

  bool Made() const { return !local_.empty(); }
  // The copy's path as suite text (empty when it could not be made).
  const ks::wstring& Path() const { return path_; }

 private:
  std::string local_;
  ks::wstring path_;
};

}  // namespace kssplink
