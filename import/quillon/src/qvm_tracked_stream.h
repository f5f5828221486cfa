// QVMTrackedStream: an IVantreStream that forwards to another one and keeps
// the byte position, so that the importer can name the offset of a damaged
// record and can tell whether a reader it handed the stream to consumed
// anything. The kernel's readers are given this stream, so their reads and
// moves are counted too.
//
//   ks::ComPtr<QVMTrackedStream> s = ks::MakeComObject<QVMTrackedStream>(kernelStream);
//   s->ReadStream(&tag, 1, &got);   // s->position() == 1
#pragma once

#include <cstdint>

#include "kernel/ivantre_stream.h"
#include "platform/com/comobject.h"

class QVMTrackedStream : public ks::ComObject<QVMTrackedStream, IVantreStream, IVantreStreamLength> {
 public:
  explicit QVMTrackedStream(ks::ComPtr<IVantreStream> inner) : inner_(std::move(inner)) {}

  HRESULT STDMETHODCALLTYPE ReadStream(unsigned char* streamBuffer, ULONG bytesToRead, ULONG* bytesRead) override;
  HRESULT STDMETHODCALLTYPE Close() override;
  HRESULT STDMETHODCALLTYPE SetStreamPointer(int64_t distanceToMove, Vantre_StreamFlag method) override;
  // The inner stream's figure; E_FAIL when it does not tell.
  HRESULT STDMETHODCALLTYPE GetBytesLeft(uint64_t* bytesLeft) override;

  // The stream is read through its interface only: no type information.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                                          DISPID* rgDispId) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                                   VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

  // Bytes from the start of the stream; valid while positionKnown() (a
  // move from the end loses it, as the length is not known here).
  uint64_t position() const { return position_; }
  bool positionKnown() const { return positionKnown_; }

 private:
  ks::ComPtr<IVantreStream> inner_;
  uint64_t position_ = 0;
  bool positionKnown_ = true;
};
