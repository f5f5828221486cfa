/*
 * Serves record bytes out of a block read ahead from the stream. A large request with nothing
 * ready goes past the block. Ready bytes lie just before the stream's position, so Finish gives
 * them back with one relative move.
 */
#include "kernel/src/records/vantre_stream_source.h"

#include <algorithm>
#include <cstring>

VantreStreamSource::VantreStreamSource(IVantreStream* stream) : stream_(stream) {
  void* length = nullptr;
  if (stream_ && SUCCEEDED(stream_->QueryInterface(ks::IidOf<IVantreStreamLength>(), &length)) && length) {
    length_ = static_cast<IVantreStreamLength*>(length);
    length_->Release();  // the stream, which the caller keeps, holds it
  }
}

uint64_t VantreStreamSource::BytesLeft() {
  uint64_t left = 0;
  if (!length_ || FAILED(length_->GetBytesLeft(&left))) return kUnknownLength;
  return Ready() + left;
}

size_t VantreStreamSource::ReadSome(void* dst, size_t n) {
  auto* out = static_cast<uint8_t*>(dst);
  if (Ready() == 0) {
    // A request as large as a block, or a large one, goes straight to the caller.
    if (n >= std::min(nextBlock_, kDirectRead)) return ReadStream(out, n);
    block_.resize(nextBlock_);
    const size_t got = ReadStream(block_.data(), nextBlock_);
    ready_ = block_.data();
    readyEnd_ = ready_ + got;
    // Blocks grow 512, 1024, 2048 and so on up to 1 MiB.
    nextBlock_ = std::min(nextBlock_ * 2, kLargestBlock);
  }
  return TakeReady(out, n);
}

void VantreStreamSource::Finish() {
  // With 512 bytes read and 100 taken, the stream moves back by 412.
  if (stream_ && Ready() > 0) stream_->SetStreamPointer(-static_cast<int64_t>(Ready()), VantreStreamMoveCurrent);
  ready_ = readyEnd_ = nullptr;
}

size_t VantreStreamSource::ReadStream(uint8_t* dst, size_t n) {
  if (!stream_) return 0;
  // The cap keeps the count within a ULONG; a larger request comes back short.
  const ULONG want = static_cast<ULONG>(std::min<size_t>(n, kLargestBlock));
  ULONG got = 0;
  stream_->ReadStream(dst, want, &got);
  return std::min<size_t>(got, want);
}
