/*
 * Moves cache blocks to and from disk through 64 KB buffers. A writer must be opened first; Write
 * then only fills the buffer and remembers a failure, so a caller can put a whole block and learn
 * the outcome once, from Close. A reader seeks to the block's offset in Open and refills its
 * buffer as Read uses it up.
 */
#include "import/sdkapp/src/model/cache_file.h"

#include <algorithm>
#include <cstring>

namespace sdkapp {

namespace {
constexpr size_t kBufferBytes = 1 << 16;
}

// Without a Close, data still buffered is dropped; what earlier flushes wrote stays in the file.
CacheWriter::~CacheWriter() { Abandon(); }

bool CacheWriter::Open(const std::u16string& file, uint32_t* offset, uint64_t* size) {
  file_ = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                      nullptr);
  if (file_ == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER zero{}, end{};
  if (!SetFilePointerEx(file_, zero, &end, FILE_END)) {
    Abandon();
    return false;
  }
  const uint64_t at = static_cast<uint64_t>(end.QuadPart);
  if (size) *size = at;
  if (offset) *offset = static_cast<uint32_t>(at);
  buffer_.reserve(kBufferBytes);
  return true;
}

void CacheWriter::Write(const void* data, size_t bytes) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  while (bytes > 0 && !failed_) {
    // A full buffer is flushed only when more data follows, so n is at least 1. With 65,530 bytes
    // held and 10 to add, 6 fit, the buffer is flushed and 4 start the next one.
    if (buffer_.size() == kBufferBytes && !Flush()) return;
    const size_t n = std::min(bytes, kBufferBytes - buffer_.size());
    buffer_.insert(buffer_.end(), p, p + n);
    p += n;
    bytes -= n;
  }
}

bool CacheWriter::Flush() {
  size_t done = 0;
  while (done < buffer_.size()) {
    DWORD wrote = 0;
    const DWORD chunk = static_cast<DWORD>(buffer_.size() - done);
    // One call may write only part of the chunk, so the loop resumes at done. Success with zero
    // bytes counts as failure, as it would otherwise loop forever.
    if (!WriteFile(file_, buffer_.data() + done, chunk, &wrote, nullptr) || wrote == 0) {
      failed_ = true;
      return false;
    }
    done += wrote;
  }
  buffer_.clear();
  return true;
}

bool CacheWriter::Close() {
  if (file_ == INVALID_HANDLE_VALUE) return false;
  // After a failed write nothing more is flushed, but the handle is closed either way.
  const bool ok = !failed_ && Flush();
  CloseHandle(file_);
  file_ = INVALID_HANDLE_VALUE;
  return ok;
}

void CacheWriter::Abandon() {
  if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
  file_ = INVALID_HANDLE_VALUE;
  buffer_.clear();
}

CacheReader::~CacheReader() {
  if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
}

bool CacheReader::Open(const std::u16string& file, uint32_t offset) {
  // FILE_SHARE_WRITE lets the file be opened while a CacheWriter still holds it for writing.
  file_ = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                      FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file_ == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER to{};
  to.QuadPart = offset;
  return SetFilePointerEx(file_, to, nullptr, FILE_BEGIN) != FALSE;
}

bool CacheReader::Read(void* data, size_t bytes) {
  uint8_t* p = static_cast<uint8_t*>(data);
  while (bytes > 0) {
    // Refills only once the buffer is used up, so a value may span two fills. When false is
    // returned, part of the destination may already be overwritten.
    if (at_ == buffer_.size()) {
      if (eof_ || file_ == INVALID_HANDLE_VALUE) return false;
      buffer_.resize(kBufferBytes);
      DWORD got = 0;
      if (!ReadFile(file_, buffer_.data(), static_cast<DWORD>(kBufferBytes), &got, nullptr)) return false;
      buffer_.resize(got);
      at_ = 0;
      // A successful ReadFile with zero bytes marks the end of the file; later reads then fail
      // without another call.
      if (got == 0) {
        eof_ = true;
        return false;
      }
    }
    const size_t n = std::min(bytes, buffer_.size() - at_);
    std::memcpy(p, buffer_.data() + at_, n);
    at_ += n;
    p += n;
    bytes -= n;
  }
  return true;
}

uint64_t CacheFileSize(const std::u16string& file) {
  HANDLE h = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return UINT64_MAX;
  LARGE_INTEGER size{};
  const BOOL ok = GetFileSizeEx(h, &size);
  CloseHandle(h);
  // A failed size query gives the same UINT64_MAX as a failed open, which keeps both apart from an
  // empty file's 0.
  return ok ? static_cast<uint64_t>(size.QuadPart) : UINT64_MAX;
}

}  // namespace sdkapp
