// VantreRecordReader: checked little-endian reading of native records.
//
// The native formats carry no lengths or checksums, so every reader takes
// its counts from the data. This reader makes that safe: each read either
// delivers all the bytes asked for or fails, the first failure sticks (all
// later reads fail too) and keeps a message with the byte offset (a record
// offset: "record byte N" counts from where this reader began, the record's
// first byte, not from the start of the file), and
// arrays are filled in bounded chunks, so a count the data cannot back ends
// in a short read instead of a huge allocation.
//
//   VantreMemorySource src(bytes.data(), bytes.size());
//   VantreRecordReader in(src);
//   uint32_t n = 0;
//   std::vector<float> xyz;
//   if (!in.U32(n) || !in.Array(xyz, 3 * size_t(n))) return Report(in.error());
//
// Sources: VantreMemorySource (a byte range) here; the kernel adds one over
// IVantreStream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/base/types.h"

// Where record bytes come from. A source that buffers keeps the bytes it
// holds ready in [ready_, readyEnd_): the reader takes them from there
// without a call and advances ready_ itself, and asks ReadSome only when
// too few are ready. Either way ready_ always marks what was consumed.
class VantreRecordSource {
 public:
  virtual ~VantreRecordSource() = default;
  // Copies up to n bytes to dst; returns how many (0 at the end).
  virtual size_t ReadSome(void* dst, size_t n) = 0;
  // The bytes still to come, ready ones included; kUnknownLength when the
  // source cannot tell. It may cost a call to the operating system.
  static constexpr uint64_t kUnknownLength = UINT64_MAX;
  virtual uint64_t BytesLeft() { return kUnknownLength; }

 protected:
  friend class VantreRecordReader;
  size_t Ready() const { return static_cast<size_t>(readyEnd_ - ready_); }
  // Delivers up to n ready bytes.
  size_t TakeReady(void* dst, size_t n);

  const uint8_t* ready_ = nullptr;
  const uint8_t* readyEnd_ = nullptr;
};

// A byte range. The cursor() after reading tells how far it was consumed.
class VantreMemorySource : public VantreRecordSource {
 public:
  VantreMemorySource(const uint8_t* data, size_t size) {
    ready_ = data;
    readyEnd_ = data + size;
  }
  size_t ReadSome(void* dst, size_t n) override { return TakeReady(dst, n); }
  uint64_t BytesLeft() override { return Ready(); }
  const uint8_t* cursor() const { return ready_; }
  size_t remaining() const { return Ready(); }
};

class VantreRecordReader {
 public:
  explicit VantreRecordReader(VantreRecordSource& source) : source_(source) {}

  bool Read(void* dst, size_t n) {
    if (!failed_ && source_.Ready() >= n) {
      std::memcpy(dst, source_.ready_, n);
      source_.ready_ += n;
      offset_ += n;
      return true;
    }
    return ReadSlow(dst, n);
  }
  // The next n bytes in place when the source holds them ready (they count
  // as read), else nullptr and nothing is read.
  const uint8_t* Take(size_t n) {
    if (failed_ || source_.Ready() < n) return nullptr;
    const uint8_t* p = source_.ready_;
    source_.ready_ += n;
    offset_ += n;
    return p;
  }
  bool Skip(size_t n);
  bool U8(uint8_t& v) { return Read(&v, 1); }
  bool U16(uint16_t& v) { return Scalar(v); }
  bool U32(uint32_t& v) { return Scalar(v); }
  bool I32(int32_t& v) { return Scalar(v); }
  bool F32(float& v) { return Scalar(v); }
  bool F64(double& v) { return Scalar(v); }
  bool Guid(GUID& g);

  // Appends count trivially-copyable values (little-endian layout as in
  // memory), growing the vector chunk by chunk as the bytes arrive.
  template <typename T>
  bool Array(std::vector<T>& out, size_t count);

  // Marks the read as failed (the first message is kept).
  bool Fail(const std::string& why);
  bool failed() const { return failed_; }
  const std::string& error() const { return error_; }
  // Bytes delivered so far.
  uint64_t offset() const { return offset_; }

 private:
  bool ReadSlow(void* dst, size_t n);
  template <typename T>
  bool Scalar(T& v) {
    return Read(&v, sizeof v);
  }

  VantreRecordSource& source_;
  uint64_t offset_ = 0;
  bool failed_ = false;
  std::string error_;
};

template <typename T>
bool VantreRecordReader::Array(std::vector<T>& out, size_t count) {
  static_assert(std::is_trivially_copyable_v<T>);
  // Chunks start small and double, so a count the data cannot back costs
  // little before the short read shows, and a long array few reads.
  constexpr size_t kLargestChunk = (size_t{1} << 20) / sizeof(T) + 1;
  size_t chunk = (size_t{64} << 10) / sizeof(T) + 1;
  if (count <= source_.Ready() / sizeof(T)) {
    chunk = count;  // all there already
  } else if (count > chunk && !failed_) {
    // A long array the data is known to hold gets its room at once, so the
    // vector is not copied as it grows; one the data cannot hold, or from a
    // source that cannot tell, still grows chunk by chunk to the short read.
    const uint64_t left = source_.BytesLeft();
    if (left != VantreRecordSource::kUnknownLength && count <= left / sizeof(T)) out.reserve(out.size() + count);
  }
  while (count > 0 && !failed_) {
    const size_t n = count < chunk ? count : chunk;
    chunk = chunk < kLargestChunk / 2 ? 2 * chunk : kLargestChunk;
    const size_t at = out.size();
    out.resize(at + n);
    if (!Read(out.data() + at, n * sizeof(T))) {
      out.resize(at);
      return false;
    }
    count -= n;
  }
  return !failed_;
}
