// The ActiveX host window "AtlAxWin71": a child window that holds one
// control in place through a ks::ControlSite and keeps it at the window's
// client size.
//
//   AtlAxWinInit();                                    // registers the class, once
//   HWND host = CreateWindowExW(0, u"AtlAxWin71", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 400, 300,
//                               parent, reinterpret_cast<HMENU>(100), nullptr, nullptr);
//   ks::ComPtr<IUnknown> unknown;
//   AtlAxGetHost(host, unknown.Put());
//   ks::ComPtr<IAxWinHostWindow> hostWindow;
//   unknown.As(std::addressof(hostWindow));
//   hostWindow->CreateControl(u"KsTabStrip", host, nullptr);   // or a ProgID, or "{CLSID}"
//   ks::ComPtr<IUnknown> control;
//   AtlAxGetControl(host, control.Put());
//
// A window created with a text creates that control at once. The name a
// control is made by is, in this order: a CLSID in braces, a kit class
// name registered with ks::RegisterControlClassName (a kit of controls
// made in-process, platform/ui/kit), the web browser's names
// "Shell.Explorer" and "Shell.Explorer.2" (platform/web, whose library is
// opened the first time), a ProgID. The control is created with
// CLSCTX_ALL and activated in place; destroying the window deactivates,
// closes and lets go of it. Members of IAxWinHostWindow this platform has
// no use for answer E_NOTIMPL: SetExternalDispatch and
// SetExternalUIHandler. Everything runs on the thread of the window.
#pragma once

#include "platform/base/types.h"
#include "platform/com/com.h"
#include "platform/com/control_names.h"
#include "platform/com/storage.h"
#include "platform/ui/window_types.h"

inline constexpr WCHAR kAxHostWindowClass[] = u"AtlAxWin71";

struct IAxWinHostWindow : IUnknown {
  // Creates the named control in `window` (the host window itself) and
  // activates it; a control held before is let go first. `stream` is not
  // read (no persisted state).
  virtual HRESULT STDMETHODCALLTYPE CreateControl(LPCOLESTR name, HWND window, IStream* stream) = 0;
  // The same, handing out the control and advising `sink` on the control's
  // connection point for `adviseIid` when both are given.
  virtual HRESULT STDMETHODCALLTYPE CreateControlEx(LPCOLESTR name, HWND window, IStream* stream,
                                                    IUnknown** control, REFIID adviseIid, IUnknown* sink) = 0;
  // Hosts a control made elsewhere.
  virtual HRESULT STDMETHODCALLTYPE AttachControl(IUnknown* control, HWND window) = 0;
  // The control's interface; E_FAIL while there is none.
  virtual HRESULT STDMETHODCALLTYPE QueryControl(REFIID riid, void** ppv) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetExternalDispatch(IDispatch* external) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetExternalUIHandler(IUnknown* handler) = 0;
};
KS_DECLARE_IID(IAxWinHostWindow, "{EEFFBA58-8792-4252-B6F6-B75C797F839D}");

// Registers the window class; TRUE when it is registered (again or now).
BOOL AtlAxWinInit();
// Hosts `control` in the host window `host`; *container (when given)
// receives the host object.
HRESULT AtlAxAttachControl(IUnknown* control, HWND host, IUnknown** container);
// The hosted control (E_FAIL when none), and the host object (IAxWinHostWindow)
// of a host window; E_INVALIDARG for a window that is no host window.
HRESULT AtlAxGetControl(HWND host, IUnknown** control);
HRESULT AtlAxGetHost(HWND host, IUnknown** hostObject);

// ks::RegisterControlClassName (control_names.h): what a kit of controls
// registers for the classes it serves in-process, one table per process.
