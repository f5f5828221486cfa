// The web browser object: an ActiveX control answering IWebBrowser2 and
// raising DWebBrowserEvents2 (platform/com/browser_host.h), made in this
// process; no ProgID is registered. A host makes it by name in an ActiveX
// host window ("Shell.Explorer", "Shell.Explorer.2") or by class id:
//
//   ks::web::RegisterBrowserClass();   // once per process, after CoInitialize
//   ks::ComPtr<IWebBrowser2> browser;
//   CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_ALL, ks::IidOf<IWebBrowser2>(), browser.PutVoid());
//   browser->Navigate(ks::Bstr(u"/data/pages/ViewerOptions.xml"), nullptr, nullptr, nullptr, nullptr);
//
// Navigate and Navigate2 raise BeforeNavigate2 at once (a sink may cancel)
// and load the page when the thread's message loop next runs: Busy is true
// until then, and NavigateComplete2 follows. What a page is made of and
// which members are built is told in platform/web/README.md; the driver of
// tests and scripted runs is browser_driver.h.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/com/browser_host.h"
#include "platform/com/guid.h"

inline constexpr CLSID CLSID_WebBrowser = ks::GuidLiteral("{8856F961-340A-11D0-A96B-00C04FD705A2}");
inline constexpr WCHAR kWebBrowserName[] = u"Shell.Explorer";
inline constexpr WCHAR kWebBrowserVersionedName[] = u"Shell.Explorer.2";

namespace ks::web {

// Registers the browser's class object in this process (later calls do
// nothing); CoCreateInstance of CLSID_WebBrowser then makes browsers.
KS_PLATFORM_API void RegisterBrowserClass();

}  // namespace ks::web

// The same for a caller that opens this library at run time (the ActiveX
// host window, platform/com/ax_host_window.h): *clsid is the class made.
extern "C" KS_PLATFORM_API HRESULT KsWebRegisterBrowserClass(CLSID* clsid);
