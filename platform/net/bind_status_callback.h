// The status callback a caller hands to a URL download, in the urlmon
// shape: the transfer reports its progress through OnProgress on the
// calling thread, and an answer of E_ABORT stops it.
//
//   struct Counter : ks::ProgressCallback<> { ... OnProgress(now, total, status, url) { ...; return S_OK; } };
//   URLDownloadToCacheFileW(nullptr, url, local, MAX_PATH, 0, &counter);
//
// The download calls only OnProgress; the other members are here for the
// slot order callers implement. A caller that only follows the progress
// derives from ks::ProgressCallback<> and writes OnProgress (and, unless a
// base gives them, the IUnknown members).
#pragma once

#include "platform/com/unknown.h"

struct IBinding;
struct FORMATETC;
struct STGMEDIUM;
struct BINDINFO;

// OnProgress status codes.
enum : ULONG {
  BINDSTATUS_FINDINGRESOURCE = 1,
  BINDSTATUS_CONNECTING = 2,
  BINDSTATUS_REDIRECTING = 3,
  BINDSTATUS_BEGINDOWNLOADDATA = 4,
  BINDSTATUS_DOWNLOADINGDATA = 5,
  BINDSTATUS_ENDDOWNLOADDATA = 6,
};

struct IBindStatusCallback : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE OnStartBinding(DWORD reserved, IBinding* binding) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPriority(LONG* priority) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnLowResource(DWORD reserved) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnProgress(ULONG progress, ULONG progressMax, ULONG statusCode,
                                               const WCHAR* statusText) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnStopBinding(HRESULT result, const WCHAR* error) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetBindInfo(DWORD* bindFlags, BINDINFO* bindInfo) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnDataAvailable(DWORD flags, DWORD size, FORMATETC* format, STGMEDIUM* medium) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnObjectAvailable(REFIID riid, IUnknown* object) = 0;

 protected:
  ~IBindStatusCallback() = default;
};
KS_DECLARE_IID(IBindStatusCallback, "{79EAC9C1-BAF9-11CE-8C82-00AA004BA90B}");

namespace ks {

// The members a progress-only callback answers: the download never sends
// them, and S_OK is the callback's "go on" should any caller do so. `Base`
// is IBindStatusCallback or a class deriving from it (a test fake).
template <class Base = IBindStatusCallback>
class ProgressCallback : public Base {
 public:
  HRESULT STDMETHODCALLTYPE OnStartBinding(DWORD, IBinding*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetPriority(LONG*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnLowResource(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnStopBinding(HRESULT, const WCHAR*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetBindInfo(DWORD*, BINDINFO*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnDataAvailable(DWORD, DWORD, FORMATETC*, STGMEDIUM*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnObjectAvailable(REFIID, IUnknown*) override { return S_OK; }
};

}  // namespace ks
