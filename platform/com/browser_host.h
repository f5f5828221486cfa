// What a control asks of the web page that hosts it: its site's service
// provider, the top-level browser service and the browser's automation
// interface (the page's URL). There is no browser on Linux; hosts that
// stand in for one, and tests, implement these.
//
//   ks::ComPtr<IServiceProvider> services = site.As<IServiceProvider>();
//   ks::ComPtr<IServiceProvider> top;
//   ks::ComPtr<IWebBrowserApp> browser;
//   if (services && SUCCEEDED(services->QueryService(SID_STopLevelBrowser, ks::IidOf<IServiceProvider>(),
//                                                   reinterpret_cast<void**>(top.Put()))) &&
//       SUCCEEDED(top->QueryService(SID_SWebBrowserApp, ks::IidOf<IWebBrowserApp>(),
//                                   reinterpret_cast<void**>(browser.Put())))) {
//     BSTR url = nullptr;
//     browser->get_LocationURL(&url);   // the page's URL
//   }
//
// The interfaces are whole, in their order.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/guid.h"
#include "platform/com/unknown.h"

struct IServiceProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE QueryService(REFGUID service, REFIID riid, void** object) = 0;

 protected:
  ~IServiceProvider() = default;
};
KS_DECLARE_IID(IServiceProvider, "{6D5140C1-7436-11CE-8034-00AA006009FA}");

struct IWebBrowser : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE GoBack() = 0;
  virtual HRESULT STDMETHODCALLTYPE GoForward() = 0;
  virtual HRESULT STDMETHODCALLTYPE GoHome() = 0;
  virtual HRESULT STDMETHODCALLTYPE GoSearch() = 0;
  virtual HRESULT STDMETHODCALLTYPE Navigate(BSTR url, VARIANT* flags, VARIANT* targetFrameName, VARIANT* postData,
                                             VARIANT* headers) = 0;
  virtual HRESULT STDMETHODCALLTYPE Refresh() = 0;
  virtual HRESULT STDMETHODCALLTYPE Refresh2(VARIANT* level) = 0;
  virtual HRESULT STDMETHODCALLTYPE Stop() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Application(IDispatch** application) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Parent(IDispatch** parent) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Container(IDispatch** container) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Document(IDispatch** document) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TopLevelContainer(VARIANT_BOOL* topLevel) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Type(BSTR* type) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Left(LONG* left) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Left(LONG left) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Top(LONG* top) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Top(LONG top) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Width(LONG* width) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Width(LONG width) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Height(LONG* height) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Height(LONG height) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_LocationName(BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_LocationURL(BSTR* url) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Busy(VARIANT_BOOL* busy) = 0;

 protected:
  ~IWebBrowser() = default;
};
KS_DECLARE_IID(IWebBrowser, "{EAB22AC1-30C1-11CF-A7EB-0000C05BAE0B}");

struct IWebBrowserApp : IWebBrowser {
  virtual HRESULT STDMETHODCALLTYPE Quit() = 0;
  virtual HRESULT STDMETHODCALLTYPE ClientToWindow(int* width, int* height) = 0;
  virtual HRESULT STDMETHODCALLTYPE PutProperty(BSTR property, VARIANT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetProperty(BSTR property, VARIANT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HWND(LONG_PTR* window) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_FullName(BSTR* fullName) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Path(BSTR* path) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_StatusBar(VARIANT_BOOL* statusBar) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_StatusBar(VARIANT_BOOL statusBar) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_StatusText(BSTR* statusText) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_StatusText(BSTR statusText) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ToolBar(int* toolBar) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ToolBar(int toolBar) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_MenuBar(VARIANT_BOOL* menuBar) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_MenuBar(VARIANT_BOOL menuBar) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_FullScreen(VARIANT_BOOL* fullScreen) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_FullScreen(VARIANT_BOOL fullScreen) = 0;

 protected:
  ~IWebBrowserApp() = default;
};
KS_DECLARE_IID(IWebBrowserApp, "{0002DF05-0000-0000-C000-000000000046}");

// The service of the top-level browser around a page.
inline constexpr GUID SID_STopLevelBrowser = {0x4C96BE40, 0x915C, 0x11CF, {0x99, 0xD3, 0x00, 0xAA, 0x00, 0x4A, 0xE8, 0x37}};
// The browser's automation object, asked of the top-level browser service.
inline constexpr GUID SID_SWebBrowserApp = {0x0002DF05, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
