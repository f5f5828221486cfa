#include "office/kestraneproole/src/kso_ole_plugin_holder.h"

#include "platform/com/activation.h"
#include "platform/com/com_guard.h"
#include "utility/vel_app_management.h"
#include "utility/vel_reg_key.h"

namespace proole {

HRESULT KSOlePluginHolder::DoVerb(LONG verb, IKSReaderOle* object, HWND parent, const RECT* position) {
  return ks::Guarded([&]() -> HRESULT {
    VelAppManagement apps;
    if (!apps.SelectApplication(kReaderApplication, HKEY_LOCAL_MACHINE, KEY_READ)) return S_FALSE;
    VelRegKey plugins(apps.ApplicationKey(), kPluginsKey, KEY_READ);
    if (!plugins.IsOpen()) return S_FALSE;
    HRESULT result = S_FALSE;
    WCHAR name[256];
    for (DWORD index = 0; plugins.EnumSubKey(index, name, 256); ++index) {
      result = CallPlugin(name, verb, object, parent, position);
      if (result == S_OK) break;
    }
    return result;
  });
}

HRESULT KSOlePluginHolder::CallPlugin(const WCHAR* progId, LONG verb, IKSReaderOle* object, HWND parent,
                                      const RECT* position) {
  return ks::Guarded([&]() -> HRESULT {
    CLSID clsid{};
    if (const HRESULT hr = CLSIDFromProgID(progId, &clsid); FAILED(hr)) return hr;
    if (!plugin_ || pluginClass_ != clsid) {
      plugin_.Reset();
      pluginClass_ = CLSID{};
      ks::ComPtr<IKSReaderPlugin> made;
      if (const HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, ks::IidOf<IKSReaderPlugin>(), made.PutVoid());
          FAILED(hr))
        return hr;
      if (!made) return E_FAIL;
      plugin_ = made;
      pluginClass_ = clsid;
    }
    ks::ComPtr<IOleClientSite> site;
    owner_.QueryClientSite(site.Put());
    // Held for the call: a plug-in that drops the last reference to itself
    // in DoVerb still gets its detaching call.
    ks::ComPtr<IKSReaderPlugin> plugin = plugin_;
    plugin->SetEmbeddedObject(object, site.Get());
    RECT rect = position ? *position : RECT{};
    const HRESULT result = plugin->DoVerb(verb, reinterpret_cast<LONG_PTR>(parent), position ? &rect : nullptr);
    plugin->SetEmbeddedObject(nullptr, nullptr);
    return result;
  });
}

}  // namespace proole
