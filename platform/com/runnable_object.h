// IRunnableObject: how a container tells an embedded object to run, lock
// itself running and learn whether it is contained. Objects that are
// always running answer it with the class library's defaults
// (ks::AlwaysRunning).
#pragma once

#include "platform/base/types.h"
#include "platform/base/winerror.h"
#include "platform/com/guid.h"
#include "platform/com/unknown.h"

struct IBindCtx;

struct IRunnableObject : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetRunningClass(CLSID* lpClsid) = 0;
  virtual HRESULT STDMETHODCALLTYPE Run(IBindCtx* pbc) = 0;
  virtual BOOL STDMETHODCALLTYPE IsRunning() = 0;
  virtual HRESULT STDMETHODCALLTYPE LockRunning(BOOL fLock, BOOL fLastUnlockCloses) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetContainedObject(BOOL fContained) = 0;

 protected:
  ~IRunnableObject() = default;
};
KS_DECLARE_IID(IRunnableObject, "{00000126-0000-0000-C000-000000000046}");

namespace ks {

// An object that runs from its creation on: no running class of its own
// (E_UNEXPECTED, the class cleared), Run, locks and containment accepted,
// always running.
class AlwaysRunning : public IRunnableObject {
 public:
  // What ks::ComObject answers QueryInterface with for this base.
  using Interface = IRunnableObject;

  HRESULT STDMETHODCALLTYPE GetRunningClass(CLSID* lpClsid) override {
    if (lpClsid) *lpClsid = CLSID{};
    return E_UNEXPECTED;
  }
  HRESULT STDMETHODCALLTYPE Run(IBindCtx*) override { return S_OK; }
  BOOL STDMETHODCALLTYPE IsRunning() override { return TRUE; }
  HRESULT STDMETHODCALLTYPE LockRunning(BOOL, BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetContainedObject(BOOL) override { return S_OK; }

 protected:
  ~AlwaysRunning() = default;
};

}  // namespace ks
