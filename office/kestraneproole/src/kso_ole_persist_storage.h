// KSOleIPersistStorage<T>: IPersistStorage of an Office OLE object. The
// document goes byte for byte into the stream "ATELIER3D.1", the extent into
// "Kestrane Properties.1" (12 bytes: version 0x0710, then _cx and _cy in
// HIMETRIC, little-endian) and the preview into "Kestrane Preview.1" (the
// picture's own file bytes; empty without one). Load reads the document
// into an owned temporary copy, "~KSRS<n>.3D" in the private temporary
// folder; the viewer opens it when the object is activated.
//
// T is the concrete object: it derives from KSOOleBase and from this, and
// offers
//   void GetExtentHimetric(uint32_t& cx, uint32_t& cy) const;
//   void SetExtentHimetric(uint32_t cx, uint32_t cy);
//   void SetPropertiesClean();   // its IPersistStreamInit::IsDirty answers S_FALSE
//
// A document file gone behind the object's back fails Save with the file's
// error before any stream is touched: the container keeps what it had.
#pragma once

#include <cstdint>
#include <cstring>

#include "office/kestraneproole/src/kso_ole_base.h"
#include "office/kestraneproole/src/ole_file_copy.h"
#include "platform/com/com_guard.h"
#include "platform/com/persist.h"
#include "platform/ui/cursor_icon.h"

namespace proole {

inline constexpr const char16_t* kDocumentStream = u"ATELIER3D.1";
inline constexpr const char16_t* kPropertiesStream = u"Kestrane Properties.1";
inline constexpr const char16_t* kPreviewStream = u"Kestrane Preview.1";
inline constexpr uint32_t kPropertiesVersion = 0x0710;
inline constexpr DWORD kStreamCreateMode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
inline constexpr DWORD kStreamReadMode = STGM_READ | STGM_SHARE_EXCLUSIVE;

// The 12-byte property record and its reading (false: unreadable or a
// later version, the extent left as it was).
void WritePropertyRecord(IStream* stream, uint32_t cx, uint32_t cy);
bool ReadPropertyRecord(IStream* stream, uint32_t& cx, uint32_t& cy);
// The document file readable now (the Win32 error of opening it otherwise).
HRESULT CheckDocumentReadable(const ks::wstring& path);

// The wait cursor for a scope.
class WaitCursor {
 public:
  WaitCursor() : previous_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
  ~WaitCursor() { SetCursor(previous_); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  HCURSOR previous_;
};

template <class T>
class KSOleIPersistStorage : public IPersistStorage {
 public:
  enum State : int { kClean = 0, kModified = 1 };
  // What ks::ComObject answers QueryInterface with for this base.
  using Interface = IPersistStorage;

  HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override {
    if (!clsid) return E_POINTER;
    Holder().QueryClassID(clsid);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE IsDirty() override {
    return state_ == kModified || Holder().IsPreviewModified() ? S_OK : S_FALSE;
  }
  // A new object starts without a document.
  HRESULT STDMETHODCALLTYPE InitNew(IStorage*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Load(IStorage* storage) override {
    if (!storage) return E_INVALIDARG;
    WaitCursor wait;
    return ks::Guarded([&] { return LoadFrom(storage); });
  }
  HRESULT STDMETHODCALLTYPE Save(IStorage* storage, BOOL) override {
    if (!storage) return E_INVALIDARG;
    WaitCursor wait;
    return ks::Guarded([&] { return SaveInto(storage); });
  }
  // The object keeps no storage between calls, so it has none to take back or give up.
  HRESULT STDMETHODCALLTYPE SaveCompleted(IStorage*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE HandsOffStorage() override { return S_OK; }

  void SetModified(State state) { state_ = state; }
  State StorageState() const { return state_; }

 private:
  T& Object() { return *static_cast<T*>(this); }
  KSOOleBase& Holder() { return static_cast<KSOOleBase&>(Object()); }

  HRESULT SaveInto(IStorage* storage) {
    KSOOleBase& holder = Holder();
    if (!holder.HasDocument()) return S_OK;
    const ks::wstring& path = holder.GetDocumentSource().GetSource();
    if (const HRESULT hr = CheckDocumentReadable(path); FAILED(hr)) return hr;
    ks::ComPtr<IStream> document;
    if (const HRESULT hr = storage->CreateStream(kDocumentStream, kStreamCreateMode, 0, 0, document.Put()); FAILED(hr))
      return hr;
    if (const HRESULT hr = CopyFileToStream(path.c_str(), document.Get()); FAILED(hr)) return hr;
    storage->DestroyElement(kPropertiesStream);
    ks::ComPtr<IStream> properties;
    if (const HRESULT hr = storage->CreateStream(kPropertiesStream, kStreamCreateMode, 0, 0, properties.Put());
        FAILED(hr))
      return hr;
    uint32_t cx = 0, cy = 0;
    Object().GetExtentHimetric(cx, cy);
    WritePropertyRecord(properties.Get(), cx, cy);
    storage->DestroyElement(kPreviewStream);
    ks::ComPtr<IStream> preview;
    if (const HRESULT hr = storage->CreateStream(kPreviewStream, kStreamCreateMode, 0, 0, preview.Put()); FAILED(hr))
      return hr;
    if (IPicture* picture = holder.GetPreviewPicture()) picture->SaveAsFile(preview.Get(), TRUE, nullptr);
    holder.SetPreviewModified(false);
    state_ = kClean;
    return S_OK;
  }

  HRESULT LoadFrom(IStorage* storage) {
    KSOOleBase& holder = Holder();
    ks::ComPtr<IStream> document;
    if (const HRESULT hr = storage->OpenStream(kDocumentStream, nullptr, kStreamReadMode, 0, document.Put());
        FAILED(hr))
      return hr;
    // Only a file made here for this load is written: no name that another
    // holds, whatever the candidate left in the buffer.
    WCHAR path[kTempPathUnits];
    if (!MakeUniqueTempPath(path, RandomTempName(u"~KSRS", u".3D").c_str()))
      return HRESULT_FROM_WIN32(path[0] ? ERROR_FILE_EXISTS : ERROR_PATH_NOT_FOUND);
    if (const HRESULT hr = CopyStreamToFile(document.Get(), path, true); FAILED(hr)) return hr;
    holder.SetDocumentFile(path, nullptr, true);
    ks::ComPtr<IStream> properties;
    if (SUCCEEDED(storage->OpenStream(kPropertiesStream, nullptr, kStreamReadMode, 0, properties.Put()))) {
      uint32_t cx = 0, cy = 0;
      if (ReadPropertyRecord(properties.Get(), cx, cy)) {
        Object().SetExtentHimetric(cx, cy);
        Object().SetPropertiesClean();
      }
    }
    ks::ComPtr<IStream> previewStream;
    ks::ComPtr<IPicture> preview;
    if (SUCCEEDED(storage->OpenStream(kPreviewStream, nullptr, kStreamReadMode, 0, previewStream.Put())) &&
        SUCCEEDED(OleLoadPicture(previewStream.Get(), 0, FALSE, ks::IidOf<IPicture>(), preview.PutVoid()))) {
      holder.SetPreviewPicture(preview.Get(), true);
      holder.SetPreviewModified(false);
    }
    return S_OK;
  }

  State state_ = kClean;
};

}  // namespace proole
