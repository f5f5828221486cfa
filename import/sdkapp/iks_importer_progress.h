// IKS_ImporterProgress: a progress popup an SDK importer creates for itself
// ("KS_ImporterSDK.KS_ImporterProgress"): one line of text and a bar. The
// window lives as long as the object and starts hidden; QuietMode 0 shows
// it. PercentComplete is a fraction (clamped to 0..1), the bar shows
// floor(fraction x 100).
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/guid.h"

struct IKS_ImporterProgress : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_PercentComplete(float* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_PercentComplete(float value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Caption(BSTR* caption) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Caption(BSTR caption) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_QuietMode(LONG* quiet) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_QuietMode(LONG quiet) = 0;

 protected:
  ~IKS_ImporterProgress() = default;
};
KS_DECLARE_IID(IKS_ImporterProgress, "{ECABDCB6-A236-4656-ABC6-8C0F48A632CE}");
KS_DISPATCH_TABLE(IKS_ImporterProgress,
                  ks::DispPropGet<&IKS_ImporterProgress::get_PercentComplete>(u"PercentComplete", 1),
                  ks::DispPropPut<&IKS_ImporterProgress::put_PercentComplete>(u"PercentComplete", 1),
                  ks::DispPropGet<&IKS_ImporterProgress::get_Caption>(u"Caption", 2),
                  ks::DispPropPut<&IKS_ImporterProgress::put_Caption>(u"Caption", 2),
                  ks::DispPropGet<&IKS_ImporterProgress::get_QuietMode>(u"QuietMode", 3),
                  ks::DispPropPut<&IKS_ImporterProgress::put_QuietMode>(u"QuietMode", 3))
