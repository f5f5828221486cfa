/*
 * Implements the Win32 file, folder and path calls on Linux system calls. CreateFileW turns its
 * arguments into open flags and puts the descriptor into a FileObject behind a handle; the handle
 * calls look that object up and keep a shared reference while they use it. Calls that take a path
 * first convert it to a local one and stop if that fails. System errors travel through errno into
 * the last-error value, so errno has to survive until it is translated. Reads, writes, seeks and
 * SetEndOfFile all work with the one file offset of the descriptor.
 */
#include "platform/base/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/base/handle.h"
#include "platform/base/lasterror.h"
#include "platform/base/path.h"
#include "platform/base/src/fileinfo.h"
#include "platform/base/src/outbuffer.h"
#include "platform/base/src/unixtime.h"

namespace ks {
namespace {

// Owns an open descriptor and closes it when the last shared reference goes, so a call still using
// the object keeps the descriptor valid. Two objects must not hold the same descriptor, or it
// would be closed twice.
class FileObject : public KernelObject {
 public:
  FileObject(int fd, std::string path, bool deleteOnClose)
      : fd_(fd), path_(std::move(path)), deleteOnClose_(deleteOnClose) {}
  ~FileObject() override {
    // Linux lets the name go while the descriptor is open and frees the data only after the last
    // close.
    if (deleteOnClose_) ::unlink(path_.c_str());
    ::close(fd_);
  }
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }

 private:
  int fd_;
  std::string path_;
  bool deleteOnClose_;
};

std::shared_ptr<FileObject> FileOf(HANDLE handle) { return HandleAs<FileObject>(handle); }

int OpenFlags(DWORD access, DWORD disposition, bool& ok) {
  const bool read = access & (GENERIC_READ | GENERIC_ALL | FILE_READ_DATA);
  const bool write = access & (GENERIC_WRITE | GENERIC_ALL | FILE_WRITE_DATA | FILE_APPEND_DATA);
  // GENERIC_ALL counts as both reading and writing. Access with neither, such as 0 for a mere
  // query, opens read-only, because open has no mode without access.
  int flags = O_CLOEXEC | (read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY);
  // Append-only access writes at the end whatever the file pointer says.
  if ((access & FILE_APPEND_DATA) && !(access & (GENERIC_WRITE | GENERIC_ALL | FILE_WRITE_DATA))) flags |= O_APPEND;
  ok = true;
  switch (disposition) {
    // O_EXCL makes the existence test and the creation one step, so of two callers racing for a
    // name only one succeeds.
    case CREATE_NEW: return flags | O_CREAT | O_EXCL;
    case CREATE_ALWAYS: return flags | O_CREAT | O_TRUNC;
    case OPEN_EXISTING: return flags;
    case OPEN_ALWAYS: return flags | O_CREAT;
    case TRUNCATE_EXISTING:
      ok = write;  // truncating needs write access, as on Windows
      return flags | O_TRUNC;
    default: ok = false; return flags;
  }
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

bool LocalOrFail(LPCWSTR path, std::string& local) { return ToLocalPathOrFail(path, local); }

// Writes all of `size` bytes, retrying short writes.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    // After a short write of 60 bytes out of 100, the next round sends the remaining 40.
    data += n, size -= static_cast<size_t>(n);
  }
  return true;
}

// Copies data, permission bits and the access and write times. Once the target is open, a failed
// copy removes it, even if it replaced an older file.
BOOL CopyContents(const std::string& from, const std::string& to, bool failIfExists) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return FailFromErrno(from.c_str(), PathOp::kOpenFile);
  struct stat src {};
  ::fstat(in, &src);
  // Opening a folder read-only succeeds on Linux, so it has to be turned away here.
  if (S_ISDIR(src.st_mode)) {
    ::close(in);
    return Fail(ERROR_ACCESS_DENIED);
  }
  struct stat dst {};
  // Compares device and inode, which also catches links and other spellings of the same file.
  // Without this, O_TRUNC below would empty the source before it is read.
  if (::stat(to.c_str(), &dst) == 0 && dst.st_dev == src.st_dev && dst.st_ino == src.st_ino) {
    ::close(in);
    return Fail(failIfExists ? ERROR_FILE_EXISTS : ERROR_SHARING_VIOLATION);
  }
  // The umask cuts the mode given here; fchmod sets the full permission bits after the copy.
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (failIfExists ? O_EXCL : O_TRUNC),
                         src.st_mode & 07777);
  if (out < 0) {
    // close may change errno, which still has to tell why the target could not be opened.
    const int err = errno;
    ::close(in);
    errno = err;
    return FailFromErrno(to.c_str(), PathOp::kCreateFile);
  }
  std::vector<char> buffer(1 << 16);
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Zero is the end of the file; a negative count is a read error.
      ok = n == 0;
      break;
    }
    if (!WriteAll(out, buffer.data(), static_cast<size_t>(n))) {
      ok = false;
      break;
    }
  }
  // Taken before the clean-up calls, which may overwrite the reason a read or write failed.
  const int err = errno;
  if (ok) {
    ::fchmod(out, src.st_mode & 07777);
    // The times are set after the last write, since writing would move the modification time
    // again.
    const timespec times[2] = {src.st_atim, src.st_mtim};
    ::futimens(out, times);
  }
  ::close(in);
  // Some file systems report a failed write only at close, so success is not certain before this.
  if (::close(out) != 0 && ok) ok = false;
  if (ok) return TRUE;
  ::unlink(to.c_str());  // never leave a half-copied file behind
  errno = err;
  return FailFromErrno(to.c_str(), PathOp::kOther);
}

}  // namespace
}  // namespace ks

using namespace ks;

HANDLE CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD /*shareMode*/, LPSECURITY_ATTRIBUTES /*security*/,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE /*templateFile*/) {
  std::string local;
  if (!LocalOrFail(fileName, local)) return INVALID_HANDLE_VALUE;
  bool valid = false;
  const int flags = OpenFlags(desiredAccess, creationDisposition, valid);
  if (!valid) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  // Has to be asked before the open, which may itself create the file.
  const bool existed = Exists(local);
  // The mode matters only if the file is created, and the umask still applies to it. A new
  // read-only file can be written through this handle, as Linux checks permissions only at later
  // opens.
  const mode_t mode = (flagsAndAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
  int fd = ::open(local.c_str(), flags, mode);
  // A folder cannot be opened for writing. A caller that asked for backup semantics gets a
  // read-only descriptor instead, which is enough for queries such as times and attributes.
  if (fd < 0 && errno == EISDIR && (flagsAndAttributes & FILE_FLAG_BACKUP_SEMANTICS))
    fd = ::open(local.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    FailFromErrno(local.c_str(), creationDisposition == CREATE_NEW ? PathOp::kCreateFile : PathOp::kOpenFile);
    return INVALID_HANDLE_VALUE;
  }
  struct stat st {};
  ::fstat(fd, &st);
  // A read-only open of a folder succeeds, so the rule that folders need backup semantics is
  // enforced here.
  if (S_ISDIR(st.st_mode) && !(flagsAndAttributes & FILE_FLAG_BACKUP_SEMANTICS)) {
    ::close(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  const bool deleteOnClose = flagsAndAttributes & FILE_FLAG_DELETE_ON_CLOSE;
  const HANDLE handle = AddHandle(std::make_shared<FileObject>(fd, local, deleteOnClose));
  // Windows reports an existing file that CREATE_ALWAYS/OPEN_ALWAYS opened.
  const bool reportsExisting = creationDisposition == CREATE_ALWAYS || creationDisposition == OPEN_ALWAYS;
  // Set after AddHandle, so that nothing done there can replace the value the caller will read.
  SetLastError(reportsExisting && existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED overlapped) {
  if (bytesRead) *bytesRead = 0;
  const auto object = FileOf(file);
  if (!object) return FALSE;
  if (overlapped || (!buffer && bytesToRead)) return Fail(ERROR_INVALID_PARAMETER);
  auto* out = static_cast<char*>(buffer);
  DWORD total = 0;
  // read may return less than asked for, for example from a pipe, so the loop goes on until the
  // buffer is full or the input ends.
  while (total < bytesToRead) {
    const ssize_t n = ::read(object->fd(), out + total, bytesToRead - total);
    if (n < 0 && errno == EINTR) continue;
    // The descriptor is open for as long as the object lives, so EBADF here means it was opened
    // without read access.
    if (n < 0) return Fail(errno == EBADF ? ERROR_ACCESS_DENIED : Win32FromErrno(errno));
    if (n == 0) break;  // end of file: success with fewer bytes
    total += static_cast<DWORD>(n);
  }
  if (bytesRead) *bytesRead = total;
  return TRUE;
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten, LPOVERLAPPED overlapped) {
  if (bytesWritten) *bytesWritten = 0;
  const auto object = FileOf(file);
  if (!object) return FALSE;
  if (overlapped || (!buffer && bytesToWrite)) return Fail(ERROR_INVALID_PARAMETER);
  const auto* in = static_cast<const char*>(buffer);
  DWORD total = 0;
  while (total < bytesToWrite) {
    const ssize_t n = ::write(object->fd(), in + total, bytesToWrite - total);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Bytes written before the error are still reported, so the caller knows how far the file
      // has changed.
      if (bytesWritten) *bytesWritten = total;
      return Fail(errno == EBADF ? ERROR_ACCESS_DENIED : Win32FromErrno(errno));
    }
    total += static_cast<DWORD>(n);
  }
  if (bytesWritten) *bytesWritten = total;
  return TRUE;
}

BOOL SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, PLARGE_INTEGER newPosition, DWORD moveMethod) {
  const auto object = FileOf(file);
  if (!object) return FALSE;
  if (moveMethod > FILE_END) return Fail(ERROR_INVALID_PARAMETER);
  const int whence = moveMethod == FILE_BEGIN ? SEEK_SET : moveMethod == FILE_CURRENT ? SEEK_CUR : SEEK_END;
  // A distance of 0 yields the current position or the end as the base. In a file of 100 bytes,
  // FILE_END with -30 leads to 70, while -130 would be negative and fails.
  const off_t base = whence == SEEK_SET ? 0 : ::lseek(object->fd(), 0, whence);
  if (base < 0) return FailFromErrno();
  if (distance.QuadPart < 0 && base + distance.QuadPart < 0) return Fail(ERROR_NEGATIVE_SEEK);
  const off_t position = ::lseek(object->fd(), base + distance.QuadPart, SEEK_SET);
  if (position < 0) return FailFromErrno();
  if (newPosition) newPosition->QuadPart = position;
  return TRUE;
}

DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD moveMethod) {
  LARGE_INTEGER move;
  // With a high word, the two halves form one signed 64-bit distance: high -1 and low 0xFFFFFFF0
  // give -16. The low half goes through uint32_t so that its sign bit does not spill into the high
  // half. Without a high word, the distance itself is signed.
  move.QuadPart = distanceHigh ? static_cast<LONGLONG>((static_cast<uint64_t>(static_cast<uint32_t>(*distanceHigh)) << 32) |
                                                       static_cast<uint32_t>(distance))
                               : distance;
  LARGE_INTEGER position{};
  if (!SetFilePointerEx(file, move, &position, moveMethod)) return INVALID_SET_FILE_POINTER;
  if (distanceHigh) {
    *distanceHigh = position.u.HighPart;
  } else if (position.QuadPart > 0xFFFFFFFELL) {
    SetLastError(ERROR_INVALID_PARAMETER);  // the position does not fit the single-word form
    return INVALID_SET_FILE_POINTER;
  }
  SetLastError(ERROR_SUCCESS);  // lets callers tell a real 0xFFFFFFFF low word from failure
  return position.u.LowPart;
}

BOOL GetFileSizeEx(HANDLE file, PLARGE_INTEGER size) {
  const auto object = FileOf(file);
  if (!object) return FALSE;
  if (!size) return Fail(ERROR_INVALID_PARAMETER);
  struct stat st {};
  if (::fstat(object->fd(), &st) != 0) return FailFromErrno();
  size->QuadPart = st.st_size;
  return TRUE;
}

DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file, &size)) return INVALID_FILE_SIZE;
  if (sizeHigh) *sizeHigh = static_cast<DWORD>(size.u.HighPart);
  // A size whose low word is 0xFFFFFFFF looks like INVALID_FILE_SIZE; the cleared error lets the
  // caller tell them apart.
  SetLastError(ERROR_SUCCESS);
  return size.u.LowPart;
}

BOOL SetEndOfFile(HANDLE file) {
  const auto object = FileOf(file);
  if (!object) return FALSE;
  const off_t position = ::lseek(object->fd(), 0, SEEK_CUR);
  // Cuts the file at the current offset, or extends it with zeros if the offset is past the end.
  // ftruncate reports a descriptor without write access as EBADF or EINVAL, hence the mapping to
  // access denied.
  if (position < 0 || ::ftruncate(object->fd(), position) != 0)
    return Fail(errno == EBADF || errno == EINVAL ? ERROR_ACCESS_DENIED : Win32FromErrno(errno));
  return TRUE;
}

BOOL FlushFileBuffers(HANDLE file) {
  const auto object = FileOf(file);
  if (!object) return FALSE;
  if (::fsync(object->fd()) != 0) return FailFromErrno();
  return TRUE;
}

BOOL GetFileTime(HANDLE file, LPFILETIME creation, LPFILETIME lastAccess, LPFILETIME lastWrite) {
  const auto object = FileOf(file);
  if (!object) return FALSE;
  struct statx sx {};
  // The empty path with AT_EMPTY_PATH asks about the descriptor itself, so a file renamed since
  // the open is still found. statx is used because fstat has no creation time.
  if (::statx(object->fd(), "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) return FailFromErrno();
  const auto toFileTime = [](const statx_timestamp& t) {
    return FileTimeFromUnix(timespec{static_cast<time_t>(t.tv_sec), static_cast<long>(t.tv_nsec)});
  };
  // File systems that keep no birth time leave the mask bit clear; the write time stands in for
  // it.
  if (creation) *creation = toFileTime((sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_mtime);
  if (lastAccess) *lastAccess = toFileTime(sx.stx_atime);
  if (lastWrite) *lastWrite = toFileTime(sx.stx_mtime);
  return TRUE;
}

BOOL GetFileInformationByHandle(HANDLE file, LPBY_HANDLE_FILE_INFORMATION info) {
  const auto object = FileOf(file);
  if (!object) return FALSE;
  if (!info) return Fail(ERROR_INVALID_PARAMETER);
  struct stat st {};
  if (::fstat(object->fd(), &st) != 0) return FailFromErrno();
  // The numbers come from the open descriptor, but the name is the one recorded at the open, so a
  // later rename does not show.
  const WIN32_FILE_ATTRIBUTE_DATA data = AttributeDataFromStat(st, LocalName(object->path()));
  *info = BY_HANDLE_FILE_INFORMATION{};
  info->dwFileAttributes = data.dwFileAttributes;
  info->ftLastAccessTime = data.ftLastAccessTime;
  info->ftLastWriteTime = data.ftLastWriteTime;
  // If this fails, the creation time stays zero from the reset above and the call still succeeds.
  GetFileTime(file, &info->ftCreationTime, nullptr, nullptr);
  info->dwVolumeSerialNumber = static_cast<DWORD>(st.st_dev);
  info->nFileSizeHigh = data.nFileSizeHigh;
  info->nFileSizeLow = data.nFileSizeLow;
  info->nNumberOfLinks = static_cast<DWORD>(st.st_nlink);
  // Splits the 64-bit inode number into two words; together with the volume number it identifies
  // the file, so two handles can be compared.
  info->nFileIndexHigh = static_cast<DWORD>(static_cast<uint64_t>(st.st_ino) >> 32);
  info->nFileIndexLow = static_cast<DWORD>(st.st_ino);
  return TRUE;
}

BOOL SetFileTime(HANDLE file, const FILETIME* /*creation*/, const FILETIME* lastAccess, const FILETIME* lastWrite) {
  const auto object = FileOf(file);
  if (!object) return FALSE;
  timespec times[2];
  // UTIME_OMIT leaves a time as it is, which is what a null pointer asks for. The creation time is
  // ignored, since Linux offers no call to set it.
  times[0] = lastAccess ? UnixFromFileTime(*lastAccess) : timespec{0, UTIME_OMIT};
  times[1] = lastWrite ? UnixFromFileTime(*lastWrite) : timespec{0, UTIME_OMIT};
  if (::futimens(object->fd(), times) != 0) return FailFromErrno();
  return TRUE;
}

DWORD GetFileAttributesW(LPCWSTR fileName) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(fileName, GetFileExInfoStandard, &data)) return INVALID_FILE_ATTRIBUTES;
  return data.dwFileAttributes;
}

BOOL GetFileAttributesExW(LPCWSTR fileName, GET_FILEEX_INFO_LEVELS level, LPVOID info) {
  if (level != GetFileExInfoStandard || !info) return Fail(ERROR_INVALID_PARAMETER);
  std::string local;
  if (!LocalOrFail(fileName, local)) return FALSE;
  struct stat st {};
  // stat follows symbolic links, so a link reports its target and a dangling one fails.
  if (::stat(local.c_str(), &st) != 0) return FailFromErrno(local.c_str(), PathOp::kOpenFile);
  *static_cast<WIN32_FILE_ATTRIBUTE_DATA*>(info) = AttributeDataFromStat(st, LocalName(local));
  return TRUE;
}

BOOL SetFileAttributesW(LPCWSTR fileName, DWORD attributes) {
  std::string local;
  if (!LocalOrFail(fileName, local)) return FALSE;
  struct stat st {};
  if (::stat(local.c_str(), &st) != 0) return FailFromErrno(local.c_str(), PathOp::kOpenFile);
  // Only the read-only attribute has an effect. Setting it turns 0664 into 0444; clearing it gives
  // write access back to the owner alone, so 0444 becomes 0644.
  const mode_t mode = (attributes & FILE_ATTRIBUTE_READONLY) ? st.st_mode & ~static_cast<mode_t>(0222)
                                                             : st.st_mode | S_IWUSR;
  if (::chmod(local.c_str(), mode & 07777) != 0) return FailFromErrno(local.c_str(), PathOp::kOpenFile);
  return TRUE;
}

BOOL DeleteFileW(LPCWSTR fileName) {
  std::string local;
  if (!LocalOrFail(fileName, local)) return FALSE;
  if (::unlink(local.c_str()) != 0) return FailFromErrno(local.c_str(), PathOp::kOpenFile);
  return TRUE;
}

BOOL MoveFileW(LPCWSTR existing, LPCWSTR target) { return MoveFileExW(existing, target, MOVEFILE_COPY_ALLOWED); }

BOOL MoveFileExW(LPCWSTR existing, LPCWSTR target, DWORD flags) {
  std::string from, to;
  if (!LocalOrFail(existing, from) || !LocalOrFail(target, to)) return FALSE;
  struct stat st {};
  // lstat looks at a link itself, as rename does. It also shows that the source exists, which the
  // error handling at the end relies on.
  if (::lstat(from.c_str(), &st) != 0) return FailFromErrno(from.c_str(), PathOp::kOpenFile);
  const bool replace = flags & MOVEFILE_REPLACE_EXISTING;
  // RENAME_NOREPLACE refuses an existing target within the rename itself, so no file created in
  // between can be overwritten.
  const int rc = replace ? ::rename(from.c_str(), to.c_str())
                         : ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
  if (rc == 0) return TRUE;
  // rename cannot cross file systems, so a regular file is copied and then removed. Folders and
  // symbolic links are not copied and fail with the error of the rename.
  if (errno == EXDEV && (flags & MOVEFILE_COPY_ALLOWED) && S_ISREG(st.st_mode)) {
    if (!CopyContents(from, to, !replace)) return FALSE;
    ::unlink(from.c_str());
    return TRUE;
  }
  if (errno == EEXIST && replace) return Fail(ERROR_ACCESS_DENIED);  // a folder in the way
  // The source was found above, so ENOENT most likely concerns a missing folder in the target
  // path, and the target is named.
  return FailFromErrno(errno == ENOENT ? to.c_str() : from.c_str(), PathOp::kOther);
}

BOOL CopyFileW(LPCWSTR existing, LPCWSTR target, BOOL failIfExists) {
  std::string from, to;
  if (!LocalOrFail(existing, from) || !LocalOrFail(target, to)) return FALSE;
  return CopyContents(from, to, failIfExists);
}

BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES /*security*/) {
  std::string local;
  if (!LocalOrFail(path, local)) return FALSE;
  if (::mkdir(local.c_str(), 0777) != 0) return FailFromErrno(local.c_str(), PathOp::kCreateFolder);
  return TRUE;
}

BOOL RemoveDirectoryW(LPCWSTR path) {
  std::string local;
  if (!LocalOrFail(path, local)) return FALSE;
  if (::rmdir(local.c_str()) != 0)
    return errno == ENOTDIR ? Fail(ERROR_DIRECTORY) : FailFromErrno(local.c_str(), PathOp::kOpenFile);
  return TRUE;
}

namespace {
// Doubles the buffer from 4096 bytes for as long as getcwd finds it too small. Another error gives
// an empty string with errno left for the caller.
std::string CurrentFolder() {
  std::vector<char> buffer(4096);
  while (!::getcwd(buffer.data(), buffer.size())) {
    if (errno != ERANGE) return std::string();
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}
}  // namespace

DWORD GetCurrentDirectoryW(DWORD bufferLength, LPWSTR buffer) {
  const std::string folder = CurrentFolder();
  if (folder.empty()) {
    FailFromErrno();
    return 0;
  }
  return CopyToBuffer(ToUtf16(folder), buffer, bufferLength);
}

BOOL SetCurrentDirectoryW(LPCWSTR path) {
  std::string local;
  if (!LocalOrFail(path, local)) return FALSE;
  if (::chdir(local.c_str()) != 0) return FailFromErrno(local.c_str(), PathOp::kCreateFolder);
  return TRUE;
}

// Works on the text alone: the file need not exist and links are not resolved. For example,
// "/a/./b/../c/" becomes "/a/c/".
DWORD GetFullPathNameW(LPCWSTR fileName, DWORD bufferLength, LPWSTR buffer, LPWSTR* filePart) {
  std::string local;
  if (!LocalOrFail(fileName, local)) return 0;
  if (local.front() != '/') local = CurrentFolder() + "/" + local;
  // Resolve "." and ".." textually, keeping a trailing separator.
  std::vector<std::string> parts;
  // Starts after the leading '/', which is certain to be there once a relative name has been
  // joined to the current folder.
  size_t start = 1;
  while (start <= local.size()) {
    size_t end = local.find('/', start);
    if (end == std::string::npos) end = local.size();
    const std::string part = local.substr(start, end - start);
    if (part == "..") {
      // A ".." at the root has nothing to remove and is dropped, so "/../a" gives "/a".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string full;
  for (const auto& part : parts) full += "/" + part;
  // The root has no parts and would otherwise come out empty.
  if (full.empty() || local.back() == '/') full += "/";
  const wstring wide = ToUtf16(full);
  if (wide.size() >= MAX_PATH) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return 0;
  }
  const DWORD result = CopyToBuffer(wide, buffer, bufferLength);
  // The part pointer points into the caller's buffer, so it is set only if the result fits there.
  // A path ending in a separator has no file part and gives null.
  if (filePart && result < bufferLength) {
    const size_t name = wide.rfind(u'/') + 1;
    *filePart = name < wide.size() ? buffer + name : nullptr;
  }
  return result;
}

BOOL GetDiskFreeSpaceExW(LPCWSTR directory, PULARGE_INTEGER freeBytesAvailableToCaller, PULARGE_INTEGER totalBytes,
                         PULARGE_INTEGER totalFreeBytes) {
  // A null directory asks about the file system of the current folder.
  std::string local = ".";
  if (directory && !LocalOrFail(directory, local)) return FALSE;
  struct statvfs vfs {};
  if (::statvfs(local.c_str(), &vfs) != 0) return FailFromErrno(local.c_str(), PathOp::kCreateFolder);
  // f_bavail leaves out the blocks reserved for the superuser, while f_bfree below includes them,
  // so the two results may differ. Counts are in units of f_frsize and are widened first, so the
  // product is computed in 64 bits.
  if (freeBytesAvailableToCaller) freeBytesAvailableToCaller->QuadPart = uint64_t(vfs.f_bavail) * vfs.f_frsize;
  if (totalBytes) totalBytes->QuadPart = uint64_t(vfs.f_blocks) * vfs.f_frsize;
  if (totalFreeBytes) totalFreeBytes->QuadPart = uint64_t(vfs.f_bfree) * vfs.f_frsize;
  return TRUE;
}
