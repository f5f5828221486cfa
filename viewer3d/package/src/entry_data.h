// An entry of a package as the reader takes it: its facts from the central
// directory, the sizes of its zip64 field applied (minizip leaves a size of
// 0xFFFFFFFF standing), and its data read straight from the package file,
// from where minizip found it after the local header, inflated or copied.
//
//   orbis3d::EntryFacts facts;
//   if (!orbis3d::CurrentEntryFacts(unzip, packageFd, facts, failure)) ...
//   orbis3d::EntryData data;
//   if (!data.Open(unzip, packageFd, facts, failure)) ...
//   for (long n; (n = data.Read(buffer, size, failure)) > 0;) ... write n bytes ...
//   // n == 0: the data ended where its packed size says; -1: failure says why
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>

namespace orbis3d {

struct EntryFacts {
  std::string raw;      // the name's bytes as stored
  uint64_t size = 0;    // inflated, as declared
  uint64_t packed = 0;  // compressed, as declared
  unsigned long crc = 0;
  unsigned long method = 0;
  unsigned long flag = 0;
  unsigned long dosDate = 0;  // date in the high word, time in the low
};

// The current entry of `unzip` (an unzFile over the package file `fd`);
// false with the reason when the directory is damaged there.
bool CurrentEntryFacts(void* unzip, int fd, EntryFacts& facts, std::string& failure);

class EntryData {
 public:
  EntryData() = default;
  EntryData(const EntryData&) = delete;
  EntryData& operator=(const EntryData&) = delete;
  ~EntryData();

  // Checks the entry's local header (through minizip) and finds its data.
  bool Open(void* unzip, int packageFd, const EntryFacts& facts, std::string& failure);
  // The next inflated bytes: a count, 0 once the data is whole, -1 for data
  // that is damaged or ends early (failure says which).
  long Read(char* buffer, size_t size, std::string& failure);
  // The CRC-32 of what Read gave.
  unsigned long Crc() const { return crc_; }

 private:
  // Up to `size` packed bytes at the data's next offset: a count, or -1.
  long ReadPacked(char* into, size_t size, std::string& failure);
  bool Refill(std::string& failure);

  int fd_ = -1;
  uint64_t at_ = 0;         // the next packed byte's offset in the file
  uint64_t remaining_ = 0;  // packed bytes not read yet
  bool stored_ = false;
  bool ended_ = false;
  bool inflating_ = false;
  z_stream stream_{};
  unsigned long crc_ = 0;
  char packed_[16384];
};

}  // namespace orbis3d
