// Buffered writing of native records.
#include "kernel/mesh/vantre_record_writer.h"

#include <cstring>

#include "platform/base/file.h"

VantreRecordWriter::VantreRecordWriter() = default;

VantreRecordWriter::VantreRecordWriter(HANDLE file) : file_(file) { buffer_.reserve(kBlock); }

// The result is dropped here; a caller that must know about a failed write calls Flush beforehand.
VantreRecordWriter::~VantreRecordWriter() { Flush(); }

void VantreRecordWriter::Bytes(const void* data, size_t n) {
  const auto* p = static_cast<const uint8_t*>(data);
  // Without a file the buffer simply grows and holds the whole output. With one, buffered bytes
  // are flushed first so that the order is kept.
  if (file_ != nullptr && buffer_.size() + n > kBlock) {
    Flush();
    if (n >= kBlock) {  // a large block goes straight to the file
      while (n > 0 && ok_) {
        // WriteFile takes a 32-bit length, so larger blocks go out in steps of 1 GiB.
        const DWORD step = n < (DWORD{1} << 30) ? static_cast<DWORD>(n) : (DWORD{1} << 30);
        DWORD done = 0;
        ok_ = WriteFile(file_, p, step, &done, nullptr) && done == step;
        p += step;
        n -= step;
      }
      return;
    }
  }
  buffer_.insert(buffer_.end(), p, p + n);
}

void VantreRecordWriter::Guid(const GUID& g) {
  U32(g.Data1);
  U16(g.Data2);
  U16(g.Data3);
  Bytes(g.Data4, 8);
}

bool VantreRecordWriter::Flush() {
  if (file_ == nullptr || buffer_.empty()) return ok_;
  if (ok_) {
    DWORD done = 0;
    ok_ = WriteFile(file_, buffer_.data(), static_cast<DWORD>(buffer_.size()), &done, nullptr) &&
          done == buffer_.size();
  }
  // Cleared even after a failure; ok_ stays false and later output is discarded.
  buffer_.clear();
  return ok_;
}
