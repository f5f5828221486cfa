// The contract between a host and every component of the suite: the host
// hands over its application and window objects, tells the component where
// to sit and when to show, draw, activate and translate keys, and gives it
// work as verbs. Components implement it once, through the framework's
// KS3_BaseComponent (framework/src/ks3_base_component.h).
//
//   ks::ComPtr<IKS_ComponentPrivate> component;   // CoCreateInstance by ProgID, then QueryInterface
//   component->Initialize(reinterpret_cast<LONG*>(&app), reinterpret_cast<LONG*>(&frame), mainFrame, automation);
//   component->WindowAnchor(15, 0);
//   component->WindowShow(SW_SHOW);
//   component->WindowResize(width, height);      // on every size change of the parent
//   VARIANT_BOOL done = VARIANT_FALSE;
//   component->Perform(verb, parameters, VARIANT_FALSE, &done);
//
// `app` and `baseWin` are the addresses of the host's VelApp and VelWinBase
// (utility/ui), objects of the same utility source, passed as raw pointers
// within the process. Parameter strings are comma-separated; a double quote
// as an item's first character protects its commas. An asynchronous verb
// (async exactly VARIANT_TRUE) is parked and runs from timer 1002 of the
// component window about 300 ms later. Every member answers an HRESULT and
// lets no exception out; null verbs and out pointers give E_INVALIDARG.
// Components are apartment-threaded: every call comes on the host's UI
// thread.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/dispatch.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"
#include "platform/gdi/handles.h"
#include "platform/ui/window_types.h"

struct IKS_ComponentPrivate : IUnknown {
  // Creates the component window inside baseWin's window and builds the
  // content; S_OK whatever happened inside (a failure is shown to the user).
  virtual HRESULT STDMETHODCALLTYPE Initialize(LONG* app, LONG* baseWin, IUnknown* mainFrame,
                                               IDispatch* pAutoApplication) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetName(BSTR* pVal) = 0;
  // -1 when the component has no registration.
  virtual HRESULT STDMETHODCALLTYPE GetID(LONG* pVal) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetProgId(BSTR* pVal) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDllName(BSTR* pVal) = 0;
  // The held main frame's IUnknown; E_FAIL and null before Initialize.
  virtual HRESULT STDMETHODCALLTYPE GetMainFrame(IUnknown** mainFrame) = 0;
  // Null before Initialize.
  virtual HRESULT STDMETHODCALLTYPE GetHWnd(HWND* hwnd) = 0;
  // Adds sides (1 left, 2 right, 4 bottom, 8 top) to the anchored ones,
  // each with `value` as its margin.
  virtual HRESULT STDMETHODCALLTYPE WindowAnchor(int anchorBits, int value) = 0;
  virtual HRESULT STDMETHODCALLTYPE WindowShow(int nCmdShow) = 0;
  // Places the window by its anchors inside a parent of w by h.
  virtual HRESULT STDMETHODCALLTYPE WindowResize(int w, int h) = 0;
  virtual HRESULT STDMETHODCALLTYPE WindowDraw(HDC dc) = 0;
  // S_OK when the component translated the key message, S_FALSE when not.
  virtual HRESULT STDMETHODCALLTYPE TranslateAcceleratorW(MSG* lpmsg) = 0;
  virtual HRESULT STDMETHODCALLTYPE Perform(BSTR Verb, BSTR parameter, VARIANT_BOOL async, VARIANT_BOOL* result) = 0;
  // Whether the component takes the verb with these parameters now.
  virtual HRESULT STDMETHODCALLTYPE CheckPerform(BSTR Verb, BSTR parameter, VARIANT_BOOL* result) = 0;
  // Whether the verb's command is shown checked.
  virtual HRESULT STDMETHODCALLTYPE CheckUIState(BSTR Verb, VARIANT_BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE Perform2(BSTR Verb, VARIANT par, VARIANT* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE CheckPerform2(BSTR Verb, VARIANT par, VARIANT_BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE Perform3(BSTR Verb, VARIANT par1, VARIANT par2, VARIANT* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE CheckPerform3(BSTR Verb, VARIANT par1, VARIANT par2, VARIANT_BOOL* result) = 0;
  // The component's tab became active (VARIANT_TRUE) or inactive.
  virtual HRESULT STDMETHODCALLTYPE WindowActivate(VARIANT_BOOL activate) = 0;
  // Calls the component's own automation member named Verb with the
  // arguments up to the first VT_ERROR; S_FALSE when the call succeeded,
  // S_OK when the member is missing or failed.
  virtual HRESULT STDMETHODCALLTYPE Dispatch(BSTR Verb, VARIANT* pvarReturn, VARIANT param1, VARIANT param2,
                                             VARIANT param3) = 0;
  // Keeps a reference to the host's external application object.
  virtual HRESULT STDMETHODCALLTYPE PutExternalApplication(IDispatch* pAppVal) = 0;

 protected:
  ~IKS_ComponentPrivate() = default;
};
KS_DECLARE_IID(IKS_ComponentPrivate, "{2A389CAD-F886-4504-B32A-D9A9D2AB9031}");
inline constexpr IID IID_IKS_ComponentPrivate = ks::IidOf<IKS_ComponentPrivate>();
