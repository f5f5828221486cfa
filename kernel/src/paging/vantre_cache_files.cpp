/*
 * Writes byte pieces to the end of a temporary cache file, reads them back by offset and keeps a
 * locked list of cache file names. Create opens the file and sets the end to 0; Append then
 * reports the offset at which its pieces begin, which a reader opened on the same name passes to
 * ReadAt. Both directions share Transfer, which takes explicit offsets, so the descriptor's own
 * file position plays no part. Closing a file leaves it on disk until Delete or the list's
 * DeleteAll removes it.
 */
#include "kernel/src/paging/vantre_cache_files.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <string>

#include "platform/base/file.h"
#include "platform/base/path.h"
#include "platform/base/tempfile.h"

namespace {

// Moves the pieces in order between memory and the file from offset on,
// as many pieces a call as the system takes; a short transfer resumes
// inside the piece it stopped in. False on an error, or when the file ends
// before a read is done.
template <class Piece, class Call>
bool Transfer(std::span<const Piece> pieces, uint64_t offset, Call call) {
  // A bounded batch keeps the vectors small enough for any thread's stack.
  constexpr size_t kMaxVectors = IOV_MAX < 256 ? IOV_MAX : 256;
  iovec vectors[kMaxVectors];
  size_t next = 0;  // the first piece not wholly moved
  size_t done = 0;  // bytes of it already moved
  while (true) {
    // Passing over finished and empty pieces first means the call below has at least one byte to
    // move, so a result of 0 there means no progress, such as the end of the file, and not an
    // empty request.
    while (next < pieces.size() && done == pieces[next].size()) {
      ++next;
      done = 0;
    }
    if (next == pieces.size()) return true;
    size_t count = 0;
    for (size_t k = next; k < pieces.size() && count < kMaxVectors; ++k) {
      const size_t skip = k == next ? done : 0;
      if (pieces[k].size() == skip) continue;
      vectors[count].iov_base = const_cast<std::byte*>(pieces[k].data()) + skip;
      vectors[count].iov_len = pieces[k].size() - skip;
      ++count;
    }
    if (offset > static_cast<uint64_t>(std::numeric_limits<off_t>::max())) return false;
    const ssize_t moved = call(vectors, static_cast<int>(count), static_cast<off_t>(offset));
    if (moved < 0 && errno == EINTR) continue;
    if (moved <= 0) return false;
    offset += static_cast<uint64_t>(moved);
    size_t left = static_cast<size_t>(moved);
    // With pieces of 10 and 20 bytes and 15 moved, the first round takes 10 and steps to the
    // second piece, the next takes 5 and leaves done at 5. An empty piece in between takes 0 bytes
    // and is stepped over.
    while (left > 0) {
      const size_t take = std::min(left, pieces[next].size() - done);
      done += take;
      left -= take;
      if (done == pieces[next].size()) {
        ++next;
        done = 0;
      }
    }
  }
}

uint64_t SizeOf(int fd) {
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_size < 0) return 0;
  return static_cast<uint64_t>(st.st_size);
}

}  // namespace

VantreCacheFile::~VantreCacheFile() { Close(); }

bool VantreCacheFile::Create() {
  Close();
  WCHAR folder[MAX_PATH];
  WCHAR name[MAX_PATH];
  const DWORD n = GetTempPathW(MAX_PATH, folder);
  if (n == 0 || n >= MAX_PATH || GetTempFileNameW(folder, u"SG", 0, name) == 0) return false;
  std::string local;
  if (ks::ToLocalPath(name, local) == ERROR_SUCCESS)
    fd_ = ::open(local.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd_ < 0) {
    // GetTempFileNameW made the empty file already.
    DeleteFileW(name);
    return false;
  }
  name_ = name;
  end_ = 0;
  return true;
}

bool VantreCacheFile::Append(std::span<const std::span<const std::byte>> pieces, uint64_t& offset) {
  if (fd_ < 0) return false;
  // The end moves only after everything is written, so after a failure the next append starts at
  // the same offset and overwrites any partial data.
  const bool ok = Transfer(pieces, end_, [this](const iovec* v, int n, off_t at) { return ::pwritev(fd_, v, n, at); });
  if (!ok) return false;
  offset = end_;
  for (const auto& piece : pieces) end_ += piece.size();
  return true;
}

uint64_t VantreCacheFile::Size() const { return SizeOf(fd_); }

uint64_t VantreCacheFile::Close() {
  if (fd_ < 0) return 0;
  // The size has to be read while the descriptor is still open.
  const uint64_t size = Size();
  ::close(fd_);
  fd_ = -1;
  return size;
}

void VantreCacheFile::Delete() {
  Close();
  if (!name_.empty()) DeleteFileW(name_.c_str());
  name_.clear();
}

VantreCacheReader::VantreCacheReader(const ks::wstring& name) {
  std::string local;
  if (ks::ToLocalPath(name, local) != ERROR_SUCCESS) return;
  fd_ = ::open(local.c_str(), O_RDONLY | O_CLOEXEC);
  // Taken once at opening: Holds does not count bytes appended later.
  size_ = SizeOf(fd_);
}

VantreCacheReader::~VantreCacheReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool VantreCacheReader::Holds(uint64_t offset, uint64_t bytes) const {
  // Subtracting keeps a huge offset plus length from wrapping. With size 100 and offset 90, 10
  // bytes fit and 11 do not.
  return fd_ >= 0 && offset <= size_ && bytes <= size_ - offset;
}

bool VantreCacheReader::ReadAt(uint64_t offset, std::span<const std::span<std::byte>> pieces) {
  if (fd_ < 0) return false;
  return Transfer(pieces, offset, [this](const iovec* v, int n, off_t at) { return ::preadv(fd_, v, n, at); });
}

void VantreCacheFileList::Add(const ks::wstring& name) {
  std::lock_guard hold(mutex_);
  names_.push_back(name);
}

void VantreCacheFileList::AddJoined(ks::wstring_view joined) {
  std::lock_guard hold(mutex_);
  size_t start = 0;
  while (start < joined.size()) {
    size_t end = joined.find(u';', start);
    if (end == ks::wstring_view::npos) end = joined.size();
    // Empty names are dropped, so "a;;b;" adds a and b, and the trailing separator TakeJoined
    // writes does no harm.
    if (end > start) names_.emplace_back(joined.substr(start, end - start));
    start = end + 1;
  }
}

ks::wstring VantreCacheFileList::TakeJoined() {
  std::lock_guard hold(mutex_);
  ks::wstring joined;
  for (const ks::wstring& name : names_) joined += name + u";";
  names_.clear();
  return joined;
}

void VantreCacheFileList::DeleteAll() {
  std::vector<ks::wstring> names;
  {
    // Swapping the names out lets the files be deleted without holding the lock.
    std::lock_guard hold(mutex_);
    names.swap(names_);
  }
  for (const ks::wstring& name : names) DeleteFileW(name.c_str());
}

std::vector<ks::wstring> VantreCacheFileList::Names() const {
  std::lock_guard hold(mutex_);
  return names_;
}
