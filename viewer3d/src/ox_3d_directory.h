// OX_3DDirectory: the folder of one 3D control, "<base>Kestrane/ksws<n>/".
// A `.3D` package the control opens is unpacked into it, files it imports
// are copied into it, the scene is written into it before it is packed,
// and the folder goes when the control goes. It knows nothing of scenes.
//
//   OX_3DDirectory folder(number, false, workingFolder);   // throws VelError
//   folder.Import(u"/home/u/model.3D", nullptr);            // unpacked
//   WCHAR xml[MAX_PATH];
//   if (folder.MakePath(u"view3D.xml", xml, MAX_PATH)) ... read it
//   folder.Pack(u"/home/u/saved.3D");
//
// The base folder is the host's when it has at least three characters
// (a separator is added when it lacks one), else the temporary folder.
// While a control lives it holds a lock on "<base>Kestrane/ksws<n>.lock",
// beside its folder (inside it, the lock file would be packed and could be
// replaced by an entry). An existing folder is taken over only when its
// number is not locked and it is old by the age rule (IsFolderInUse): its
// birth time where the file system records one, else the older of its
// change and modification times, against the current time of the clock.
// Deleting never follows a link and never enters another file system.
#pragma once

#include "platform/base/filelock.h"
#include "platform/base/types.h"
#include "platform/base/wstr.h"

class OX_3DDirectory {
 public:
  static constexpr const char16_t* kAlreadyExists = u"Folder for workspace already exists";
  static constexpr const char16_t* kNoAccessTime = u"Cannot detect last access time for temporary directory";
  static constexpr const char16_t* kCannotCreate = u"Folder for workspace cannot be created";

  // Names and creates the folder for control `instance`; throws VelError
  // with one of the three texts above.
  OX_3DDirectory(int instance, bool mustBeNew, const WCHAR* baseFolder);
  OX_3DDirectory(const OX_3DDirectory&) = delete;
  OX_3DDirectory& operator=(const OX_3DDirectory&) = delete;
  // Deletes the folder with everything in it, and its lock file.
  virtual ~OX_3DDirectory();

  // Deletes everything below the folder (the work folder when null),
  // removes it and creates it again empty.
  bool Clear(const WCHAR* folder = nullptr);
  // Deletes everything below the folder; the folder stays. Single failures
  // do not stop the pass.
  void DeleteTree(const WCHAR* folder);
  // Bytes free to this user on the folder's volume.
  ULONGLONG GetFreeSpace();
  // ".3D" or ".3d": unpacked (ExtractPackage); anything else copied (CopyIn).
  bool Import(const WCHAR* file, const WCHAR* newName);
  // Every entry of the package into the folder, within the package limits;
  // false with the package's reason in `why` (when given).
  bool ExtractPackage(const WCHAR* file, ks::wstring* why = nullptr);
  // Copies the file in, as the name and extension of `newName` when given.
  bool CopyIn(const WCHAR* file, const WCHAR* newName);
  // The folder and the file name's last part into `buffer`; whether such a
  // file exists. False, and an empty text, when it does not fit `length`.
  bool MakePath(const WCHAR* fileName, WCHAR* buffer, DWORD length);
  // A new package of the folder's tree.
  bool Pack(const WCHAR* packageFile);

  const ks::wstring& GetPath() const { return path_; }

  // The age rule: a folder made at `folderUtc` is still in use at `nowUtc`
  // when its year is not smaller and month * 30 + day + 2 reaches the
  // current month * 30 + day (about two days, years compared first).
  static bool IsFolderInUse(const SYSTEMTIME& folderUtc, const SYSTEMTIME& nowUtc);

 private:
  ks::wstring path_;
  ks::wstring lockPath_;
  ks::FileLock lock_;
};
