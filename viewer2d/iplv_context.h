// IPlvContext: where a 2D document came from (a URL, a local drive, a LAN
// share or a structured storage) and how the names of the files it refers
// to become full paths. The control makes one per opened document
// (PlvContext, CLSID_PlvContext) and hands it to the readers of pages,
// drawings, layers and markups.
//
//   ks::Bstr full;
//   ctx->CreateFullPath(ks::Bstr(u"sheet.jpg"), full.Put());   // next to the document
//   IStorage* storage = nullptr;
//   ctx->GetStorageContext(&storage);   // a storage document: read the name as a stream
//
// Every member answers S_OK.
#pragma once

#include "platform/com/guid.h"
#include "platform/com/storage.h"
#include "platform/com/unknown.h"

struct IPlvContext : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetURLContext() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetLocalContext() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetLANContext() = 0;
  // Kept in memory only; the password is never written anywhere.
  virtual HRESULT STDMETHODCALLTYPE SetService(BSTR hostName, BSTR userName, BSTR password) = 0;
  // Keeps the directory part of the path (drive, name and extension dropped).
  virtual HRESULT STDMETHODCALLTYPE SetBasePath(BSTR path) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetDrive(BSTR drvLetter) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetHostName(BSTR hostName) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateFullPath(BSTR inputFileName, BSTR* fullPath) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetStorageContext(IStorage* storage) = 0;
  // The storage (counted) of a storage document; null otherwise.
  virtual HRESULT STDMETHODCALLTYPE GetStorageContext(IStorage** storage) = 0;

 protected:
  ~IPlvContext() = default;
};
KS_DECLARE_IID(IPlvContext, "{2B15899F-26BA-4E70-87AA-9034325EC819}");
