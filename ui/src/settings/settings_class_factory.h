// The class object of "Orvane.UI.Settings": every creation in the process
// gets the one settings object (made once, under a lock); aggregation is
// refused.
#pragma once

#include "platform/com/comobject.h"

namespace ksui {

class SettingsClassFactory final : public ks::ComObject<SettingsClassFactory, IClassFactory> {
 public:
  static HRESULT GetClassObject(REFIID riid, void** ppv);

  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override;
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;
};

}  // namespace ksui
