// The download's status callback: each progress report becomes a
// percentage the window hears synchronously (a WM_NOTIFY whose header
// carries the dialog, the percentage as its identifier and the code
// kProgressNotification), and a signalled cancel event stops the download.
//
//   CBSCallbackImpl callback(dialog, cancelEvent, &gate);   // on the worker's stack
//   URLDownloadToFileW(nullptr, source, destination, 0, &callback);
//
// It lives on the worker's stack: the reference count starts at 1 and is
// only counted, never used to free it.
#pragma once

#include "platform/base/file.h"
#include "platform/net/bind_status_callback.h"
#include "platform/ui/window_types.h"

namespace fetchling {

class QuestionGate;

inline constexpr UINT kProgressNotification = 1026;

// progress * 100 / total, rounded down, in 64 bits; 0 while the total is 0.
UINT PercentOf(ULONG progress, ULONG total);

class CBSCallbackImpl final : public IBindStatusCallback {
 public:
  CBSCallbackImpl(HWND dialog, HANDLE cancel, QuestionGate* gate) : dialog_(dialog), cancel_(cancel), gate_(gate) {}
  CBSCallbackImpl(const CBSCallbackImpl&) = delete;
  CBSCallbackImpl& operator=(const CBSCallbackImpl&) = delete;
  ~CBSCallbackImpl() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override { return --references_; }

  HRESULT STDMETHODCALLTYPE OnStartBinding(DWORD, IBinding*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetPriority(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnLowResource(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnProgress(ULONG progress, ULONG progressMax, ULONG statusCode,
                                       const WCHAR* statusText) override;
  HRESULT STDMETHODCALLTYPE OnStopBinding(HRESULT, const WCHAR*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetBindInfo(DWORD*, BINDINFO*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnDataAvailable(DWORD, DWORD, FORMATETC*, STGMEDIUM*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnObjectAvailable(REFIID, IUnknown*) override { return S_OK; }

 private:
  void Notify(UINT percent) const;

  ULONG references_ = 1;
  HWND dialog_;
  HANDLE cancel_;
  QuestionGate* gate_;
};

}  // namespace fetchling
