/*
 * Gives an object a private numbered folder on disk, moves files in and out of it and removes it
 * at the end. The constructor walks a process-wide counter through TryPlace until a number yields
 * either a new folder or an old one whose lock is free. folder_, lockPath_ and lock_ are set
 * together once the lock is held, and the file methods build their paths on folder_, which ends in
 * a slash. Import copies a file in or unpacks a package, Pack writes the content out, and the
 * destructor deletes content, folder and lock file.
 */
#include "viewer2d/workfolder/vel_workspace_folder.h"

#include <sys/stat.h>

#include <atomic>
#include <string>

#include "platform/base/file.h"
#include "platform/base/handle.h"
#include "platform/base/lasterror.h"
#include "platform/base/path.h"
#include "platform/base/tempfile.h"
#include "platform/base/wintime.h"
#include "utility/vel_error.h"
#include "utility/vel_system_error.h"
#include "viewer2d/workfolder/src/vel_delete_tree.h"
#include "viewer3d/package/package_3d.h"

namespace plover::workfolder_detail {

namespace {

// Shared by all objects of the process, so two threads constructing at once draw different
// numbers; the first is 0, giving ksws0.
std::atomic<int> workFolderCounter{0};

enum class Found { kNothing, kFolder, kOther };

// lstat does not follow links, so a link to a folder is kOther. A path that cannot be converted or
// examined is kOther too, so that only a definite ENOENT counts as a free name.
Found WhatIsAt(const ks::wstring& path) {
  std::string local;
  if (ks::ToLocalPath(path, local) != ERROR_SUCCESS) return Found::kOther;
  struct stat st {};
  if (lstat(local.c_str(), &st) != 0) return errno == ENOENT ? Found::kNothing : Found::kOther;
  return S_ISDIR(st.st_mode) ? Found::kFolder : Found::kOther;
}

// The folder's creation (birth) time in UTC.
bool CreationTime(const ks::wstring& folder, SYSTEMTIME& utc) {
  // CreateFileW opens a directory only with FILE_FLAG_BACKUP_SEMANTICS; the full sharing mode
  // keeps this brief open from blocking others.
  HANDLE h = CreateFileW(folder.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  FILETIME created{};
  const BOOL read = GetFileTime(h, &created, nullptr, nullptr);
  CloseHandle(h);
  return read && FileTimeToSystemTime(&created, &utc);
}

// The text of the calling thread's last error, without its line end.
ks::wstring SystemText() {
  // Reads the last error at once, so call it before anything else that may overwrite that value.
  ks::wstring text(ks::WView(VelFormatSystemError(GetLastError())));
  while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r' || text.back() == u' ')) text.pop_back();
  return text;
}

ks::wstring BaseFolder(const WCHAR* given) {
  ks::wstring base(ks::WView(given));
  if (!base.empty() && WhatIsAt(base) == Found::kFolder) {
    if (!ks::IsPathSeparator(base.back())) base += u'/';
    return base;
  }
  WCHAR temp[MAX_PATH];
  const DWORD n = GetTempPathW(MAX_PATH, temp);
  // GetTempPathW returns the length it needs when the buffer is too small, so n at or above
  // MAX_PATH means temp holds no usable path.
  return n > 0 && n < MAX_PATH ? ks::wstring(temp, n) : ks::wstring();
}

}  // namespace

}  // namespace plover::workfolder_detail

namespace wfd = plover::workfolder_detail;

// The lock file lies beside the folder, as in ksws3.lock next to ksws3, so emptying the folder
// leaves it alone.
ks::wstring VelWorkspaceFolder::LockPathOf(const ks::wstring& folder) { return folder + u".lock"; }

// Counts a month as 30 days. Created on 10 May gives 160; on 12 May the difference is 2 and the
// folder is not old, on 13 May it is 3 and it is.
bool VelWorkspaceFolder::IsOld(const SYSTEMTIME& created, const SYSTEMTIME& now) {
  if (now.wYear > created.wYear) return true;
  return now.wMonth * 30 + now.wDay - (created.wMonth * 30 + created.wDay) > 2;
}

VelWorkspaceFolder::VelWorkspaceFolder(const WCHAR* baseFolder) {
  const ks::wstring base = wfd::BaseFolder(baseFolder);
  // Without a base no number can be had: the temporary folder's own
  // failure is the reason.
  if (base.empty()) throw VelError(kCannotCreate, (u"no temporary folder: " + wfd::SystemText()).c_str());
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    const int n = wfd::workFolderCounter.fetch_add(1);
    // A false return and a VelError both lead to the next number; only running out of attempts
    // reaches the caller.
    try {
      if (TryPlace(base, n)) return;
    } catch (const VelError&) {
      // This number cannot be had; the next one is tried.
    }
  }
  throw VelError(kCannotCreate, (u"in " + base + u"Kestrane: " + wfd::SystemText()).c_str());
}

bool VelWorkspaceFolder::TryPlace(const ks::wstring& base, int n) {
  if (base.empty()) throw VelError(kCannotCreate);
  const ks::wstring name = base + u"Kestrane/ksws" + ks::ToUtf16(std::to_string(n));
  // Leaves room for the slash added to folder_ and the terminating null: with a MAX_PATH of 260
  // the longest name accepted is 258 characters.
  if (name.size() + 1 >= MAX_PATH) throw VelError(kCannotCreate);
  switch (wfd::WhatIsAt(name)) {
    case wfd::Found::kNothing: return Place(base, name);
    case wfd::Found::kOther: return false;  // a file or a link holds the name
    case wfd::Found::kFolder: break;
  }
  // (Windows 98 and Me never reused a folder; no such system runs this.)
  SYSTEMTIME created{}, now{};
  if (!wfd::CreationTime(name, created)) throw VelError(kNoAccessTime);
  GetSystemTime(&now);
  if (!IsOld(created, now)) return false;  // in use by another run
  // Old, but its owner may live on (ages are unreliable): only a free lock
  // gives it over.
  ks::FileLock lock = ks::FileLock::TryLock(LockPathOf(name), 0600);
  if (!lock.Held()) return false;
  wfd::DeleteTreeKeeping(name, {});
  folder_ = name + u"/";
  lockPath_ = LockPathOf(name);
  lock_ = std::move(lock);
  return true;
}

bool VelWorkspaceFolder::Place(const ks::wstring& base, const ks::wstring& name) {
  // Fails when the parent folder does not exist yet; the parent is then made, one already there
  // being accepted, and the creation is tried once more.
  if (!CreateDirectoryW(name.c_str(), nullptr)) {
    const ks::wstring parent = base + u"Kestrane";
    if (!CreateDirectoryW(parent.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
      throw VelError(kCannotCreate);
    if (!CreateDirectoryW(name.c_str(), nullptr)) throw VelError(kCannotCreate);
  }
  ks::FileLock lock = ks::FileLock::TryLock(LockPathOf(name), 0600);
  if (!lock.Held()) {
    // The folder was created just above and is still unowned, so it is taken away again before the
    // number is given up.
    RemoveDirectoryW(name.c_str());
    throw VelError(kCannotCreate);
  }
  folder_ = name + u"/";
  lockPath_ = LockPathOf(name);
  lock_ = std::move(lock);
  return true;
}

VelWorkspaceFolder::~VelWorkspaceFolder() {
  if (folder_.empty()) return;
  wfd::DeleteTreeKeeping(folder_, {});
  RemoveDirectoryW(folder_.c_str());
  // The lock is still held here and is released last, after the folder has been dealt with.
  DeleteFileW(lockPath_.c_str());
  lock_.Release();
}

bool VelWorkspaceFolder::Contains(const WCHAR* fileName) {
  if (!fileName || !*fileName) return false;
  const std::optional<ks::wstring> found = Find(ks::WView(fileName));
  if (!found) return false;
  // Leaves the entry's details in findData_, which the next successful lookup overwrites.
  HANDLE search = FindFirstFileW((folder_ + *found).c_str(), &findData_);
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
  return true;
}

// Returns the name as given when the path exists as spelled, otherwise the spelling stored on
// disk.
std::optional<ks::wstring> VelWorkspaceFolder::FindIn(const ks::wstring& folder, ks::wstring_view name) {
  const ks::wstring path = folder + ks::wstring(name);
  if (name.empty() || path.size() > MAX_PATH) return std::nullopt;
  if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return ks::wstring(name);
  // The search compares names without regard to case; a name with wildcards
  // or a separator is no plain entry name.
  if (name.find_first_of(u"*?/\\") != ks::wstring_view::npos) return std::nullopt;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(path.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return std::nullopt;
  FindClose(search);
  return ks::wstring(ks::WView(found.cFileName));
}

bool VelWorkspaceFolder::Clear() { return wfd::DeleteTreeKeeping(folder_, {}); }

bool VelWorkspaceFolder::Import(const WCHAR* path, const WCHAR* fileName) {
  if (!path) return false;
  const ks::wstring extension = ks::PathExtension(ks::WView(path));
  // A package is unpacked under its own entry names, so fileName matters only for a plain copy.
  if (extension == u".3D" || extension == u".3d") return Unpack(path);
  return CopyInto(path, fileName);
}

bool VelWorkspaceFolder::Unpack(const WCHAR* packagePath) {
  if (!packagePath) return false;
  Package3D package(packagePath, Package3D::kRead);
  unpackError_.clear();
  if (package.IsOpen() && package.ExtractAll(folder_.c_str())) return true;
  unpackError_ = package.LastError();
  return false;
}

bool VelWorkspaceFolder::CopyInto(const WCHAR* sourcePath, const WCHAR* fileName) {
  if (!sourcePath) return false;
  // Only the last path component is kept, so the copy lands directly in the folder; the final
  // FALSE below lets it replace a file of that name.
  const ks::wstring name = ks::PathName(ks::WView(fileName && *fileName ? fileName : sourcePath));
  if (name.empty() || name == u"." || name == u"..") return false;
  const ks::wstring target = folder_ + name;
  if (target.size() >= MAX_PATH) return false;
  return CopyFileW(sourcePath, target.c_str(), FALSE) != FALSE;
}

bool VelWorkspaceFolder::RemoveMatching(const WCHAR* pattern) {
  if (!pattern || !*pattern) return false;
  const ks::wstring search = folder_ + ks::wstring(ks::WView(pattern));
  if (search.size() > MAX_PATH) return false;
  WIN32_FIND_DATAW found{};
  HANDLE handle = FindFirstFileW(search.c_str(), &found);
  if (handle == INVALID_HANDLE_VALUE) return false;
  bool deleted = false;
  do {
    const ks::wstring_view name = ks::WView(found.cFileName);
    // In a do-while loop, continue goes on to the FindNextFileW condition, so a skipped folder
    // still advances the search.
    if (name == u"." || name == u".." || (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      continue;
    if (DeleteFileW((folder_ + ks::wstring(name)).c_str())) deleted = true;
  } while (FindNextFileW(handle, &found));
  FindClose(handle);
  return deleted;
}

bool VelWorkspaceFolder::Pack(const WCHAR* packagePath) {
  if (!packagePath) return false;
  Package3D package(packagePath, Package3D::kCreate);
  if (!package.IsOpen()) return false;
  if (!package.AddFolder(folder_.c_str())) return false;
  package.Close();
  // Asked after Close, so that an error raised while finishing the package also makes the result
  // false.
  return package.LastError().empty();
}
