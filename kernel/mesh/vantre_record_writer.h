// VantreRecordWriter: buffered little-endian writing of native records, to
// a byte vector or to an open file. Writes gather in a buffer and go to the
// file in large blocks; a failed file write sticks and Flush reports it, so a
// writer learns of a full disk once, at the end.
//
//   VantreRecordWriter out(fileHandle);
//   out.U8(13);
//   out.U32(count);
//   out.Bytes(xyz.data(), xyz.size() * sizeof(float));
//   if (!out.Flush()) ...          // something was not written
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/types.h"

class VantreRecordWriter {
 public:
  // Collects everything in memory; see buffer().
  VantreRecordWriter();
  // Writes to the file (not owned, not closed).
  explicit VantreRecordWriter(HANDLE file);
  ~VantreRecordWriter();
  VantreRecordWriter(const VantreRecordWriter&) = delete;
  VantreRecordWriter& operator=(const VantreRecordWriter&) = delete;

  void Bytes(const void* data, size_t n);
  void U8(uint8_t v) { Bytes(&v, 1); }
  void U16(uint16_t v) { Bytes(&v, 2); }
  void U32(uint32_t v) { Bytes(&v, 4); }
  void I32(int32_t v) { Bytes(&v, 4); }
  void F32(float v) { Bytes(&v, 4); }
  void F64(double v) { Bytes(&v, 8); }
  void Guid(const GUID& g);

  // Marks the output as failed (Flush then answers false): a record that
  // could not be put together whole.
  void Fail() { ok_ = false; }
  // Sends the buffer to the file; false when any write so far failed.
  bool Flush();
  // The collected bytes (memory writer; for a file writer what is pending).
  const std::vector<uint8_t>& buffer() const { return buffer_; }

 private:
  static constexpr size_t kBlock = size_t{1} << 20;

  HANDLE file_ = nullptr;
  std::vector<uint8_t> buffer_;
  bool ok_ = true;
};
