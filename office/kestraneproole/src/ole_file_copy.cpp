#include "office/kestraneproole/src/ole_file_copy.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/base/lasterror.h"
#include "platform/base/path.h"
#include "platform/base/tempfile.h"

namespace proole {
namespace {

HRESULT FromErrno(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    case EACCES:
    case EPERM:
    case ELOOP:
      return HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
    case EEXIST:
      return HRESULT_FROM_WIN32(ERROR_FILE_EXISTS);
    case ENOSPC:
      return HRESULT_FROM_WIN32(ERROR_DISK_FULL);
    default:
      return HRESULT_FROM_WIN32(ERROR_WRITE_FAULT);
  }
}

bool LocalOf(const WCHAR* path, std::string& local) {
  return path && ks::ToLocalPath(ks::WView(path), local) == ERROR_SUCCESS;
}

}  // namespace

HRESULT CopyFileToStream(const WCHAR* path, IStream* stream) {
  if (!stream) return E_POINTER;
  std::string local;
  if (!LocalOf(path, local)) return HRESULT_FROM_WIN32(ERROR_INVALID_NAME);
  const int fd = open(local.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FromErrno(errno);
  std::vector<char> block(kCopyBlock);
  HRESULT result = S_OK;
  for (;;) {
    const ssize_t got = read(fd, block.data(), block.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      result = HRESULT_FROM_WIN32(ERROR_READ_FAULT);
      break;
    }
    if (got == 0) break;
    if (const HRESULT hr = stream->Write(block.data(), static_cast<ULONG>(got), nullptr); FAILED(hr)) {
      result = hr;
      break;
    }
  }
  close(fd);
  return result;
}

HRESULT CopyStreamToFile(IStream* stream, const WCHAR* path, bool overwrite) {
  if (!stream) return E_POINTER;
  std::string local;
  if (!LocalOf(path, local)) return HRESULT_FROM_WIN32(ERROR_INVALID_NAME);
  const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (overwrite ? O_TRUNC : O_EXCL);
  const int fd = open(local.c_str(), flags, 0600);
  if (fd < 0) return FromErrno(errno);
  std::vector<char> block(kCopyBlock);
  HRESULT result = S_OK;
  uint64_t written = 0;
  for (;;) {
    ULONG got = 0;
    if (const HRESULT hr = stream->Read(block.data(), kCopyBlock, &got); FAILED(hr)) {
      result = hr;
      break;
    }
    for (ULONG done = 0; done < got;) {
      const ssize_t w = write(fd, block.data() + done, got - done);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        result = FromErrno(errno);
        break;
      }
      done += static_cast<ULONG>(w);
    }
    written += got;
    if (FAILED(result) || got < kCopyBlock) break;
  }
  if (close(fd) != 0 && SUCCEEDED(result)) result = FromErrno(errno);
  if (FAILED(result) || written == 0) unlink(local.c_str());
  return result;
}

bool MakeUniqueTempPath(WCHAR* buffer, const WCHAR* name) {
  if (!buffer) return false;
  buffer[0] = 0;
  const std::string folder = ks::TempFolder();
  if (folder.empty() || !name || !*name) return false;
  const ks::wstring given(ks::WView(name));
  if (given.find_first_of(u"/\\") != ks::wstring::npos) return false;  // a name, never a path
  const size_t dot = given.rfind(u'.');
  const ks::wstring base = dot == ks::wstring::npos ? given : given.substr(0, dot);
  const ks::wstring extension = dot == ks::wstring::npos ? ks::wstring() : given.substr(dot);
  for (int n = 0; n <= 100000; ++n) {
    const ks::wstring candidate =
        ks::ToUtf16(folder) + (n == 0 ? given : base + u"(" + ks::ToUtf16(std::to_string(n)) + u")" + extension);
    if (candidate.size() >= kTempPathUnits) return false;
    std::copy(candidate.begin(), candidate.end(), buffer);
    buffer[candidate.size()] = 0;
    const int fd = open(ks::ToUtf8(candidate).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      close(fd);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

ks::wstring RandomTempName(ks::wstring_view prefix, ks::wstring_view extension) {
  static std::mt19937 generator{std::random_device{}()};
  return ks::wstring(prefix) + ks::ToUtf16(std::to_string(generator() & 0x7FFFFFFF)) + ks::wstring(extension);
}

bool IsOwnTemporaryFile(const ks::wstring& path) {
  std::string local;
  const std::string folder = ks::TempFolder();
  if (folder.empty() || ks::ToLocalPath(path, local) != ERROR_SUCCESS) return false;
  const size_t slash = local.rfind('/');
  if (slash == std::string::npos) return false;
  struct stat info {};
  if (lstat(local.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  return ks::IsSameLocalFile(local.substr(0, slash + 1), folder);
}

}  // namespace proole
