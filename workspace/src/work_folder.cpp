/*
 * Claims a numbered folder under a root, fills, searches and empties it, packs it, and deletes it
 * at the end. The constructor settles the root, then tries numbers from a process-wide counter
 * until it holds a lock file and an empty folder together. The other methods build on the path
 * stored then, which ends in a slash so that names can be appended directly. The lock is held
 * until the destructor has deleted the tree.
 */
#include "workspace/src/work_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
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

namespace atelier3d {
namespace work_folder_detail {

// Atomic, so two threads building work folders at once draw different numbers; between processes
// the lock file settles who owns a number.
std::atomic<int> gWorkFolderCounter{0};
// Past this many numbers the search gives up.
constexpr int kWorkFolderAttempts = 1000;

// Counts in 100-nanosecond units: a time of 1 s and 500,000,000 ns adds 10,000,000 + 5,000,000 to
// the base.
int64_t WorkFolderFileTime(const statx_timestamp& t) {
  return 116444736000000000LL + t.tv_sec * 10000000LL + t.tv_nsec / 100;
}

// The folder's birth time, else the older of its change and modification times.
bool WorkFolderBirth(const std::string& local, SYSTEMTIME& utc) {
  struct statx st {};
  // A symbolic link is dated itself, not the folder it points to.
  if (statx(AT_FDCWD, local.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_CTIME | STATX_MTIME, &st) != 0)
    return false;
  int64_t when = 0;
  // A file system may keep no birth time; the mask tells which fields were really filled in, and
  // the others must not be read.
  if (st.stx_mask & STATX_BTIME) {
    when = WorkFolderFileTime(st.stx_btime);
  } else if ((st.stx_mask & (STATX_CTIME | STATX_MTIME)) == (STATX_CTIME | STATX_MTIME)) {
    when = std::min(WorkFolderFileTime(st.stx_ctime), WorkFolderFileTime(st.stx_mtime));
  } else {
    return false;
  }
  const FILETIME ft = ks::FileTimeFromValue(when);
  return FileTimeToSystemTime(&ft, &utc) != FALSE;
}

bool IsFolder(const ks::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Returns either an empty string, when no root can be had, or a path ending in a separator; the
// constructor appends to it and relies on both.
ks::wstring WorkFolderRoot(ks::wstring_view given) {
  ks::wstring root(given);
  if (root.empty() || !IsFolder(root)) {
    WCHAR temp[MAX_PATH];
    // When the buffer is too small, GetTempPathW returns the size it needs, so a result of
    // MAX_PATH or more means temp holds no path.
    const DWORD n = GetTempPathW(MAX_PATH, temp);
    root = n > 0 && n < MAX_PATH ? ks::wstring(temp, n) : ks::wstring();
  }
  if (!root.empty() && !ks::IsPathSeparator(root.back())) root += u'/';
  return root;
}

}  // namespace work_folder_detail

namespace wfd = work_folder_detail;

// Compares days counted with 30-day months. Born on 10 March gives 3*30 + 10 + 2 = 102: on 12
// March (102) the folder is still young, on 13 March (103) it is old.
bool WorkFolder::IsYoung(const SYSTEMTIME& bornUtc, const SYSTEMTIME& nowUtc) {
  return bornUtc.wYear >= nowUtc.wYear && bornUtc.wMonth * 30 + bornUtc.wDay + 2 >= nowUtc.wMonth * 30 + nowUtc.wDay;
}

WorkFolder::WorkFolder(ks::wstring_view root) {
  const ks::wstring base = wfd::WorkFolderRoot(root);
  const ks::wstring parent = base + u"Kestrane";
  std::string parentLocal;
  // An empty base has to stop here, since the parent would otherwise be a path relative to the
  // current directory.
  if (base.empty() || ks::ToLocalPath(parent, parentLocal) != ERROR_SUCCESS) throw VelError(kCannotCreate);
  // An existing parent is the normal case, as all work folders under this root share it.
  if (mkdir(parentLocal.c_str(), 0700) != 0 && errno != EEXIST) throw VelError(kCannotCreate);
  for (int attempt = 0; attempt < wfd::kWorkFolderAttempts; ++attempt) {
    const int n = wfd::gWorkFolderCounter.fetch_add(1);
    const ks::wstring folder = parent + u"/ksws" + ks::ToUtf16(std::to_string(n));
    std::string local;
    // With MAX_PATH at 260 the longest folder name accepted is 257 characters, before the slash
    // and the names inside are added.
    if (folder.size() + 2 >= MAX_PATH || ks::ToLocalPath(folder, local) != ERROR_SUCCESS)
      throw VelError(kCannotCreate);
    // The lock comes before mkdir and the age check, so two processes cannot both judge the same
    // leftover folder old and empty it.
    ks::FileLock lock = ks::FileLock::TryLock(folder + u".lock", 0600);
    if (!lock.Held()) continue;  // a live workspace or control has this number
    if (mkdir(local.c_str(), 0700) != 0) {
      if (errno != EEXIST) throw VelError(kCannotCreate);
      // Left by a process that ended without cleaning up: reused once old.
      SYSTEMTIME born{}, now{};
      // A folder whose age cannot be read is left alone and the next number is tried.
      if (!wfd::WorkFolderBirth(local, born)) continue;
      GetSystemTime(&now);
      if (IsYoung(born, now)) continue;
      // lstat does not follow links, so a link or a plain file bearing this name is passed over
      // rather than emptied.
      struct stat st {};
      if (lstat(local.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
      if (!orbis3d::DeleteFolderContents(folder + u"/")) continue;
    }
    // The members are set only once the folder is ready. If the constructor throws, the destructor
    // does not run, so nothing is deleted on failure.
    path_ = folder + u"/";
    lockPath_ = folder + u".lock";
    lock_ = std::move(lock);
    return;
  }
  throw VelError(kCannotCreate);
}

// The lock is released last: if it were free earlier, another process could claim the number while
// this tree is still being deleted.
WorkFolder::~WorkFolder() {
  orbis3d::DeleteFolderTree(path_);
  DeleteFileW(lockPath_.c_str());
  lock_.Release();
}

// Lists the whole folder and compares each entry itself, returning the first match in listing
// order, spelled as on disk. Subfolders count as matches too. The plain comparison comes first, so
// a name holding wildcard characters still finds itself.
std::optional<ks::wstring> WorkFolder::Find(ks::wstring_view name) const {
  WIN32_FIND_DATAW data{};
  const ks::wstring pattern = path_ + u"*";
  HANDLE search = FindFirstFileW(pattern.c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<ks::wstring> found;
  do {
    const ks::wstring entry(ks::WView(data.cFileName));
    if (entry == u"." || entry == u"..") continue;
    if (ks::WCompareNoCase(entry, name) == 0 || ks::WildcardMatch(name, entry)) {
      found = entry;
      break;
    }
  } while (FindNextFileW(search, &data));
  FindClose(search);
  return found;
}

void WorkFolder::Clear() { orbis3d::DeleteFolderContents(path_); }

bool WorkFolder::AddFile(const WCHAR* path, const WCHAR* target) {
  const ks::wstring source(ks::WView(path));
  const ks::wstring extension = ks::PathExtension(source);
  if (extension == u".3D" || extension == u".3d") {
    Package3D package(path, Package3D::kRead);
    if (!package.IsOpen() || !package.ExtractAll(path_.c_str())) {
      // A false result promises a last error, so one is supplied when the package code left none.
      if (GetLastError() == ERROR_SUCCESS) SetLastError(ERROR_INVALID_DATA);
      return false;
    }
    return true;
  }
  // Just the last component of the target is used, so a target of "sub/plan.bmp" is stored as
  // "plan.bmp" at the folder's top. An empty target counts as null.
  const ks::wstring name = ks::PathName(ks::WView(target && *target ? target : path));
  if (name.empty() || name == u"." || name == u"..") {
    SetLastError(ERROR_INVALID_NAME);
    return false;
  }
  return CopyFileW(path, (path_ + name).c_str(), FALSE) != FALSE;
}

bool WorkFolder::RemoveMatching(ks::wstring_view pattern) {
  WIN32_FIND_DATAW data{};
  const ks::wstring all = path_ + u"*";
  HANDLE search = FindFirstFileW(all.c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) return false;
  bool deleted = false;
  do {
    const ks::wstring entry(ks::WView(data.cFileName));
    if (entry == u"." || entry == u".." || (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
    if (ks::WCompareNoCase(entry, pattern) == 0 || ks::WildcardMatch(pattern, entry)) {
      // A file that cannot be deleted does not stop the loop, and one success is enough for true.
      if (DeleteFileW((path_ + entry).c_str())) deleted = true;
    }
  } while (FindNextFileW(search, &data));
  FindClose(search);
  return deleted;
}

bool WorkFolder::Pack(const WCHAR* package, ks::wstring* error) {
  // Package3D keeps the old package until Close; a failed AddFolder would
  // still be closed (and so put in place), so the new package is written
  // under a name of its own and renamed over the target only when whole.
  const ks::wstring target(ks::WView(package));
  const ks::wstring building = target + u".ksws-new";
  bool packed = false;
  {
    // The inner scope ends the writer's life before the rename or deletion below touches the file.
    Package3D writer(building.c_str(), Package3D::kCreate);
    packed = writer.IsOpen() && writer.AddFolder(path_.c_str());
    if (packed) {
      // Closed explicitly because the last errors show up at Close; the package counts as whole
      // only if none is reported.
      writer.Close();
      packed = writer.LastError().empty();
    }
    if (!packed && error) *error = writer.LastError();
  }
  if (packed && !MoveFileExW(building.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    if (error) *error = u"cannot put the package in place";
    packed = false;
  }
  if (!packed) {
    // DeleteFileW may overwrite the last error, so the code that explains the failure is kept
    // across it.
    const DWORD why = GetLastError();
    DeleteFileW(building.c_str());
    SetLastError(why);
  }
  return packed;
}

}  // namespace atelier3d
