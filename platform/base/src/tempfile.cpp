#include "platform/base/tempfile.h"

#include <fcntl.h>
#include <ftw.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>

#include "platform/base/lasterror.h"
#include "platform/base/path.h"
#include "platform/base/signal_safe_removal.h"
#include "platform/base/src/outbuffer.h"

namespace ks {
namespace {

// The run folder for RemoveTempFolderNow, which a signal handler calls: a
// fixed buffer, published once it is whole.
char runFolder[4096];
std::atomic<bool> runFolderKnown{false};

void RemoveOnSignal(int signal) {
  RemoveTempFolderNow();
  // The handler was reset on entry: the signal now ends the process.
  raise(signal);
}

}  // namespace

std::string TempFolder() {
  static std::mutex mutex;
  static std::string folder;
  std::lock_guard lock(mutex);
  if (!folder.empty()) return folder;
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base == '/' ? base : "/tmp");
  while (pattern.size() > 1 && pattern.back() == '/') pattern.pop_back();
  pattern += "/kestrane-XXXXXX";
  if (!::mkdtemp(pattern.data())) {  // mkdtemp makes it 0700
    FailFromErrno(pattern.c_str(), PathOp::kCreateFolder);
    return std::string();
  }
  folder = pattern + "/";
  if (folder.size() < sizeof runFolder) {
    std::memcpy(runFolder, folder.c_str(), folder.size() + 1);
    runFolderKnown = true;
  }
  // The folder is private to this run; leave no empty one behind, nor the
  // empty folders the run made in it (the 3D control's parent of its work
  // folders). Files still in it (handed to other programs) keep it alive.
  std::atexit([] { RemoveEmptyFolders(folder); });
  return folder;
}

void RemoveTempFolderNow() noexcept {
  if (runFolderKnown) RemoveTreeFromSignal(runFolder);
}

void RemoveTempFolderOnSignals() {
  for (int number : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction now {};
    if (sigaction(number, nullptr, &now) != 0 || now.sa_handler != SIG_DFL) continue;
    struct sigaction action {};
    action.sa_handler = RemoveOnSignal;
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    sigaction(number, &action, nullptr);
  }
  signal(SIGPIPE, SIG_IGN);
}

void RemoveEmptyFolders(const std::string& folder) {
  // Depth first: a folder is visited after what it holds, so emptied
  // folders above go too; rmdir leaves any that still holds something.
  ::nftw(
      folder.c_str(),
      [](const char* path, const struct stat*, int kind, struct FTW*) {
        if (kind == FTW_DP) ::rmdir(path);
        return 0;
      },
      16, FTW_DEPTH | FTW_PHYS);
}

}  // namespace ks

using namespace ks;

DWORD GetTempPathW(DWORD bufferLength, LPWSTR buffer) {
  const std::string folder = TempFolder();
  if (folder.empty()) return 0;
  return CopyToBuffer(ToUtf16(folder), buffer, bufferLength);
}

UINT GetTempFileNameW(LPCWSTR path, LPCWSTR prefix, UINT unique, LPWSTR tempFileName) {
  std::string folder;
  if (!ToLocalPathOrFail(path, folder)) return 0;
  if (!tempFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_DIRECTORY);
    return 0;
  }
  const wstring start(WView(prefix).substr(0, 3));
  const auto nameFor = [&](UINT number) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%X", number & 0xFFFF);
    return PathJoin(WView(path), start + ToUtf16(hex) + u".TMP");
  };
  if (nameFor(0xFFFF).size() >= MAX_PATH) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return 0;
  }
  const auto store = [&](const wstring& name) {
    std::memcpy(tempFileName, name.data(), name.size() * sizeof(WCHAR));
    tempFileName[name.size()] = 0;
  };
  if (unique != 0) {
    store(nameFor(unique));
    return unique & 0xFFFF;
  }
  UINT number = std::random_device{}() & 0xFFFF;
  for (int attempt = 0; attempt < 0x10000; ++attempt, number = (number + 1) & 0xFFFF) {
    if (number == 0) continue;
    const wstring name = nameFor(number);
    std::string local;
    ToLocalPath(name, local);
    const int fd = ::open(local.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      store(name);
      return number;
    }
    if (errno != EEXIST) {
      FailFromErrno(local.c_str(), PathOp::kCreateFile);
      return 0;
    }
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}
