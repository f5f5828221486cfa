/*
 * Turns the reader's current zip entry into checked facts and then into a stream of plain bytes.
 * CurrentEntryFacts comes first: it fills an EntryFacts and replaces sizes that only a zip64 field
 * can hold. EntryData::Open takes those facts, lets minizip find where the data begins, and from
 * then on Read goes to the package descriptor itself, copying stored data and inflating the rest.
 * Read keeps a running CRC but compares neither it nor the declared size; that is left to the
 * caller. The descriptor is borrowed and has to stay open while an EntryData reads.
 */
#include "viewer3d/package/src/entry_data.h"

#include <minizip/unzip.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace orbis3d {
namespace entry_data_detail {

constexpr uint32_t kZip64Marker = 0xFFFFFFFF;
constexpr uint16_t kZip64Field = 0x0001;
// The same bound as Package3D::kMaxEntryName. The message in CurrentEntryFacts spells the number
// out, so all three change together.
constexpr size_t kMaxName = 259;

// Goes from the last byte to the first, so the result does not depend on the machine's byte order:
// 50 4B 01 02 gives 0x02014B50. At most 8 bytes fit the result.
uint64_t LittleEndian(const unsigned char* at, int bytes) {
  uint64_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | at[i];
  return value;
}

// The sizes a zip64 field holds, in the order the format gives them: the
// inflated size, then the packed one, each only when its 32-bit field says
// 0xFFFFFFFF.
bool ApplyZip64(const unsigned char* extra, size_t length, EntryFacts& facts) {
  const bool wantSize = facts.size == kZip64Marker, wantPacked = facts.packed == kZip64Marker;
  if (!wantSize && !wantPacked) return true;
  // Walks records of a 2-byte id, a 2-byte length and the data. A foreign record of length 5 moves
  // the position on by 4 + 5 = 9. A record that claims to reach past the buffer ends the walk
  // before its data are touched.
  for (size_t at = 0; at + 4 <= length;) {
    const uint16_t id = static_cast<uint16_t>(LittleEndian(extra + at, 2));
    const size_t size = static_cast<size_t>(LittleEndian(extra + at + 2, 2));
    const unsigned char* data = extra + at + 4;
    if (at + 4 + size > length) return false;
    if (id == kZip64Field) {
      // Only the sizes that carry the marker are present. With just the inflated size marked, 8
      // bytes are needed and they are that size; with both marked, 16 are needed and the packed
      // size is the second eight.
      const size_t needed = (wantSize ? 8 : 0) + (wantPacked ? 8 : 0);
      if (size < needed) return false;
      if (wantSize) facts.size = LittleEndian(data, 8), data += 8;
      if (wantPacked) facts.packed = LittleEndian(data, 8);
      return true;
    }
    at += 4 + size;
  }
  return false;  // the marker without its field
}

}  // namespace entry_data_detail

namespace edd = entry_data_detail;

// The current entry's extra field as its central header holds it, read
// from the file: minizip leaves a zip64 field unread. The header is where
// minizip's offset says (an archive with bytes before it, a self-extractor,
// is not a package); false when it is not there.
bool CentralExtra(unzFile unzip, int fd, const EntryFacts& facts, unsigned long extraLength,
                  std::vector<unsigned char>& extra) {
  constexpr size_t kHeader = 46;
  const uint64_t at = unzGetOffset64(unzip);
  // The name follows the 46 fixed bytes and the extra field follows the name, so one read fetches
  // all three. A short read counts as a missing header.
  std::vector<unsigned char> header(kHeader + facts.raw.size() + extraLength);
  if (pread(fd, header.data(), header.size(), static_cast<off_t>(at)) != static_cast<ssize_t>(header.size()))
    return false;
  if (edd::LittleEndian(header.data(), 4) != 0x02014b50 ||
      std::memcmp(header.data() + kHeader, facts.raw.data(), facts.raw.size()) != 0)
    return false;
  extra.assign(header.begin() + static_cast<long>(kHeader + facts.raw.size()), header.end());
  return true;
}

bool CurrentEntryFacts(void* unzip, int fd, EntryFacts& facts, std::string& failure) {
  char name[edd::kMaxName + 1];
  unz_file_info64 info{};
  auto* file = static_cast<unzFile>(unzip);
  // The buffer cuts a longer name off without an error, so the length in info has to be checked
  // before the name is used.
  if (unzGetCurrentFileInfo64(file, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
    failure = "the zip directory is damaged";
    return false;
  }
  if (info.size_filename > edd::kMaxName) {
    failure = "an entry name is " + std::to_string(info.size_filename) + " bytes long, more than 259";
    return false;
  }
  // Copied by length, not up to a NUL: ParseEntryName can only refuse a NUL byte that it gets to
  // see.
  facts.raw.assign(name, info.size_filename);
  facts.size = info.uncompressed_size;
  facts.packed = info.compressed_size;
  facts.crc = info.crc;
  facts.method = info.compression_method;
  facts.flag = info.flag;
  facts.dosDate = info.dosDate;
  if (facts.size != edd::kZip64Marker && facts.packed != edd::kZip64Marker) return true;
  std::vector<unsigned char> extra;
  if (!CentralExtra(file, fd, facts, info.size_file_extra, extra) || !edd::ApplyZip64(extra.data(), extra.size(), facts)) {
    failure = "its zip64 field is missing or damaged";
    return false;
  }
  return true;
}

EntryData::~EntryData() {
  if (inflating_) inflateEnd(&stream_);
}

bool EntryData::Open(void* unzip, int packageFd, const EntryFacts& facts, std::string& failure) {
  auto* file = static_cast<unzFile>(unzip);
  int method = 0, level = 0;
  // Raw: minizip checks the local header and says where the data begins;
  // the data itself is read here, with the sizes above.
  if (unzOpenCurrentFile2(file, &method, &level, 1) != UNZ_OK) {
    failure = "its header is damaged";
    return false;
  }
  // Minizip knows this position only while the entry is open, so it is taken before the close.
  at_ = static_cast<uint64_t>(unzGetCurrentFileZStreamPos64(file));
  unzCloseCurrentFile(file);
  fd_ = packageFd;
  remaining_ = facts.packed;
  stored_ = facts.method == 0;
  if (stored_ && facts.packed != facts.size) {
    failure = "is stored, and its packed size " + std::to_string(facts.packed) + " is not its size " +
              std::to_string(facts.size);
    return false;
  }
  if (!stored_) {
    // Negative window bits select raw deflate: zip data carry no zlib header or trailer.
    if (inflateInit2(&stream_, -MAX_WBITS) != Z_OK) {
      failure = "cannot be inflated: out of memory";
      return false;
    }
    // Set only after a successful start, so the destructor never ends a stream that was not set
    // up.
    inflating_ = true;
  }
  crc_ = crc32(0, nullptr, 0);
  return true;
}

long EntryData::ReadPacked(char* into, size_t size, std::string& failure) {
  // The minimum is taken in 64 bits before narrowing, and it keeps the read from running into the
  // next entry. Callers make sure remaining_ is not 0, since a read of 0 bytes would be reported
  // as a package cut short.
  const size_t want = static_cast<size_t>(std::min<uint64_t>(remaining_, size));
  ssize_t got;
  do got = pread(fd_, into, want, static_cast<off_t>(at_));
  while (got < 0 && errno == EINTR);
  if (got <= 0) {
    failure = got < 0 ? "cannot be read: " + std::string(std::strerror(errno)) : "is cut short: the package ends inside it";
    return -1;
  }
  at_ += static_cast<uint64_t>(got);
  remaining_ -= static_cast<uint64_t>(got);
  return static_cast<long>(got);
}

// Overwrites packed_, so it may run only once inflate has used up the previous bytes.
bool EntryData::Refill(std::string& failure) {
  const long got = ReadPacked(packed_, sizeof packed_, failure);
  if (got < 0) return false;
  stream_.next_in = reinterpret_cast<Bytef*>(packed_);
  stream_.avail_in = static_cast<uInt>(got);
  return true;
}

long EntryData::Read(char* buffer, size_t size, std::string& failure) {
  if (ended_ || size == 0) return 0;
  // Keeps the count within zlib's 32-bit uInt whatever size the caller passes; a larger buffer is
  // just filled over more calls.
  size = std::min<size_t>(size, sizeof packed_);
  if (stored_) {
    if (remaining_ == 0) return ended_ = true, 0;
    const long got = ReadPacked(buffer, size, failure);
    if (got > 0) crc_ = crc32(crc_, reinterpret_cast<const Bytef*>(buffer), static_cast<uInt>(got));
    return got;
  }
  // Inflate can take in bytes, such as a block's code tables, without giving any out. Returning 0
  // then would tell the caller that the data had ended, hence the loop.
  stream_.next_out = reinterpret_cast<Bytef*>(buffer);
  stream_.avail_out = static_cast<uInt>(size);
  // Until some bytes come out, or the stream ends.
  while (stream_.avail_out == size && !ended_) {
    if (stream_.avail_in == 0) {
      if (remaining_ == 0) {
        failure = "holds damaged data: its packed bytes end before its stream";
        return -1;
      }
      if (!Refill(failure)) return -1;
    }
    const int status = inflate(&stream_, Z_NO_FLUSH);
    if (status == Z_STREAM_END) {
      // Bytes produced by this last step are still returned; the next call gives 0.
      ended_ = true;
    } else if (status != Z_OK) {
      failure = "holds damaged data";
      return -1;
    }
  }
  const size_t n = size - stream_.avail_out;
  crc_ = crc32(crc_, reinterpret_cast<const Bytef*>(buffer), static_cast<uInt>(n));
  return static_cast<long>(n);
}

}  // namespace orbis3d
