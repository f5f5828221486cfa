// VantreStream: the kernel's IVantreStream object, a read-only byte stream
// over an open file or over a stream of a structured storage. The scene
// hands one out from OpenVantreStream / OpenVantreStreamFromStorage; the
// native importer and the kernel's record readers then read one file
// through it together.
//
//   ks::ComPtr<VantreStream> s = VantreStream::OpenFile(u"/data/model.qvm");
//   if (!s) ...                                   // no such file
//   unsigned char tag;  ULONG got;
//   s->ReadStream(&tag, 1, &got);
//
// Reads go through an internal buffer, so the many small reads of a record
// reader cost a copy each, not a system call; the position the caller sees
// (reads, SetStreamPointer) is always exact. Close drops the source and
// leaves an object that reads nothing. Apartment-threaded: no lock.
#pragma once

#include <cstdint>
#include <memory>

#include "kernel/ivantre_stream.h"
#include "kernel/vantre_ids.h"
#include "platform/com/comobject.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/guid.h"
#include "platform/com/storage.h"


class VantreStream
    : public ks::ComObject<VantreStream, ks::Dual<IVantreStream, VantreStream>, IVantreStreamLength> {
 public:
  VantreStream() = default;
  ~VantreStream() override;

  // A stream over the existing file (opened for shared reading), or null
  // when it cannot be opened.
  static ks::ComPtr<VantreStream> OpenFile(ks::wstring_view path);
  // A stream over a storage stream; holds one reference on it.
  static ks::ComPtr<VantreStream> OverStream(IStream* stream);

  HRESULT STDMETHODCALLTYPE ReadStream(unsigned char* streamBuffer, ULONG bytesToRead, ULONG* bytesRead) override;
  HRESULT STDMETHODCALLTYPE Close() override;
  // A move to before the start (or one the source refuses) leaves the
  // position where it was.
  HRESULT STDMETHODCALLTYPE SetStreamPointer(int64_t distanceToMove, Vantre_StreamFlag method) override;
  // SetStreamPointer for late binding, which passes the method as a number.
  HRESULT STDMETHODCALLTYPE SetStreamPointerByCode(int64_t distanceToMove, int method);
  // The source's length less the caller's position.
  HRESULT STDMETHODCALLTYPE GetBytesLeft(uint64_t* bytesLeft) override;

 private:
  static constexpr size_t kBufferSize = size_t{64} << 10;
  static constexpr size_t kFirstFill = size_t{4} << 10;

  // Reads from the source itself, looping over short reads until n bytes
  // came or the source has no more; returns the bytes read.
  size_t ReadSource(uint8_t* dst, size_t n);
  // SetStreamPointer for any method code: late-bound callers pass numbers
  // the enumeration does not name, so the code stays an int throughout.
  HRESULT Move(int64_t distanceToMove, int method);
  // Moves the source's position; false when the source refuses.
  bool SeekSource(int64_t distance, int method);
  size_t Buffered() const { return bufferEnd_ - bufferPos_; }
  void DropBuffer() { bufferPos_ = bufferEnd_ = 0; }

  HANDLE file_ = nullptr;
  ks::ComPtr<IStream> stream_;
  // Bytes read from the source ahead of the caller: [bufferPos_, bufferEnd_)
  // are still to be delivered; the source sits at bufferEnd_.
  // Refills start at kFirstFill and double up to kBufferSize, so a short
  // stream costs a small buffer and a long one few reads of the source.
  std::unique_ptr<uint8_t[]> buffer_;
  size_t bufferSize_ = 0;
  size_t nextFill_ = kFirstFill;
  size_t bufferPos_ = 0;
  size_t bufferEnd_ = 0;
};

// Late binding reaches Close and SetStreamPointer; ReadStream fills a raw
// buffer and is early-bound only.
const ks::DispatchTable& KsDispatchTableOf(VantreStream*);
