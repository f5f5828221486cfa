// The thread's error object and the standard error-object class.
#include "platform/com/errorinfo.h"

#include <new>
#include <utility>

#include "platform/com/comptr.h"
#include "platform/com/refcounted.h"
#include "platform/com/src/thread_error.h"

namespace {

class ErrorObject final : public ks::RefCounted<IErrorInfo, ICreateErrorInfo> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown || riid == ks::IidOf<IErrorInfo>())
      *ppv = static_cast<IErrorInfo*>(this);
    else if (riid == ks::IidOf<ICreateErrorInfo>())
      *ppv = static_cast<ICreateErrorInfo*>(this);
    else
      return *ppv = nullptr, E_NOINTERFACE;
    AddRef();
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetGUID(GUID* g) override { return g ? (*g = guid_, S_OK) : E_INVALIDARG; }
  HRESULT STDMETHODCALLTYPE GetSource(BSTR* out) override { return Give(source_, out); }
  HRESULT STDMETHODCALLTYPE GetDescription(BSTR* out) override { return Give(description_, out); }
  HRESULT STDMETHODCALLTYPE GetHelpFile(BSTR* out) override { return Give(helpFile_, out); }
  HRESULT STDMETHODCALLTYPE GetHelpContext(DWORD* c) override { return c ? (*c = helpContext_, S_OK) : E_INVALIDARG; }

  HRESULT STDMETHODCALLTYPE SetGUID(REFGUID g) override { return guid_ = g, S_OK; }
  HRESULT STDMETHODCALLTYPE SetSource(LPOLESTR s) override { return source_ = ks::Bstr(s), S_OK; }
  HRESULT STDMETHODCALLTYPE SetDescription(LPOLESTR s) override { return description_ = ks::Bstr(s), S_OK; }
  HRESULT STDMETHODCALLTYPE SetHelpFile(LPOLESTR s) override { return helpFile_ = ks::Bstr(s), S_OK; }
  HRESULT STDMETHODCALLTYPE SetHelpContext(DWORD c) override { return helpContext_ = c, S_OK; }

 private:
  ~ErrorObject() = default;
  static HRESULT Give(const ks::Bstr& text, BSTR* out) {
    if (!out) return E_INVALIDARG;
    *out = text.Copy();
    return S_OK;
  }

  GUID guid_{};
  ks::Bstr source_, description_, helpFile_;
  DWORD helpContext_ = 0;
};

// The thread's error object, one reference held while set. Late binding
// clears it before every member it calls, so it is read with the
// initial-exec model, a plain offset from the thread pointer: the runtime is
// loaded with the programs that use it, and a pointer fits the room the
// loader keeps for a library opened later.
constinit thread_local IErrorInfo* tThreadError __attribute__((tls_model("initial-exec"))) = nullptr;

// Releases the thread's error object when the thread ends; registered by
// the first one the thread sets.
struct ThreadErrorRelease {
  ~ThreadErrorRelease() {
    if (IErrorInfo* error = std::exchange(tThreadError, nullptr)) error->Release();
  }
};

void ReleaseAtThreadExit() { [[maybe_unused]] static thread_local ThreadErrorRelease release; }

}  // namespace

namespace ks::detail {

void ClearThreadErrorInfo() {
  if (IErrorInfo* error = std::exchange(tThreadError, nullptr)) [[unlikely]]
    error->Release();
}

}  // namespace ks::detail

extern "C" {

HRESULT SetErrorInfo(ULONG, IErrorInfo* perrinfo) {
  if (perrinfo) {
    ReleaseAtThreadExit();
    perrinfo->AddRef();
  }
  if (IErrorInfo* old = std::exchange(tThreadError, perrinfo)) old->Release();
  return S_OK;
}

HRESULT GetErrorInfo(ULONG, IErrorInfo** pperrinfo) {
  if (!pperrinfo) return E_INVALIDARG;
  *pperrinfo = std::exchange(tThreadError, nullptr);
  return *pperrinfo ? S_OK : S_FALSE;
}

HRESULT CreateErrorInfo(ICreateErrorInfo** pperrinfo) {
  if (!pperrinfo) return E_INVALIDARG;
  auto* obj = new (std::nothrow) ErrorObject();
  *pperrinfo = obj;
  return obj ? S_OK : E_OUTOFMEMORY;
}

}  // extern "C"

namespace ks {

HRESULT ReportError(HRESULT hr, const OLECHAR* source, const OLECHAR* description, REFGUID iid) {
  ICreateErrorInfo* create = nullptr;
  if (FAILED(CreateErrorInfo(&create))) return hr;
  ComPtr<ICreateErrorInfo> holder;
  holder.Attach(create);
  create->SetGUID(iid);
  create->SetSource(const_cast<LPOLESTR>(source));
  create->SetDescription(const_cast<LPOLESTR>(description));
  SetErrorInfo(0, holder.As<IErrorInfo>().Get());
  return hr;
}

}  // namespace ks
