// The cache file an importer names for paging meshes and polylines out:
// records are appended at the end of an existing file and read back from
// their offset. The importer creates the file and owns it.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/base/file.h"
#include "platform/base/handle.h"
#include "platform/base/types.h"

namespace sdk3d {

// Builds a little-endian record in memory.
class RecordBytes {
 public:
  void U32(uint32_t v) { Raw(&v, 4); }
  void Raw(const void* p, size_t n) {
    if (n == 0) return;
    const size_t at = bytes_.size();
    bytes_.resize(at + n);
    std::memcpy(bytes_.data() + at, p, n);
  }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

class CacheFile {
 public:
  CacheFile() = default;
  ~CacheFile();
  CacheFile(const CacheFile&) = delete;
  CacheFile& operator=(const CacheFile&) = delete;

  // An existing file for writing (others may read it meanwhile).
  bool OpenForAppend(const WCHAR* path);
  // For reading; `shareWrite` lets others write it meanwhile.
  bool OpenForRead(const WCHAR* path, bool shareWrite);

  bool Size(uint64_t* size) const;
  // Appends at the end; *offset receives where the record starts.
  bool Append(const std::vector<uint8_t>& bytes, uint64_t* offset);
  bool Seek(uint64_t offset);
  // False on a short read.
  bool Read(void* buffer, size_t n);
  bool ReadU32(uint32_t* v) { return Read(v, 4); }

 private:
  HANDLE h_ = INVALID_HANDLE_VALUE;
};

}  // namespace sdk3d
