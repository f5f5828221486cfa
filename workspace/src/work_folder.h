// WorkFolder: the private working folder of one workspace,
// "<root>Kestrane/ksws<n>/", where its documents live unpacked while it is
// open. It knows nothing of worksheets.
//
//   atelier3d::WorkFolder folder(u"");            // throws VelError
//   folder.AddFile(u"/data/plan.3D", nullptr);    // unpacked
//   folder.RemoveMatching(u"*.bmp");
//   folder.Pack(u"/data/copy.3D", &error);
//
// The numbers are the ones the 3D control's work folders use, with the same
// lock: while the object lives it holds "<root>Kestrane/ksws<n>.lock",
// beside the folder (inside, it would be packed). n comes from a counter of
// the module that starts at 0 and grows after every attempt; a number is
// taken when its mkdir answers EEXIST, unless the folder left there is old
// by the age rule (its birth time about two days back) and its lock is
// free, in which case it is emptied and used. A live folder is never
// emptied whatever its age. Deleting never follows a link nor leaves the
// folder's file system. The root is `root` when it names a folder, else the
// system temporary folder.
#pragma once

#include <optional>

#include "platform/base/filelock.h"
#include "platform/base/types.h"
#include "platform/base/wstr.h"

namespace atelier3d {

class WorkFolder {
 public:
  static constexpr const char16_t* kCannotCreate = u"Folder for workspace cannot be created";

  explicit WorkFolder(ks::wstring_view root);
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  // Removes the folder with everything in it, and its lock file.
  ~WorkFolder();

  // The folder, ending in '/'.
  const ks::wstring& Path() const { return path_; }
  // The name of the entry at the folder's top that matches `name` (a plain
  // name or a wildcard pattern) without regard to case.
  std::optional<ks::wstring> Find(ks::wstring_view name) const;
  bool Contains(ks::wstring_view name) const { return Find(name).has_value(); }
  // Deletes everything below the folder; the folder and its lock stay.
  void Clear();
  // A ".3D" package is unpacked into the folder; any other file is copied
  // in as the name of `target` (or of `path` when null), replacing a file
  // of that name. False with the last error set when it did not work.
  bool AddFile(const WCHAR* path, const WCHAR* target);
  // Deletes each file at the folder's top whose name matches `pattern`
  // (any case); true when one was deleted. Folders stay.
  bool RemoveMatching(ks::wstring_view pattern);
  // Writes the folder's tree as a new package at `package`; the package
  // that was there stays until the new one is whole. False with the reason
  // in `error`.
  bool Pack(const WCHAR* package, ks::wstring* error);

  // The age rule: a folder born at `bornUtc` is still in use at `nowUtc`.
  static bool IsYoung(const SYSTEMTIME& bornUtc, const SYSTEMTIME& nowUtc);

 private:
  ks::wstring path_;
  ks::wstring lockPath_;
  ks::FileLock lock_;
};

}  // namespace atelier3d
