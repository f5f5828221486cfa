/*
 * Keeps a 64-bit count in the first eight bytes of a file mapped shared, so that a Bump in one
 * process shows in another's Value. Open records the file's device and inode, which StillAt later
 * compares with what the path names. Without a mapping, Bump does nothing.
 */
#include "platform/registry/src/change_counter.h"

#include <atomic>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ks::registry {

ChangeCounter::~ChangeCounter() { Close(); }

void ChangeCounter::Close() {
  if (shared_) munmap(shared_, sizeof(uint64_t));
  shared_ = nullptr;
}

bool ChangeCounter::Open(const std::string& path) {
  Close();
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  struct stat st {};
  // Growing a file to its size keeps what another process wrote.
  bool ok = fstat(fd, &st) == 0 &&
            (st.st_size >= static_cast<off_t>(sizeof(uint64_t)) || ftruncate(fd, sizeof(uint64_t)) == 0);
  void* map = ok ? mmap(nullptr, sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0) : MAP_FAILED;
  // The mapping outlives the descriptor, and closing it leaves a flock taken through another open
  // of the same file in place.
  close(fd);
  if (map == MAP_FAILED) return false;
  shared_ = static_cast<uint64_t*>(map);
  dev_ = static_cast<unsigned long>(st.st_dev);
  ino_ = static_cast<unsigned long>(st.st_ino);
  return true;
}

bool ChangeCounter::StillAt(const std::string& path) const {
  struct stat st {};
  return shared_ && stat(path.c_str(), &st) == 0 && static_cast<unsigned long>(st.st_dev) == dev_ &&
         static_cast<unsigned long>(st.st_ino) == ino_;
}

uint64_t ChangeCounter::Value() const {
  return shared_ ? std::atomic_ref<uint64_t>(*shared_).load(std::memory_order_acquire) : 0;
}

void ChangeCounter::Bump() {
  if (shared_) std::atomic_ref<uint64_t>(*shared_).fetch_add(1, std::memory_order_acq_rel);
}

}  // namespace ks::registry
