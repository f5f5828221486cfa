// IKS_TaskProgress: where a long task of the framework reports how far it
// has come. A view-object descriptor hands its download's progress to it;
// the multi-document component's progress dialog implements it.
//
//   descriptor->SetProgressSink(dialog);      // an IKS_TaskProgress
//   descriptor->GetLocalFile();               // Progress(0.25f), Progress(0.5f) ... while it downloads
#pragma once

#include "platform/com/unknown.h"

struct IKS_TaskProgress : IUnknown {
  // The fraction done, 0.0 to 1.0.
  virtual HRESULT STDMETHODCALLTYPE Progress(float perc) = 0;

 protected:
  ~IKS_TaskProgress() = default;
};
KS_DECLARE_IID(IKS_TaskProgress, "{04401662-BFC7-4721-95CF-E1502DE78EE7}");
