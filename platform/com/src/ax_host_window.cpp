// The ActiveX host window: one host object per window (its user data), a
// control site over the window's client area.
#include "platform/com/ax_host_window.h"

#include <dlfcn.h>

#include <string>

#include "platform/base/module.h"
#include "platform/base/wstr.h"
#include "platform/com/activation.h"
#include "platform/com/comobject.h"
#include "platform/com/control_names.h"
#include "platform/com/control_site.h"
#include "platform/ui/messages.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace ks {
namespace ax_host_detail {

// The process's table: the copy of this code that serves a host window may
// be another server's than the kit's that registered the name.
bool KitClass(LPCOLESTR name, CLSID& clsid) { return FindControlClassName(name, clsid); }

// The web browser ("Shell.Explorer", "Shell.Explorer.2") comes from the
// platform's web library beside the COM runtime, opened the first time a
// host asks for it; its class is registered in the process, under no ProgID.
bool WebBrowserClass(LPCOLESTR name, CLSID& clsid) {
  const wstring_view asked = WView(name);
  if (WCompareNoCase(asked, u"Shell.Explorer") != 0 && WCompareNoCase(asked, u"Shell.Explorer.2") != 0) return false;
  // The lambda runs once and its result is kept, a null one included: when the library or its
  // entry point is not found, later requests fail without another try.
  static const auto registerBrowser = [] {
    // For a runtime at "/opt/ks/libcom.so", rfind('/') + 1 keeps "/opt/ks/". With no slash in the
    // path, npos + 1 wraps to 0, the prefix is empty and dlopen searches for the bare name.
    const std::string runtime = ToUtf8(ModuleFileOf(reinterpret_cast<const void*>(&CoCreateInstance)));
    void* library = dlopen((runtime.substr(0, runtime.rfind('/') + 1) + "libks_web.so").c_str(), RTLD_NOW | RTLD_GLOBAL);
    return library ? reinterpret_cast<HRESULT (*)(CLSID*)>(dlsym(library, "KsWebRegisterBrowserClass")) : nullptr;
  }();
  return registerBrowser && SUCCEEDED(registerBrowser(&clsid));
}

// The order decides which class wins. Text starting with a brace is parsed as a CLSID and a
// failure there is final; otherwise the control table comes before the browser names, and the
// ProgID lookup is last, so a table entry hides a ProgID of the same spelling.
HRESULT ClassOf(LPCOLESTR name, CLSID& clsid) {
  if (!name || !*name) return E_INVALIDARG;
  if (name[0] == u'{') return CLSIDFromString(name, &clsid);
  if (KitClass(name, clsid)) return S_OK;
  if (WebBrowserClass(name, clsid)) return S_OK;
  return CLSIDFromProgID(name, &clsid);
}

RECT ClientOf(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return client;
}

// The window owns one reference, kept as a raw pointer in its user data from WM_CREATE to
// WM_DESTROY. Clients can hold further references and outlive the window; by then site_ is null,
// so QueryControl answers E_FAIL.
class AxHost final : public ComObject<AxHost, IAxWinHostWindow> {
 public:
  void Bind(HWND window) { window_ = window; }

  // The window and stream arguments are ignored: the control goes into the window given to Bind.
  HRESULT STDMETHODCALLTYPE CreateControl(LPCOLESTR name, HWND, IStream*) override {
    ComPtr<IUnknown> control;
    return Create(name, control);
  }
  HRESULT STDMETHODCALLTYPE CreateControlEx(LPCOLESTR name, HWND, IStream*, IUnknown** out, REFIID adviseIid,
                                            IUnknown* sink) override {
    if (out) *out = nullptr;
    ComPtr<IUnknown> control;
    const HRESULT hr = Create(name, control);
    if (FAILED(hr)) return hr;
    // Connecting the sink is best effort. The control is already hosted here, so one without
    // connection points, or without a point for adviseIid, still gives S_OK.
    if (sink && adviseIid != IID_NULL) {
      ComPtr<IConnectionPointContainer> points;
      ComPtr<IConnectionPoint> point;
      DWORD cookie = 0;
      if (SUCCEEDED(control->QueryInterface(IidOf<IConnectionPointContainer>(), points.PutVoid())) &&
          SUCCEEDED(points->FindConnectionPoint(adviseIid, point.Put())))
        point->Advise(sink, &cookie);
    }
    // Detach hands this function's own reference to the caller, who must release it.
    if (out) *out = control.Detach();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AttachControl(IUnknown* control, HWND) override {
    if (!control) return E_POINTER;
    return Host(control);
  }
  HRESULT STDMETHODCALLTYPE QueryControl(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (!site_ || !site_->Control()) return E_FAIL;
    return site_->Control()->QueryInterface(riid, ppv);
  }
  HRESULT STDMETHODCALLTYPE SetExternalDispatch(IDispatch*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetExternalUIHandler(IUnknown*) override { return E_NOTIMPL; }

  // The window's size changed: the control follows.
  void Resize() {
    // WM_SIZE can arrive while nothing is hosted. No size is lost, as Host reads the client area
    // afresh when it makes a site.
    if (site_ && site_->Control()) site_->Move(ClientOf(window_));
  }
  void LetGoOfControl() {
    // Detach comes before the pointer is dropped because clearing site_ gives up only this
    // object's reference and does not by itself end the hosting.
    if (site_) site_->Detach();
    site_ = nullptr;
  }

 private:
  HRESULT Create(LPCOLESTR name, ComPtr<IUnknown>& control) {
    CLSID clsid;
    HRESULT hr = ClassOf(name, clsid);
    if (FAILED(hr)) return hr;
    hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IidOf<IUnknown>(), control.PutVoid());
    if (FAILED(hr)) return hr;
    // control stays filled even when Host fails; the caller's ComPtr then releases the new object.
    return Host(control.Get());
  }
  HRESULT Host(IUnknown* control) {
    // The old control goes before the new one is tried, so a failed Attach leaves the window
    // empty, not with its former control.
    LetGoOfControl();
    site_ = MakeComObject<ControlSite>(window_, ClientOf(window_));
    const HRESULT hr = site_->Attach(control);
    if (FAILED(hr)) LetGoOfControl();
    return hr;
  }

  HWND window_ = nullptr;
  ComPtr<ControlSite> site_;
};

// The class name is compared before the cast because windows of other classes may keep anything in
// their user data. The result is null before WM_CREATE has stored the host and after WM_DESTROY
// has cleared it, and it carries no reference for the caller.
AxHost* HostOf(HWND window) {
  if (!IsWindow(window)) return nullptr;
  WCHAR name[32] = {};
  GetClassNameW(window, name, 32);
  if (WView(name) != WView(kAxHostWindowClass)) return nullptr;
  return reinterpret_cast<AxHost*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT HostWindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_CREATE: {
      ComPtr<AxHost> host = MakeComObject<AxHost>();
      host->Bind(window);
      // Detach turns the local reference into the window's own, which WM_DESTROY releases. It is
      // stored before the control is created so that messages sent meanwhile can find the host
      // through HostOf.
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(host.Detach()));
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(l);
      // A window named at creation hosts that control.
      if (create->lpszName && *create->lpszName)
        reinterpret_cast<AxHost*>(GetWindowLongPtrW(window, GWLP_USERDATA))
            ->CreateControl(create->lpszName, window, nullptr);
      // Creation succeeds even when the named control could not be made; the empty window can
      // still be filled through AtlAxAttachControl.
      return 0;
    }
    case WM_SIZE:
      if (AxHost* host = HostOf(window)) host->Resize();
      return 0;
    case WM_ERASEBKGND:
      // Nonzero reports the background as erased, so DefWindowProcW does not paint it.
      return 1;
    case WM_DESTROY:
      if (AxHost* host = HostOf(window)) {
        // The control is let go first, then the pointer is cleared so that HostOf finds nothing,
        // and only then is the reference released, which may destroy the object.
        host->LetGoOfControl();
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        host->Release();
      }
      return 0;
  }
  return DefWindowProcW(window, message, w, l);
}

}  // namespace ax_host_detail


}  // namespace ks

BOOL AtlAxWinInit() {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  // Makes repeated calls succeed without registering the class a second time.
  if (GetClassInfoExW(nullptr, kAxHostWindowClass, &existing)) return TRUE;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = ks::ax_host_detail::HostWindowProc;
  wc.lpszClassName = kAxHostWindowClass;
  return RegisterClassExW(&wc) != 0 ? TRUE : FALSE;
}

HRESULT AtlAxAttachControl(IUnknown* control, HWND host, IUnknown** container) {
  if (container) *container = nullptr;
  if (!control) return E_POINTER;
  ks::ax_host_detail::AxHost* object = ks::ax_host_detail::HostOf(host);
  if (!object) return E_INVALIDARG;
  const HRESULT hr = object->AttachControl(control, host);
  if (SUCCEEDED(hr) && container) {
    *container = static_cast<IAxWinHostWindow*>(object);
    // This reference belongs to the caller and is separate from the window's own. On failure
    // container stays null.
    object->AddRef();
  }
  return hr;
}

HRESULT AtlAxGetControl(HWND host, IUnknown** control) {
  if (!control) return E_POINTER;
  *control = nullptr;
  ks::ax_host_detail::AxHost* object = ks::ax_host_detail::HostOf(host);
  if (!object) return E_INVALIDARG;
  // A host window with no control gives E_FAIL, whereas a window that is no host gives
  // E_INVALIDARG above.
  return object->QueryControl(ks::IidOf<IUnknown>(), reinterpret_cast<void**>(control));
}

HRESULT AtlAxGetHost(HWND host, IUnknown** hostObject) {
  if (!hostObject) return E_POINTER;
  *hostObject = nullptr;
  ks::ax_host_detail::AxHost* object = ks::ax_host_detail::HostOf(host);
  if (!object) return E_INVALIDARG;
  *hostObject = static_cast<IAxWinHostWindow*>(object);
  object->AddRef();
  return S_OK;
}
