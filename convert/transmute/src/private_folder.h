// The run's own temporary folder, "transmute-XXXXXX" (a fresh name, mode
// 0700) below the folder the command line named, or below the system's
// temporary folder. The conversion works only there (TMP, TEMP and TMPDIR
// point to it), and only it is removed afterwards: what else lies in the
// named folder is never touched.
//
//   std::optional<PrivateFolder> folder = PrivateFolder::Make(u"/scratch");
//   folder->UseAsTemporaryFolder();
//   ...
//   folder->Remove();   // no link followed, no other file system entered
#pragma once

#include <optional>
#include <string>

#include "platform/base/wstr.h"

namespace transmute {

class PrivateFolder {
 public:
  // Below `base` when it names an existing folder, else below $TMPDIR (or
  // /tmp); nullopt when no folder can be made (errno says why).
  static std::optional<PrivateFolder> Make(const ks::wstring& base);

  // The folder, ending with '/'.
  const ks::wstring& Path() const { return path_; }
  // The same as a local path, for the ends that may only make system calls.
  const std::string& LocalPath() const { return local_; }
  // Points TMP, TEMP and TMPDIR to the folder (before anything asks for
  // the temporary folder).
  void UseAsTemporaryFolder() const;
  void Remove() const;

 private:
  ks::wstring path_;
  std::string local_;
};

}  // namespace transmute
