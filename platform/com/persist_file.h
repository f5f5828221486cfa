// IPersistFile: an object pointed at a file by name, or copying what it
// holds into a file (the Office OLE objects' documents).
//
//   ks::ComPtr<IPersistFile> file;
//   object->QueryInterface(ks::IidOf<IPersistFile>(), file.PutVoid());
//   file->Load(u"/data/part.3D", STGM_READ);
//   LPOLESTR current = nullptr;
//   file->GetCurFile(&current);   // CoTaskMemAlloc'ed: the caller frees it
#pragma once

#include "platform/base/types.h"
#include "platform/com/persist.h"

// The object has no running instance to answer (an OLE object without its viewer).
#define OLE_E_NOTRUNNING static_cast<HRESULT>(0x80040005L)

struct IPersistFile : IPersist {
  virtual HRESULT STDMETHODCALLTYPE IsDirty() = 0;
  virtual HRESULT STDMETHODCALLTYPE Load(LPCOLESTR fileName, DWORD mode) = 0;
  virtual HRESULT STDMETHODCALLTYPE Save(LPCOLESTR fileName, BOOL remember) = 0;
  virtual HRESULT STDMETHODCALLTYPE SaveCompleted(LPCOLESTR fileName) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCurFile(LPOLESTR* fileName) = 0;

 protected:
  ~IPersistFile() = default;
};
KS_DECLARE_IID(IPersistFile, "{0000010B-0000-0000-C000-000000000046}");
