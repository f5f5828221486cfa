// Checked reading of native records.
#include "kernel/mesh/vantre_record_reader.h"

size_t VantreRecordSource::TakeReady(void* dst, size_t n) {
  const size_t got = n < Ready() ? n : Ready();
  if (got > 0) std::memcpy(dst, ready_, got);
  ready_ += got;
  return got;
}

// Repeats ReadSome until n bytes have come, as one call may deliver fewer; zero ends the loop.
bool VantreRecordReader::ReadSlow(void* dst, size_t n) {
  if (failed_) return false;
  auto* out = static_cast<uint8_t*>(dst);
  size_t done = 0;
  while (done < n) {
    const size_t got = source_.ReadSome(out + done, n - done);
    if (got == 0) break;
    done += got;
  }
  // Counts a partial read too, so the message names where the data stopped: 5 of 8 bytes advance
  // the offset by 5 and report 3 missing.
  offset_ += done;
  if (done < n) {
    return Fail("the data ends at record byte " + std::to_string(offset_) + " inside a record that needs " +
                std::to_string(n - done) + " more bytes");
  }
  return true;
}

bool VantreRecordReader::Skip(size_t n) {
  uint8_t scratch[4096];
  while (n > 0) {
    const size_t step = n < sizeof scratch ? n : sizeof scratch;
    if (!Read(scratch, step)) return false;
    n -= step;
  }
  return true;
}

bool VantreRecordReader::Guid(GUID& g) {
  return U32(g.Data1) && U16(g.Data2) && U16(g.Data3) && Read(g.Data4, 8);
}

// Keeps the first reason, since later failures follow from it, and returns false so callers can
// pass it on.
bool VantreRecordReader::Fail(const std::string& why) {
  if (!failed_) error_ = why;
  failed_ = true;
  return false;
}
