#include "platform/registry/src/hive_file.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/winerror.h"
#include "platform/registry/src/hive_format.h"

namespace ks::registry {
namespace {

bool ReadAll(int fd, std::string& out) {
  char buffer[65536];
  while (true) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    out.append(buffer, static_cast<size_t>(n));
  }
}

bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool MakeFolders(const std::string& folder) {
  for (size_t pos = 1; pos <= folder.size(); ++pos) {
    if (pos != folder.size() && folder[pos] != '/') continue;
    std::string part = folder.substr(0, pos);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

void SyncFolder(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// An exclusive flock on the hive's lock file: the open descriptor, or -1.
// Closing it releases the lock.
int LockHiveFile(const std::string& path) {
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  while (flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) {
      close(fd);
      return -1;
    }
  }
  return fd;
}

// Holds the lock for one call's lifetime.
class FileLock {
 public:
  explicit FileLock(const std::string& path) : fd_(LockHiveFile(path)) {}
  ~FileLock() {
    if (fd_ >= 0) close(fd_);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// A file written by other means than the registry calls raises no change
// count: it is seen once the last check is this old.
constexpr long long kHiveCheckMs = 1000;

long long HiveNowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);  // no system call
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

unsigned long long NextRegistryVersion() {
  static std::atomic<unsigned long long> counter{0};
  return ++counter;
}

HiveFile::HiveFile(std::string folder, std::string name)
    : folder_(std::move(folder)),
      path_(folder_ + "/" + name + ".hive"),
      lock_path_(folder_ + "/" + name + ".lock"),
      version_(NextRegistryVersion()) {}

HiveFile::~HiveFile() {
  Release();  // a batch still open keeps its changes
  if (held_fd_ >= 0) close(held_fd_);
}

HiveFile::Identity HiveFile::IdentityOf(const struct stat& st) {
  return Identity{true, st.st_dev, st.st_ino, st.st_size,
                  static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

LONG HiveFile::Refresh() {
  if (dirty_) return ERROR_SUCCESS;  // the batch's tree is newer than the file, which is locked
  if (!changes_.mapped()) changes_.Open(lock_path_);
  const uint64_t changes = changes_.Value();  // before the look: a later write shows as a new value
  struct stat st {};
  Identity now;
  if (stat(path_.c_str(), &st) == 0)
    now = IdentityOf(st);
  else if (errno != ENOENT)
    return ERROR_REGISTRY_IO_FAILED;
  if (!loaded_ || !(now == identity_)) {
    LONG status = Load();
    if (status != ERROR_SUCCESS) return status;
  }
  changes_seen_ = changes;
  checked_ms_ = HiveNowMs();
  return corrupt_ ? ERROR_REGISTRY_CORRUPT : ERROR_SUCCESS;
}

LONG HiveFile::RefreshIfStale(long long now_ms) {
  if (dirty_) return ERROR_SUCCESS;
  if (loaded_ && changes_.mapped() && changes_.Value() == changes_seen_) {
    if (now_ms - checked_ms_ < kHiveCheckMs) return corrupt_ ? ERROR_REGISTRY_CORRUPT : ERROR_SUCCESS;
    if (!changes_.StillAt(lock_path_)) changes_.Open(lock_path_);  // the folder was made anew
  }
  return Refresh();
}

LONG HiveFile::Load() {
  Forget();
  int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) return ERROR_REGISTRY_IO_FAILED;
    loaded_ = true;  // no file yet: an empty hive
    return ERROR_SUCCESS;
  }
  struct stat st {};
  std::string text;
  if (fstat(fd, &st) != 0 || !ReadAll(fd, text)) {
    close(fd);
    return ERROR_REGISTRY_IO_FAILED;
  }
  held_fd_ = fd;
  identity_ = IdentityOf(st);
  loaded_ = true;
  std::string why;
  if (!ReadHive(text, root_, why)) {
    root_.Clear();
    corrupt_ = true;
    ReportCorrupt(why);
  }
  return ERROR_SUCCESS;
}

void HiveFile::Forget() {
  if (held_fd_ >= 0) close(held_fd_);
  held_fd_ = -1;
  root_.Clear();
  loaded_ = false;
  corrupt_ = false;
  dirty_ = false;
  identity_ = Identity{};
  version_ = NextRegistryVersion();  // the tree is gone or about to be read anew
}

void HiveFile::ReportCorrupt(const std::string& why) {
  std::fprintf(stderr, "kestrane registry: hive file %s is corrupt (%s); it is left untouched and not used\n",
               path_.c_str(), why.c_str());
}

LONG HiveFile::Apply(const Change& change) {
  std::optional<FileLock> lock;
  if (batch_lock_fd_ < 0) {
    if (!MakeFolders(folder_)) return ERROR_REGISTRY_IO_FAILED;
    if (!lock.emplace(lock_path_).held()) return ERROR_REGISTRY_IO_FAILED;
  }
  LONG status = Refresh();
  if (status != ERROR_SUCCESS) return status;
  bool changed = false;
  status = change(root_, changed);
  if (!changed) return status;
  if (batch_lock_fd_ >= 0) {
    dirty_ = true;
    return status;
  }
  LONG saved = Save();
  if (saved != ERROR_SUCCESS) {
    Forget();  // the tree no longer matches the file: read it again next time
    return saved;
  }
  return status;
}

LONG HiveFile::Hold() {
  if (batch_lock_fd_ >= 0) return ERROR_SUCCESS;
  if (!MakeFolders(folder_)) return ERROR_REGISTRY_IO_FAILED;
  batch_lock_fd_ = LockHiveFile(lock_path_);
  return batch_lock_fd_ >= 0 ? ERROR_SUCCESS : ERROR_REGISTRY_IO_FAILED;
}

LONG HiveFile::Flush() {
  if (!dirty_) return ERROR_SUCCESS;
  dirty_ = false;
  LONG saved = Save();
  if (saved != ERROR_SUCCESS) Forget();  // the batch's changes are lost: read the file again
  return saved;
}

LONG HiveFile::Release() {
  if (batch_lock_fd_ < 0) return ERROR_SUCCESS;
  LONG status = Flush();
  close(batch_lock_fd_);
  batch_lock_fd_ = -1;
  return status;
}

void HiveFile::Abandon() {
  if (batch_lock_fd_ >= 0) close(batch_lock_fd_);  // the parent's descriptor keeps the lock
  batch_lock_fd_ = -1;
  if (dirty_) Forget();
}

LONG HiveFile::Save() {
  std::string temp = path_ + ".XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) return ERROR_REGISTRY_IO_FAILED;
  struct stat st {};
  bool ok = WriteAll(fd, WriteHive(root_)) && fsync(fd) == 0 && fstat(fd, &st) == 0 &&
            rename(temp.c_str(), path_.c_str()) == 0;
  if (!ok) {
    close(fd);
    unlink(temp.c_str());
    return ERROR_REGISTRY_IO_FAILED;
  }
  SyncFolder(folder_);
  if (!changes_.mapped()) changes_.Open(lock_path_);
  changes_.Bump();  // under the lock, after the rename: readers look again
  if (held_fd_ >= 0) close(held_fd_);
  held_fd_ = fd;
  identity_ = IdentityOf(st);
  return ERROR_SUCCESS;
}

}  // namespace ks::registry
