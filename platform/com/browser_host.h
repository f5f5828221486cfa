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
// the suite calls of a page, later ones appended after the first ones'
// slots; as they are not the browser's whole interfaces they carry
// identifiers of the suite's own, so that no object built for the
// browser's could be taken for one of them.
//
// The browser's events (DWebBrowserEvents2) reach a dispatch sink
// advised on the browser's connection point:
//
//   HRESULT Sink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, ...) {
//     ks::BeforeNavigate2Arguments navigation;
//     if (id == DISPID_BEFORENAVIGATE2 && ks::ReadBeforeNavigate2(params, navigation)) {
//       if (IsCommand(navigation.url)) *navigation.cancel = VARIANT_TRUE;
//     }
//   }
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
  // Replaces what the element holds with the parsed markup.
  virtual HRESULT STDMETHODCALLTYPE put_innerHTML(BSTR html) = 0;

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
  // An editing command on the page: "copy" (the selection's text to the
  // clipboard) and "paste"; *result says whether it did anything.
  // E_INVALIDARG for a command the page does not know.
  virtual HRESULT STDMETHODCALLTYPE execCommand(BSTR command, VARIANT_BOOL showUI, VARIANT value,
                                                VARIANT_BOOL* result) = 0;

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

// The browser's events: a dispinterface, each event's arguments in the
// order below (a sink's Invoke sees them reversed in rgvarg).
//   BeforeNavigate2(IDispatch* browser, VARIANT* url, VARIANT* flags, VARIANT* targetFrameName,
//                   VARIANT* postData, VARIANT* headers, VARIANT_BOOL* cancel): before a page is
//                   left; a sink that sets *cancel keeps the browser where it is.
//   NavigateComplete2(IDispatch* browser, VARIANT* url): the page has come.
// The VARIANT* arguments come as VT_BYREF | VT_VARIANT, the cancel flag as
// VT_BYREF | VT_BOOL.
struct DWebBrowserEvents2 : IDispatch {};
KS_DECLARE_IID(DWebBrowserEvents2, "{34A715A0-6587-11D0-924A-0020AFC7AC4D}");
inline constexpr DISPID DISPID_BEFORENAVIGATE2 = 250;
inline constexpr DISPID DISPID_NAVIGATECOMPLETE2 = 252;

// Navigate's flags: the page opens in a window of its own.
inline constexpr LONG navOpenInNewWindow = 0x1;
// Refresh2's levels.
inline constexpr LONG REFRESH_NORMAL = 0;
inline constexpr LONG REFRESH_COMPLETELY = 3;

// ExecWB's commands, their options and its failures.
inline constexpr LONG OLECMDID_SAVE = 3;
inline constexpr LONG OLECMDID_PRINT = 6;
inline constexpr LONG OLECMDID_COPY = 12;
inline constexpr LONG OLECMDID_PASTE = 13;
inline constexpr LONG OLECMDEXECOPT_DODEFAULT = 0;
inline constexpr LONG OLECMDEXECOPT_PROMPTUSER = 1;
inline constexpr LONG OLECMDEXECOPT_DONTPROMPTUSER = 2;
#define OLECMDERR_E_NOTSUPPORTED static_cast<HRESULT>(0x80040100L)
#define OLECMDERR_E_DISABLED static_cast<HRESULT>(0x80040101L)
#define OLECMDERR_E_CANCELED static_cast<HRESULT>(0x80040103L)

namespace ks {

// What a sink's Invoke reads of BeforeNavigate2.
struct BeforeNavigate2Arguments {
  BSTR url = nullptr;             // borrowed from the event
  LONG flags = 0;
  VARIANT_BOOL* cancel = nullptr;  // the browser's flag, set to VARIANT_TRUE to cancel
};

// False when `params` are not BeforeNavigate2's seven arguments.
inline bool ReadBeforeNavigate2(const DISPPARAMS* params, BeforeNavigate2Arguments& out) {
  if (!params || params->cArgs != 7 || !params->rgvarg) return false;
  const VARIANT& url = params->rgvarg[5];
  const VARIANT& flags = params->rgvarg[4];
  const VARIANT& cancel = params->rgvarg[0];
  if (url.vt != (VT_BYREF | VT_VARIANT) || !url.pvarVal || url.pvarVal->vt != VT_BSTR) return false;
  if (cancel.vt != (VT_BYREF | VT_BOOL) || !cancel.pboolVal) return false;
  out.url = url.pvarVal->bstrVal;
  out.flags = flags.vt == (VT_BYREF | VT_VARIANT) && flags.pvarVal && flags.pvarVal->vt == VT_I4 ? flags.pvarVal->lVal : 0;
  out.cancel = cancel.pboolVal;
  return true;
}

// The URL of NavigateComplete2 (borrowed); null when `params` are not its.
inline BSTR ReadNavigateComplete2(const DISPPARAMS* params) {
  if (!params || params->cArgs != 2 || !params->rgvarg) return nullptr;
  const VARIANT& url = params->rgvarg[0];
  if (url.vt != (VT_BYREF | VT_VARIANT) || !url.pvarVal || url.pvarVal->vt != VT_BSTR) return nullptr;
  return url.pvarVal->bstrVal;
}

}  // namespace ks
