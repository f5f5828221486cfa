// Access to the 2D model's cache files. A cache file is private to one run:
// no header, no tags, no version; each paging drawable appends one block and
// remembers where it starts. All numbers little-endian.
//
//   CacheWriter w;
//   if (w.Open(file, &offset)) { w.Put(count); ...; ok = w.Close(); }
//   CacheReader r;
//   if (r.Open(file, offset) && r.Get(&count)) ...
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/file.h"
#include "platform/base/handle.h"

namespace sdkapp {

// Appends to the end of an existing file through a buffer.
class CacheWriter {
 public:
  ~CacheWriter();
  // Opens the existing file for writing at its end; offset receives the
  // size found there. False when it cannot be opened or its size read.
  bool Open(const std::u16string& file, uint32_t* offset, uint64_t* size = nullptr);
  void Write(const void* data, size_t bytes);
  template <class T>
  void Put(const T& value) {
    Write(&value, sizeof(T));
  }
  // Writes what is buffered and closes; false when any write failed.
  bool Close();
  // Closes without caring about the buffered data.
  void Abandon();

 private:
  bool Flush();

  HANDLE file_ = INVALID_HANDLE_VALUE;
  std::vector<uint8_t> buffer_;
  bool failed_ = false;
};

// Reads a block back from its offset.
class CacheReader {
 public:
  ~CacheReader();
  bool Open(const std::u16string& file, uint32_t offset);
  // False on a failed or short read.
  bool Read(void* data, size_t bytes);
  template <class T>
  bool Get(T* value) {
    return Read(value, sizeof(T));
  }

 private:
  HANDLE file_ = INVALID_HANDLE_VALUE;
  std::vector<uint8_t> buffer_;
  size_t at_ = 0;
  bool eof_ = false;
};

// The size of a file, or nullopt-like UINT64_MAX when it cannot be opened.
uint64_t CacheFileSize(const std::u16string& file);

}  // namespace sdkapp
