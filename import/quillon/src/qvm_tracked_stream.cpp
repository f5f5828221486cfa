#include "import/quillon/src/qvm_tracked_stream.h"

HRESULT QVMTrackedStream::ReadStream(unsigned char* streamBuffer, ULONG bytesToRead, ULONG* bytesRead) {
  ULONG got = 0;
  const HRESULT hr = inner_->ReadStream(streamBuffer, bytesToRead, &got);
  if (SUCCEEDED(hr)) position_ += got;
  if (bytesRead) *bytesRead = got;
  return hr;
}

HRESULT QVMTrackedStream::Close() { return inner_->Close(); }

HRESULT QVMTrackedStream::GetBytesLeft(uint64_t* bytesLeft) {
  if (!bytesLeft) return E_POINTER;
  *bytesLeft = 0;
  ks::ComPtr<IVantreStreamLength> length;
  if (FAILED(inner_->QueryInterface(ks::IidOf<IVantreStreamLength>(), length.PutVoid())) || !length) return E_FAIL;
  return length->GetBytesLeft(bytesLeft);
}

HRESULT QVMTrackedStream::SetStreamPointer(int64_t distanceToMove, Vantre_StreamFlag method) {
  const HRESULT hr = inner_->SetStreamPointer(distanceToMove, method);
  if (FAILED(hr)) return hr;
  if (method == VantreStreamMoveBegin) {
    position_ = distanceToMove < 0 ? 0 : static_cast<uint64_t>(distanceToMove);
    positionKnown_ = true;
  } else if (method == VantreStreamMoveCurrent) {
    const int64_t to = static_cast<int64_t>(position_) + distanceToMove;
    position_ = to < 0 ? 0 : static_cast<uint64_t>(to);
  } else {
    positionKnown_ = false;
  }
  return hr;
}

HRESULT QVMTrackedStream::GetTypeInfoCount(UINT* pctinfo) {
  if (!pctinfo) return E_INVALIDARG;
  *pctinfo = 0;
  return S_OK;
}

HRESULT QVMTrackedStream::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) {
  if (ppTInfo) *ppTInfo = nullptr;
  return E_NOTIMPL;
}

HRESULT QVMTrackedStream::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }

HRESULT QVMTrackedStream::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
  return E_NOTIMPL;
}
