// The browser's class object, registered in the process (no ProgID is
// registered: hosts make the browser by its names or class id).
#include <mutex>

#include "platform/com/activation.h"
#include "platform/com/classfactory.h"
#include "platform/web/src/browser_control.h"
#include "platform/web/web_browser.h"

namespace ks::web {

void RegisterBrowserClass() {
  static std::once_flag once;
  std::call_once(once, [] {
    ComPtr<IUnknown> factory;
    if (FAILED(ClassFactory<BrowserControl>::GetClassObject(IidOf<IClassFactory>(), factory.PutVoid()))) return;
    DWORD cookie = 0;
    CoRegisterClassObject(CLSID_WebBrowser, factory.Get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie);
  });
}

}  // namespace ks::web

HRESULT KsWebRegisterBrowserClass(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  ks::web::RegisterBrowserClass();
  *clsid = CLSID_WebBrowser;
  return S_OK;
}
