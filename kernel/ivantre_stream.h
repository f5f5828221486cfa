// IVantreStream: a read-only byte stream over a file or over a stream of a
// structured storage, through which the native-format importer and the
// kernel's record readers read one QVM/QWD file together. Obtain one from
// ISceneGraph3::OpenVantreStream or OpenVantreStreamFromStorage.
//
//   ks::ComPtr<IVantreStream> s;
//   sg->OpenVantreStream(ks::Bstr(u"model.qvm"), VantreStreamRead, s.Put());
//   unsigned char tag = 0;  ULONG got = 0;
//   s->ReadStream(&tag, 1, &got);          // got == 0 at the end
//   s->SetStreamPointer(-1, VantreStreamMoveCurrent);
//
// Every member answers S_OK; a short read shows only in bytesRead.
#pragma once

#include "platform/com/dispatch.h"

// Of type int: a caller may pass any method, and a move by an unknown one
// has its own rule (VantreStream::Move).
enum Vantre_StreamFlag : int {
  VantreStreamRead = 1,
  VantreStreamMoveBegin = 2,
  VantreStreamMoveCurrent = 3,
  VantreStreamMoveEnd = 4,
};

struct IVantreStream : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE ReadStream(unsigned char* streamBuffer, ULONG bytesToRead, ULONG* bytesRead) = 0;
  virtual HRESULT STDMETHODCALLTYPE Close() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetStreamPointer(int64_t distanceToMove, Vantre_StreamFlag method) = 0;

 protected:
  ~IVantreStream() = default;
};
KS_DECLARE_IID(IVantreStream, "{3E5B2C71-9A4D-4F0B-8C6E-21D7A9F04B13}");
inline constexpr IID IID_IVantreStream = ks::IidOf<IVantreStream>();

// The suite's own streams also tell how many bytes lie between the position
// and the end, so that a reader can size an array from a count once the
// data is known to hold it. S_OK with the figure, or E_FAIL when the source
// cannot tell (the caller then reads as if nothing were known).
struct IVantreStreamLength : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetBytesLeft(uint64_t* bytesLeft) = 0;

 protected:
  ~IVantreStreamLength() = default;
};
KS_DECLARE_IID(IVantreStreamLength, "{9C4E7A12-5B3F-4D86-A1E0-6F2B8D93C457}");
