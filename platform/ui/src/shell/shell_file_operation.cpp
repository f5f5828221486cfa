// SHFileOperationW on the file system: rename(2) where it can, a copy
// otherwise, and the freedesktop Trash for deletions that may be undone.
#include "platform/ui/shell_file_operation.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/base/wstr.h"
#include "platform/ui/message_box.h"
#include "platform/ui/styles.h"

namespace {

namespace fs = std::filesystem;

// Run passes this up like an error code, so a No ends the operation and leaves the remaining
// sources alone.
constexpr int kCancelled = 1223;  // ERROR_CANCELLED: the user said No

// Splits a list in which each name ends in a null and an empty name ends the list: "a\0b\0\0"
// gives a and b. A caller with a single name must still add the second null, because the walk
// reads on past the first one. A null pointer gives an empty vector, which Run answers with
// ERROR_INVALID_PARAMETER.
std::vector<std::string> Paths(const WCHAR* list) {
  std::vector<std::string> paths;
  if (!list) return paths;
  for (const WCHAR* p = list; *p; p += ks::WView(p).size() + 1) paths.push_back(ks::ToUtf8(ks::WView(p)));
  return paths;
}

// Further names in the list are ignored. An empty result means that there was no name at all.
std::string First(const WCHAR* list) {
  const std::vector<std::string> paths = Paths(list);
  return paths.empty() ? std::string() : paths.front();
}

// The result is never 0, so callers can test it as a plain error flag. An errno without a case of
// its own becomes ERROR_GEN_FAILURE.
int ErrorOf(int error) {
  switch (error) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENOSPC: return ERROR_DISK_FULL;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    default: return ERROR_GEN_FAILURE;
  }
}

bool Ask(HWND owner, const std::string& question, const WCHAR* caption) {
  return MessageBoxW(owner, ks::ToUtf16(question).c_str(), caption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// lstat looks at the link itself, so a symbolic link whose target is gone still counts as existing
// and is not overwritten unasked.
bool Exists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

// Copies one regular file into a target that must not exist (or is
// replaced when `replace`); nothing is left of a copy that failed.
int CopyFileContents(const std::string& from, const std::string& to, bool replace) {
  const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return ErrorOf(errno);
  struct stat info {};
  fstat(in, &info);
  // The temporary file lies beside the target, hence on the same file system, which both rename(2)
  // and link(2) below need. The process id keeps copies made by different processes apart.
  const std::string temporary = to + ".ks-copy-" + std::to_string(getpid());
  // The permission bits come from the source, less what the umask takes away. O_EXCL refuses a
  // temporary name that is already there instead of writing into it.
  const int out = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, info.st_mode & 0777);
  if (out < 0) {
    // errno is saved first because close may overwrite it.
    const int error = errno;
    close(in);
    return ErrorOf(error);
  }
  int result = 0;
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t got = read(in, buffer.data(), buffer.size());
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      result = ErrorOf(errno);
      break;
    }
    // write may take fewer bytes than offered. If 65536 were read and 40000 written, the next
    // round offers the remaining 25536 from offset 40000.
    for (ssize_t put = 0; put < got;) {
      const ssize_t n = write(out, buffer.data() + put, static_cast<size_t>(got - put));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        // A write that takes nothing sets no errno, so it is reported as a full disk; trying again
        // could loop for ever.
        result = ErrorOf(n < 0 ? errno : ENOSPC);
        break;
      }
      put += n;
    }
    // The break in the write loop leaves that loop alone; this one ends the reading too.
    if (result) break;
  }
  close(in);
  // Some file systems report a failed write only at close, so its result counts, but it must not
  // hide an earlier error.
  if (close(out) != 0 && !result) result = ErrorOf(errno);
  // The copy takes the target's place only whole; without `replace` a
  // target that appeared meanwhile stays (link(2) never replaces).
  if (!result) {
    if (replace) {
      if (rename(temporary.c_str(), to.c_str()) != 0) result = ErrorOf(errno);
    } else if (link(temporary.c_str(), to.c_str()) != 0) {
      result = ErrorOf(errno);
    }
  }
  // Runs on success and failure alike. After link it drops the second name of the finished file,
  // after a failure it removes the partial copy, and after a successful rename the name is gone
  // already and the error is ignored.
  unlink(temporary.c_str());
  return result;
}

// Copies a file directly and a folder by calling itself for each entry. The first error ends the
// whole copy, and entries copied before it stay in the target.
int CopyItem(const std::string& from, const std::string& to, bool replace, bool recurse) {
  std::error_code ec;
  // The status is that of the item itself, so a symbolic link to a folder is not entered as a
  // folder.
  const fs::file_status status = fs::symlink_status(from, ec);
  if (ec) return ERROR_FILE_NOT_FOUND;
  if (!fs::is_directory(status)) return CopyFileContents(from, to, replace);
  if (!recurse) return ERROR_ACCESS_DENIED;
  // A target folder that exists is used as it is, so the two folders merge and `replace` decides
  // about files present in both.
  if (!fs::is_directory(to) && !fs::create_directory(to, ec)) return ErrorOf(ec.value());
  for (const fs::directory_entry& entry : fs::directory_iterator(from, ec))
    if (int error = CopyItem(entry.path().string(), (fs::path(to) / entry.path().filename()).string(), replace, true))
      return error;
  // ec holds a failure to open the folder. A failure while stepping through it is thrown instead
  // and ends in the catch of SHFileOperationW.
  return ec ? ErrorOf(ec.value()) : 0;
}

int MoveItem(const std::string& from, const std::string& to, bool replace) {
  // rename(2) replaces an existing file without a word, so the check has to come before it.
  if (!replace && Exists(to)) return ERROR_ALREADY_EXISTS;
  if (rename(from.c_str(), to.c_str()) == 0) return 0;
  // EXDEV alone leads on to the copy; any other error would not be cured by copying and is final.
  if (errno != EXDEV) return ErrorOf(errno);
  // Another file system: a whole copy first, then the source goes.
  if (int error = CopyItem(from, to, replace, true)) return error;
  std::error_code ec;
  // Reached only after the copy has succeeded in full. If the removal fails, the copy stays beside
  // whatever is left of the source, and the error is returned.
  fs::remove_all(from, ec);
  return ec ? ErrorOf(ec.value()) : 0;
}

// --- the Trash ---

std::string PercentEncoded(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // The bytes must be unsigned: 0xC3 splits into 12 and 3 and gives "%C3", while a signed char
  // would yield a negative index into hex. A space, 0x20, becomes "%20". Slashes stay, so the
  // result still reads as a path.
  for (unsigned char c : path) {
    if (isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// A non-empty XDG_DATA_HOME wins over HOME. With neither set the result is empty, which Trash
// takes to mean that there is no home trash.
std::string HomeTrash() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::string(data) + "/Trash";
  const char* home = std::getenv("HOME");
  return home && *home ? std::string(home) + "/.local/share/Trash" : std::string();
}

// A path that cannot be examined gives -1 in place of a device number. For a symbolic link it is
// the device holding the link, which is the one that matters for rename.
dev_t DeviceOf(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 ? info.st_dev : static_cast<dev_t>(-1);
}

// The top directory of the file system `path` is on.
std::string TopDirectory(const std::string& path) {
  // Climbs from the item's folder for as long as the parent is on the same device. With a disk
  // mounted at /media/usb, /media/usb/docs/a.txt starts at docs, moves up to /media/usb and stops
  // there, because /media is on another device. At "/" the parent equals the path itself, which
  // ends the loop.
  fs::path at = fs::absolute(path).parent_path();
  const dev_t device = DeviceOf(at.string());
  while (at.has_parent_path() && at.parent_path() != at && DeviceOf(at.parent_path().string()) == device)
    at = at.parent_path();
  return at.string();
}

// A folder that exists already is a success. mkdir makes one level only, so the parent must be
// there, and MoveToTrash therefore makes the trash before its subfolders.
bool MakeFolder(const std::string& path) { return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST; }

// Moves the item into `trash` (files/ and info/ made as needed); false
// when this trash cannot take it.
bool MoveToTrash(const std::string& item, const std::string& trash, const std::string& recordedPath) {
  if (trash.empty() || !MakeFolder(trash) || !MakeFolder(trash + "/files") || !MakeFolder(trash + "/info"))
    return false;
  // The item is moved by rename alone, which cannot cross file systems, so a foreign trash is
  // turned down before any record is written.
  if (DeviceOf(trash + "/files") != DeviceOf(item)) return false;
  const std::string name = fs::path(item).filename().string();
  // Looks for a free name: a.txt is tried first, then a.txt.2, a.txt.3 and so on up to a.txt.9999.
  for (int n = 1; n < 10000; ++n) {
    const std::string entry = n == 1 ? name : name + "." + std::to_string(n);
    const std::string info = trash + "/info/" + entry + ".trashinfo";
    // Creating the record with O_EXCL is what claims the name: of two processes deleting files of
    // the same name, one gets EEXIST and goes on to the next number.
    const int record = open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (record < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    char when[32] = {};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%S", &local);
    const std::string text =
        "[Trash Info]\nPath=" + PercentEncoded(recordedPath) + "\nDeletionDate=" + std::string(when) + "\n";
    const bool written = write(record, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(record);
    const std::string target = trash + "/files/" + entry;
    // From here on, each way out that does not move the item also removes the record, so that the
    // trash does not list something it does not hold.
    if (!written) {
      unlink(info.c_str());
      return false;
    }
    // Without this check the rename below would replace the stray file.
    if (Exists(target)) {  // a stray entry without its record: the next name
      unlink(info.c_str());
      continue;
    }
    // The move comes last, when the record is complete, so an item that arrives in files/ can be
    // traced back to its old place.
    if (rename(item.c_str(), target.c_str()) == 0) return true;
    unlink(info.c_str());
    return false;
  }
  return false;
}

bool Trash(const std::string& item) {
  // The path is made absolute and freed of "." and ".." because it is written into the record and
  // must make sense without the current directory.
  const std::string absolute = fs::absolute(item).lexically_normal().string();
  const std::string home = HomeTrash();
  // The home trash when it is on the item's file system (its folders are
  // made as needed under an existing data folder).
  const std::string data = fs::path(home).parent_path().string();
  // The device is taken from the data folder, since the Trash below it may not have been made yet.
  // If the home trash refuses the item, the trash of the item's own file system is tried next.
  if (!home.empty() && DeviceOf(data) == DeviceOf(absolute) && MoveToTrash(absolute, home, absolute)) return true;
  // The file system's own trash: "$topdir/.Trash-$uid", the path recorded
  // relative to the top directory.
  const std::string top = TopDirectory(absolute);
  const std::string trash = top + "/.Trash-" + std::to_string(getuid());
  // With the top directory /media/usb, the item /media/usb/docs/a.txt is recorded as docs/a.txt,
  // which stays true when the disk is mounted elsewhere.
  const std::string relative = fs::path(absolute).lexically_relative(top).string();
  return MoveToTrash(absolute, trash, relative);
}

// Checks first, then asks, then deletes, so a user is not asked about something that would be
// refused anyway.
int DeleteItem(HWND owner, const std::string& item, FILEOP_FLAGS flags) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(item, ec);
  if (ec || !fs::exists(status)) return ERROR_FILE_NOT_FOUND;
  const bool folder = fs::is_directory(status);
  // An empty folder passes even with FOF_NORECURSION. is_empty returns false on an error, so a
  // folder that cannot be read is treated as not empty.
  if (folder && (flags & FOF_NORECURSION) && !fs::is_empty(item, ec)) return ERROR_DIR_NOT_EMPTY;
  const bool undo = (flags & FOF_ALLOWUNDO) != 0;
  if (!(flags & FOF_NOCONFIRMATION) &&
      !Ask(owner, (undo ? "Move \"" + item + "\" to the Trash?" : "Delete \"" + item + "\" for good?"),
           u"Confirm Delete"))
    return kCancelled;
  if (undo) {
    // When this fails, the question that follows is put even under FOF_NOCONFIRMATION, because the
    // item could not be brought back afterwards.
    if (Trash(item)) return 0;
    // No trash takes it: deleting for good is the user's choice.
    if (!Ask(owner, "\"" + item + "\" cannot be moved to the Trash. Delete it for good?", u"Confirm Delete"))
      return kCancelled;
  }
  if (folder) {
    fs::remove_all(item, ec);
    return ec ? ErrorOf(ec.value()) : 0;
  }
  // unlink takes away a symbolic link itself and leaves its target untouched.
  return unlink(item.c_str()) == 0 ? 0 : ErrorOf(errno);
}

// Whether `target` may be written: free, or replaced with the user's Yes.
int MayReplace(HWND owner, const std::string& target, FILEOP_FLAGS flags, bool* replace) {
  *replace = false;
  // For a free target `replace` stays false, so a file that turns up there before the copy
  // finishes is still not overwritten.
  if (!Exists(target)) return 0;
  // Under FOF_NOCONFIRMATION an existing target is replaced without a question.
  if (!(flags & FOF_NOCONFIRMATION) &&
      !Ask(owner, "\"" + target + "\" exists already. Replace it?", u"Confirm File Replace"))
    return kCancelled;
  *replace = true;
  return 0;
}

// Handles the sources in list order and stops at the first error or No. What was done for earlier
// sources is not undone.
int Run(SHFILEOPSTRUCTW* op) {
  const std::vector<std::string> sources = Paths(op->pFrom);
  if (sources.empty()) return ERROR_INVALID_PARAMETER;
  const FILEOP_FLAGS flags = op->fFlags;
  if (op->wFunc == FO_DELETE) {
    for (const std::string& source : sources)
      if (int error = DeleteItem(op->hwnd, source, flags)) return error;
    return 0;
  }
  const std::string to = First(op->pTo);
  if (to.empty()) return ERROR_INVALID_PARAMETER;
  // A rename uses the first source and the first target name, and here `to` is the new path
  // itself, not a folder to put things in.
  if (op->wFunc == FO_RENAME) {
    bool replace = false;
    if (int error = MayReplace(op->hwnd, to, flags, &replace)) return error;
    return MoveItem(sources.front(), to, replace);
  }
  if (op->wFunc != FO_MOVE && op->wFunc != FO_COPY) return ERROR_INVALID_PARAMETER;
  std::error_code ec;
  if (!fs::is_directory(to, ec)) return ERROR_PATH_NOT_FOUND;
  for (const std::string& source : sources) {
    if (!Exists(source)) return ERROR_FILE_NOT_FOUND;
    const std::string target = (fs::path(to) / fs::path(source).filename()).string();
    // Catches an item copied or moved onto itself, also through another spelling of the path or a
    // hard link. It precedes MayReplace, so the user is not asked to replace a file with itself. A
    // target that does not exist compares as false, and the work goes on.
    if (fs::equivalent(source, target, ec)) return ERROR_ALREADY_EXISTS;
    bool replace = false;
    if (int error = MayReplace(op->hwnd, target, flags, &replace)) return error;
    // FOF_NORECURSION limits copies alone; a moved folder goes with all its contents.
    const int error = op->wFunc == FO_MOVE ? MoveItem(source, target, replace)
                                           : CopyItem(source, target, replace, !(flags & FOF_NORECURSION));
    if (error) return error;
  }
  return 0;
}

}  // namespace

int SHFileOperationW(SHFILEOPSTRUCTW* operation) {
  if (!operation) return ERROR_INVALID_PARAMETER;
  operation->fAnyOperationsAborted = FALSE;
  // This value stands if Run throws, because the assignment in the try block then never happens.
  int result = ERROR_GEN_FAILURE;
  try {
    result = Run(operation);
  } catch (...) {
    // A file-system error thrown by the library is a failure like any other.
  }
  // The flag is set for any non-zero result, whether the user said No or a call failed.
  if (result) operation->fAnyOperationsAborted = TRUE;
  return result;
}
