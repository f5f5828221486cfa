// VelWorkspaceFolder: a working folder of its own for one operation on a
// `.3D` package, "<base>Kestrane/ksws<N>/". The 2D control unpacks a
// package into one to read it and assembles a package's files in one to
// write it; the workspace makes its working folders with the same class.
// The folder is chosen and created with the object and deleted, with
// everything in it, when the object goes.
//
//   VelWorkspaceFolder work(nullptr);                 // under the temporary folder
//   if (!work.Import(u"/home/u/plan.3D")) ...         // unpacked
//   work.CopyInto(u"/home/u/photo.jpg", u"img.jpg");  // copied under that name
//   work.Pack(u"/home/u/saved.3D");                   // the tree, as a package
//
// N comes from a process-wide counter: every attempt takes the next
// number. A number whose folder exists is reused only when the folder is
// old (made in an earlier year, or more than two days earlier by the
// month · 30 + day count, against the platform clock) and its lock can be
// taken: each object holds "ksws<N>.lock" beside its folder for its life,
// the lock the 3D control's work folders (which share the numbers) hold
// too, so a folder of a live object or control (of any process) is never
// emptied, whatever its age. A number whose folder another process has
// just made is taken: the next one is tried. After 1000 numbers the
// constructor gives up and throws VelError "Folder for workspace cannot be
// created".
//
// Deleting (Clear, VelDeleteTree, the destructor) never follows a link and
// never leaves the folder's file system: a link is removed as a link, a
// mount point below is left with what lies inside it. The lock lies
// outside the folder: packing never takes it in and unpacking never
// reaches it.
#pragma once

#include <optional>

#include "platform/base/filelock.h"
#include "platform/base/find.h"
#include "platform/base/types.h"
#include "platform/base/wstr.h"

class VelWorkspaceFolder {
 public:
  static constexpr const char16_t* kNoAccessTime = u"Cannot detect last access time for temporary directory";
  static constexpr const char16_t* kCannotCreate = u"Folder for workspace cannot be created";
  static constexpr int kMaxAttempts = 1000;

  // A base that is empty or names no existing folder gives the temporary
  // folder. Throws VelError(kCannotCreate) when no number could be placed,
  // with the system's reason (where, and why) as its details.
  explicit VelWorkspaceFolder(const WCHAR* baseFolder);
  VelWorkspaceFolder(const VelWorkspaceFolder&) = delete;
  VelWorkspaceFolder& operator=(const VelWorkspaceFolder&) = delete;
  virtual ~VelWorkspaceFolder();

  // A file or folder of that name in the folder without regard to case (a
  // package's entry names were written for a file system that ignores it;
  // the joined path at most 260 characters); its find record, with the
  // spelling on disk, is kept in FindData().
  bool Contains(const WCHAR* fileName);
  // The name at the folder's top that is `name` without regard to case (the
  // exact spelling first, else the first in the folder's order), as it is
  // spelled there: the one lookup of a package's entries.
  std::optional<ks::wstring> Find(ks::wstring_view name) const { return FindIn(folder_, name); }
  // The same in any folder (ending with a separator).
  static std::optional<ks::wstring> FindIn(const ks::wstring& folder, ks::wstring_view name);
  // Empties the folder in place (the lock stays held).
  bool Clear();
  // ".3D" or ".3d": Unpack; anything else: CopyInto.
  bool Import(const WCHAR* path, const WCHAR* fileName = nullptr);
  // Every entry of the package into the folder, within the package limits;
  // a refusal's reason stays in UnpackError().
  bool Unpack(const WCHAR* packagePath);
  const ks::wstring& UnpackError() const { return unpackError_; }
  // Copies the file in under the file name of `fileName`, or of the source;
  // an existing file of that name is replaced.
  bool CopyInto(const WCHAR* sourcePath, const WCHAR* fileName = nullptr);
  // A new package at the path of the folder's tree.
  bool Pack(const WCHAR* packagePath);
  // Deletes each file at the folder's top whose name matches `pattern` (a
  // name or a wildcard pattern, without regard to case; folders stay);
  // true when at least one was deleted.
  bool RemoveMatching(const WCHAR* pattern);

  // The folder's full path, ending with a separator.
  const ks::wstring& Folder() const { return folder_; }
  const WIN32_FIND_DATAW& FindData() const { return findData_; }

  // The age rule: a folder made at `created` (UTC) is old at `now` (UTC).
  static bool IsOld(const SYSTEMTIME& created, const SYSTEMTIME& now);
  // The lock of the numbered folder `folder` (given without a final separator).
  static ks::wstring LockPathOf(const ks::wstring& folder);

 private:
  // One attempt at number n: true when the folder is placed.
  bool TryPlace(const ks::wstring& base, int n);
  bool Place(const ks::wstring& base, const ks::wstring& name);

  ks::wstring folder_;
  ks::wstring unpackError_;
  ks::wstring lockPath_;
  ks::FileLock lock_;
  WIN32_FIND_DATAW findData_{};
};

// Deletes every file and, depth first, every sub-folder of `folder` (which
// ends with a separator); the folder itself stays. Links are removed as
// links; a sub-folder on another file system stays with its content.
// Single failures do not stop the pass; false when anything stayed.
bool VelDeleteTree(const WCHAR* folder);
