/*
 * Claims a numbered folder for one control, then moves files and packages into and out of it. The
 * constructor settles whether the number is free, takes the lock and creates the folder, throwing
 * VelError when a step fails. It sets path_ last and with a trailing slash, so the other methods
 * append bare file names to it. The lock is held from construction until the destructor has
 * deleted the tree.
 */
#include "viewer3d/src/ox_3d_directory.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <string>

#include "platform/base/file.h"
#include "platform/base/find.h"
#include "platform/base/lasterror.h"
#include "platform/base/path.h"
#include "platform/base/tempfile.h"
#include "platform/base/wintime.h"
#include "utility/vel_error.h"
#include "viewer3d/package/package_3d.h"
#include "viewer3d/package/safe_folder.h"

namespace orbis3d {
namespace work_folder_detail {

// Unix time to FILETIME ticks of 100 ns, counted from 1601: the constant is the distance to 1970.
// One second and 500 ns add 10000000 + 5 ticks to it.
int64_t FileTimeOf(const statx_timestamp& t) {
  return 116444736000000000LL + t.tv_sec * 10000000LL + t.tv_nsec / 100;
}

// When the folder came to be: its birth time, else the older of its change
// and modification times. False when neither can be read.
bool FolderBirth(const ks::wstring& path, SYSTEMTIME& utc) {
  std::string local;
  if (ks::ToLocalPath(path, local) != ERROR_SUCCESS) return false;
  while (local.size() > 1 && local.back() == '/') local.pop_back();
  struct statx st {};
  if (statx(AT_FDCWD, local.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_CTIME | STATX_MTIME, &st) != 0)
    return false;
  int64_t when = 0;
  // A file system may not record birth times; statx still succeeds then, so the mask, not the
  // return value, tells which fields are filled.
  if (st.stx_mask & STATX_BTIME) {
    when = FileTimeOf(st.stx_btime);
  } else if ((st.stx_mask & (STATX_CTIME | STATX_MTIME)) == (STATX_CTIME | STATX_MTIME)) {
    when = std::min(FileTimeOf(st.stx_ctime), FileTimeOf(st.stx_mtime));
  } else {
    return false;
  }
  const FILETIME ft = ks::FileTimeFromValue(when);
  return FileTimeToSystemTime(&ft, &utc) != FALSE;
}

// Uses lstat, so a link counts as itself, even one that leads nowhere. Trailing slashes are cut
// first because with one the system would follow the link.
bool Exists(const ks::wstring& path) {
  std::string local;
  if (ks::ToLocalPath(path, local) != ERROR_SUCCESS) return false;
  while (local.size() > 1 && local.back() == '/') local.pop_back();
  struct stat st {};
  return lstat(local.c_str(), &st) == 0;
}

ks::wstring BaseFolder(const WCHAR* given) {
  ks::wstring base(ks::WView(given));
  if (base.size() <= 2) {
    WCHAR temp[MAX_PATH];
    // When the buffer is too small, GetTempPathW returns the size it needs, so n >= MAX_PATH means
    // there is no usable text. The base is then empty and the constructor throws kCannotCreate.
    const DWORD n = GetTempPathW(MAX_PATH, temp);
    base = n > 0 && n < MAX_PATH ? ks::wstring(temp, n) : ks::wstring();
  }
  if (!base.empty() && !ks::IsPathSeparator(base.back())) base += u'/';
  return base;
}

}  // namespace work_folder_detail
}  // namespace orbis3d

namespace wfd = orbis3d::work_folder_detail;

// A folder of 30 January scores 30 + 30 + 2 = 62. On 2 February the current day scores 60 + 2 = 62
// and the folder is in use; on 3 February it scores 63 and the folder is old.
bool OX_3DDirectory::IsFolderInUse(const SYSTEMTIME& folderUtc, const SYSTEMTIME& nowUtc) {
  return folderUtc.wYear >= nowUtc.wYear &&
         folderUtc.wMonth * 30 + folderUtc.wDay + 2 >= nowUtc.wMonth * 30 + nowUtc.wDay;
}

OX_3DDirectory::OX_3DDirectory(int instance, bool mustBeNew, const WCHAR* baseFolder) {
  const ks::wstring base = wfd::BaseFolder(baseFolder);
  const ks::wstring parent = base + u"Kestrane";
  const ks::wstring number = ks::ToUtf16(std::to_string(instance));
  const ks::wstring folder = parent + u"/ksws" + number;
  // The added 1 is for the terminating zero.
  if (base.empty() || folder.size() + 1 >= MAX_PATH) throw VelError(kCannotCreate);
  lockPath_ = folder + u".lock";
  if (wfd::Exists(folder)) {
    if (mustBeNew) throw VelError(kAlreadyExists);
    SYSTEMTIME born{}, now{};
    if (!wfd::FolderBirth(folder, born)) throw VelError(kNoAccessTime);
    GetSystemTime(&now);
    if (IsFolderInUse(born, now)) throw VelError(kAlreadyExists);
    // Old, but a live control (another process) may still hold it.
    lock_ = ks::FileLock::TryLock(lockPath_, 0600);
    if (!lock_.Held()) throw VelError(kAlreadyExists);
    // Only reached with the lock held, so the old contents are not deleted under a control that
    // still uses them.
    orbis3d::DeleteFolderTree(folder);
  }
  // Tries the folder itself first, which is enough when the parent exists; only on failure is the
  // parent made and the folder tried again.
  if (!CreateDirectoryW(folder.c_str(), nullptr) &&
      (!CreateDirectoryW(parent.c_str(), nullptr) || !CreateDirectoryW(folder.c_str(), nullptr)))
    throw VelError(kCannotCreate);
  // A folder taken over is locked already. For a new one the lock waits until here, since the lock
  // file lies in the parent, which may just have been made.
  if (!lock_.Held()) {
    lock_ = ks::FileLock::TryLock(lockPath_, 0600);
    if (!lock_.Held()) throw VelError(kAlreadyExists);  // another process holds this number
  }
  path_ = folder + u"/";
}

// The lock goes last: while the tree is being deleted, another control that tries this number
// cannot get it.
OX_3DDirectory::~OX_3DDirectory() {
  orbis3d::DeleteFolderTree(path_);
  DeleteFileW(lockPath_.c_str());
  lock_.Release();
}

// An empty name means the work folder too. The result is that of the creation, so a folder that
// could not be removed makes it false.
bool OX_3DDirectory::Clear(const WCHAR* folder) {
  const ks::wstring target = folder && *folder ? ks::wstring(ks::WView(folder)) : path_;
  orbis3d::DeleteFolderTree(target);
  return CreateDirectoryW(target.c_str(), nullptr) != FALSE;
}

// Unlike Clear, null or empty does nothing here instead of meaning the work folder.
void OX_3DDirectory::DeleteTree(const WCHAR* folder) {
  if (folder && *folder) orbis3d::DeleteFolderContents(ks::WView(folder));
}

// Zero also stands for a failed query.
ULONGLONG OX_3DDirectory::GetFreeSpace() {
  ULARGE_INTEGER available{};
  if (!GetDiskFreeSpaceExW(path_.c_str(), &available, nullptr, nullptr)) return 0;
  return available.QuadPart;
}

// newName has no effect on a package, whose entries bring their own names.
bool OX_3DDirectory::Import(const WCHAR* file, const WCHAR* newName) {
  const ks::wstring extension = ks::PathExtension(ks::WView(file));
  if (extension == u".3D" || extension == u".3d") return ExtractPackage(file);
  return CopyIn(file, newName);
}

bool OX_3DDirectory::ExtractPackage(const WCHAR* file, ks::wstring* why) {
  Package3D package(file, Package3D::kRead);
  bool ok = package.IsOpen();
  // The work folder may be gone by now, so it is made again before unpacking.
  if (ok && !wfd::Exists(path_) && !CreateDirectoryW(path_.c_str(), nullptr)) {
    if (why) *why = u"the work folder cannot be made";
    return false;
  }
  // The folder goes with the control: a file an earlier package left is
  // removed, not renamed over (which would write the new one out at once).
  package.SetScratchTarget(true);
  ok = ok && package.ExtractAll(path_.c_str());
  if (!ok && why) *why = package.LastError();
  return ok;
}

bool OX_3DDirectory::CopyIn(const WCHAR* file, const WCHAR* newName) {
  const ks::wstring name = ks::PathName(ks::WView(newName && *newName ? newName : file));
  // Only the last part of the name is used, so "a/b.png" lands as "b.png". "." and ".." would name
  // the folder itself or its parent.
  if (name.empty() || name == u"." || name == u"..") return false;
  return CopyFileW(file, (path_ + name).c_str(), FALSE) != FALSE;
}

bool OX_3DDirectory::MakePath(const WCHAR* fileName, WCHAR* buffer, DWORD length) {
  if (!buffer || length == 0) return false;
  const ks::wstring full = path_ + ks::PathName(ks::WView(fileName));
  // The terminator needs room too: with length 260 the longest path that fits has 259 characters.
  if (full.size() + 1 > length) {
    buffer[0] = 0;
    return false;
  }
  full.copy(buffer, full.size());
  buffer[full.size()] = 0;
  if (GetFileAttributesW(buffer) != INVALID_FILE_ATTRIBUTES) return true;
  // A name with wildcards has no attributes of its own, but the search finds a file that matches
  // it. On false the buffer still holds the full path.
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(buffer, &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return true;
}

bool OX_3DDirectory::Pack(const WCHAR* packageFile) {
  Package3D package(packageFile, Package3D::kCreate);
  if (!package.IsOpen()) return false;
  if (!package.AddFolder(path_.c_str())) return false;
  package.Close();
  // Read after Close, so that an error reported while closing counts as well.
  return package.LastError().empty();
}
