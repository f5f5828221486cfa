/*
 * Serves small reads from a block fetched ahead, so the stream's own position can run ahead of
 * what the caller has consumed. Finish seeks back over the unread rest and so belongs after the
 * last read.
 */
#include "kernel/src/vantre_stream_source.h"

#include <algorithm>
#include <cstring>

size_t VantreStreamSource::ReadSome(void* dst, size_t n) {
  auto* out = static_cast<uint8_t*>(dst);
  if (pos_ == end_) {
    // A request as large as a block goes straight to the caller.
    if (n >= nextBlock_) return ReadStream(out, n);
    block_.resize(nextBlock_);
    pos_ = 0;
    end_ = ReadStream(block_.data(), nextBlock_);
    nextBlock_ = std::min(nextBlock_ * 2, kLargestBlock);
  }
  const size_t got = std::min(n, end_ - pos_);
  if (got) std::memcpy(out, block_.data() + pos_, got);
  pos_ += got;
  return got;
}

void VantreStreamSource::Finish() {
  if (stream_ && end_ > pos_) stream_->SetStreamPointer(-static_cast<int64_t>(end_ - pos_), VantreStreamMoveCurrent);
  pos_ = end_ = 0;
}

size_t VantreStreamSource::ReadStream(uint8_t* dst, size_t n) {
  if (!stream_) return 0;
  const ULONG want = static_cast<ULONG>(std::min<size_t>(n, kLargestBlock));
  ULONG got = 0;
  stream_->ReadStream(dst, want, &got);
  // Cutting the count to the request keeps end_ inside the block.
  return std::min<size_t>(got, want);
}
