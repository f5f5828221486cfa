#include "import/sdk3d/src/storage/cache_file.h"

#include <limits>

namespace sdk3d {

CacheFile::~CacheFile() {
  if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
}

bool CacheFile::OpenForAppend(const WCHAR* path) {
  if (!path || !*path) return false;
  h_ = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  return h_ != INVALID_HANDLE_VALUE;
}

bool CacheFile::OpenForRead(const WCHAR* path, bool shareWrite) {
  if (!path || !*path) return false;
  const DWORD share = FILE_SHARE_READ | (shareWrite ? FILE_SHARE_WRITE : 0);
  h_ = CreateFileW(path, GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  return h_ != INVALID_HANDLE_VALUE;
}

bool CacheFile::Size(uint64_t* size) const {
  LARGE_INTEGER s{};
  if (!GetFileSizeEx(h_, &s)) return false;
  *size = static_cast<uint64_t>(s.QuadPart);
  return true;
}

bool CacheFile::Seek(uint64_t offset) {
  LARGE_INTEGER to{};
  to.QuadPart = static_cast<LONGLONG>(offset);
  return SetFilePointerEx(h_, to, nullptr, FILE_BEGIN) != FALSE;
}

bool CacheFile::Append(const std::vector<uint8_t>& bytes, uint64_t* offset) {
  if (!Size(offset) || !Seek(*offset)) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
    DWORD written = 0;
    if (!WriteFile(h_, bytes.data() + done, chunk, &written, nullptr) || written != chunk) return false;
    done += chunk;
  }
  return true;
}

bool CacheFile::Read(void* buffer, size_t n) {
  auto* out = static_cast<uint8_t*>(buffer);
  while (n > 0) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(n, 1u << 30));
    DWORD got = 0;
    if (!ReadFile(h_, out, chunk, &got, nullptr) || got != chunk) return false;
    out += chunk;
    n -= chunk;
  }
  return true;
}

}  // namespace sdk3d
