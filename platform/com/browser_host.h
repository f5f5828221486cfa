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
// The browser interfaces are whole, in their order. The page's document
// and elements (IHTMLDocument2 and the rest, below) hold only the members
// a control calls of its page; as they are not the browser's whole
// interfaces they carry identifiers of the suite's own, so that no object
// built for the browser's could be taken for one of them.
//
//   ks::ComPtr<IHTMLDocument2> page;   // the container's, or the browser's get_Document
//   ks::ComPtr<IHTMLElement> body;
//   if (SUCCEEDED(page->get_body(body.Put())) && body) body->insertAdjacentHTML(ks::Bstr(u"beforeEnd"), html);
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

struct IWebBrowser2 : IWebBrowserApp {
  virtual HRESULT STDMETHODCALLTYPE Navigate2(VARIANT* url, VARIANT* flags, VARIANT* targetFrameName,
                                              VARIANT* postData, VARIANT* headers) = 0;
  virtual HRESULT STDMETHODCALLTYPE QueryStatusWB(LONG command, LONG* status) = 0;
  virtual HRESULT STDMETHODCALLTYPE ExecWB(LONG command, LONG options, VARIANT* in, VARIANT* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE ShowBrowserBar(VARIANT* classId, VARIANT* show, VARIANT* size) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ReadyState(LONG* state) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Offline(VARIANT_BOOL* offline) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Offline(VARIANT_BOOL offline) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Silent(VARIANT_BOOL* silent) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Silent(VARIANT_BOOL silent) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_RegisterAsBrowser(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_RegisterAsBrowser(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_RegisterAsDropTarget(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_RegisterAsDropTarget(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TheaterMode(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_TheaterMode(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AddressBar(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AddressBar(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Resizable(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Resizable(VARIANT_BOOL value) = 0;

 protected:
  ~IWebBrowser2() = default;
};
KS_DECLARE_IID(IWebBrowser2, "{D30C1661-CDAF-11D0-8A3E-00C04FC9E26E}");

// An element of the page: its markup, text put next to it, scrolling.
struct IHTMLElement : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_innerHTML(BSTR* html) = 0;
  // where: "beforeBegin", "afterBegin", "beforeEnd" or "afterEnd".
  virtual HRESULT STDMETHODCALLTYPE insertAdjacentHTML(BSTR where, BSTR html) = 0;
  virtual HRESULT STDMETHODCALLTYPE scrollIntoView(VARIANT alignToTop) = 0;

 protected:
  ~IHTMLElement() = default;
};
KS_DECLARE_IID(IHTMLElement, "{3A0C5E61-7F2B-4D8E-9C14-6B2E8F0D4A71}");

// Elements of one kind in document order.
struct IHTMLElementCollection : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_length(LONG* length) = 0;
  // By name or by index (VT_I4 in `name`); S_OK and null when nothing matches.
  virtual HRESULT STDMETHODCALLTYPE item(VARIANT name, VARIANT index, IDispatch** element) = 0;

 protected:
  ~IHTMLElementCollection() = default;
};
KS_DECLARE_IID(IHTMLElementCollection, "{3A0C5E62-7F2B-4D8E-9C14-6B2E8F0D4A71}");

struct IHTMLDocument2 : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_body(IHTMLElement** body) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_embeds(IHTMLElementCollection** embeds) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_scripts(IHTMLElementCollection** scripts) = 0;

 protected:
  ~IHTMLDocument2() = default;
};
KS_DECLARE_IID(IHTMLDocument2, "{3A0C5E63-7F2B-4D8E-9C14-6B2E8F0D4A71}");

// An <embed> element: its hidden attribute as text ("true", "false").
struct IHTMLEmbedElement : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_hidden(BSTR* hidden) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_hidden(BSTR hidden) = 0;

 protected:
  ~IHTMLEmbedElement() = default;
};
KS_DECLARE_IID(IHTMLEmbedElement, "{3A0C5E64-7F2B-4D8E-9C14-6B2E8F0D4A71}");

// A <script> element bound to an event of another element.
struct IHTMLScriptElement : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE put_htmlFor(BSTR elementId) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_event(BSTR event) = 0;

 protected:
  ~IHTMLScriptElement() = default;
};
KS_DECLARE_IID(IHTMLScriptElement, "{3A0C5E65-7F2B-4D8E-9C14-6B2E8F0D4A71}");

// The service of the top-level browser around a page.
inline constexpr GUID SID_STopLevelBrowser = {0x4C96BE40, 0x915C, 0x11CF, {0x99, 0xD3, 0x00, 0xAA, 0x00, 0x4A, 0xE8, 0x37}};
// The browser's automation object, asked of the top-level browser service.
inline constexpr GUID SID_SWebBrowserApp = {0x0002DF05, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
