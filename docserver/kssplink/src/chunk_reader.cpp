#include "docserver/kssplink/src/chunk_reader.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

namespace kssplink {

bool ChunkReader::Open(const std::string& path) {
  Close();
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return false;
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    Close();
    return false;
  }
  // The service counts in 32 bits: a larger file is sent as far as that reaches.
  size_ = static_cast<uint32_t>(std::min<uint64_t>(static_cast<uint64_t>(st.st_size),
                                                   std::numeric_limits<uint32_t>::max()));
  return true;
}

void ChunkReader::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  size_ = 0;
  read_ = 0;
  failed_ = false;
}

std::span<const uint8_t> ChunkReader::Next() {
  if (fd_ < 0 || failed_ || read_ >= size_) return {};
  buffer_.fill(0);
  const size_t want = std::min<size_t>(kChunkBytes, size_ - read_);
  ssize_t got = 0;
  do {
    got = ::read(fd_, buffer_.data(), want);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    failed_ = true;
    return {};
  }
  read_ += static_cast<uint32_t>(got);
  return {buffer_.data(), static_cast<size_t>(got)};
}

}  // namespace kssplink
