// IKSReaderOlePrivate: what the main program's reader control asks of the
// Office OLE object that hosts it, beside IKSReaderOle. The document members
// pass the call on to the hosted viewer's member of the same name
// (IKSReader) and give its answer; without a viewer they answer
// OLE_E_NOTRUNNING.
//
//   ks::ComPtr<IKSReaderOlePrivate> host;
//   object->QueryInterface(ks::IidOf<IKSReaderOlePrivate>(), host.PutVoid());
//   VARIANT_BOOL moved = VARIANT_FALSE;
//   host->NextDocument(&moved);
#pragma once

#include "app/iks_reader.h"
#include "app/iks_reader_workspace.h"
#include "platform/base/types.h"
#include "platform/com/persist_file.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"

struct IKSReaderOlePrivate : IUnknown {
  // No effect; reading succeeds without giving a value.
  virtual HRESULT STDMETHODCALLTYPE get_ShowToolbars(VARIANT_BOOL* show) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ShowToolbars(VARIANT_BOOL show) = 0;
  virtual HRESULT STDMETHODCALLTYPE FirstDocument(VARIANT_BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE LastDocument(VARIANT_BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE NextDocument(VARIANT_BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE PrevDocument(VARIANT_BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE GotoDocument(VARIANT document, VARIANT_BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDocument(VARIANT document, IKSReaderDocument** found) = 0;
  // E_INVALIDARG for an unwritable result pointer.
  virtual HRESULT STDMETHODCALLTYPE get_ActiveDocument(IKSReaderDocument** document) = 0;
  // The container's name: always empty.
  virtual HRESULT STDMETHODCALLTYPE GetContainerName(BSTR* name) = 0;

 protected:
  ~IKSReaderOlePrivate() = default;
};
KS_DECLARE_IID(IKSReaderOlePrivate, "{8E3052E6-AF0F-4850-92F5-8B683EB0FDB3}");
