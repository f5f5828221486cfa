// The browser's members that no caller of the suite uses: each answers
// E_NOTIMPL (platform/web/README.md lists them), and the late-bound forms
// of the members built.
#include "platform/web/src/browser_control.h"

namespace ks::web {

// These bodies must exist although they do nothing: the interface declares the methods pure
// virtual, and with one left out the class would be abstract and could not be created.
HRESULT BrowserControl::GoBack() { return E_NOTIMPL; }
HRESULT BrowserControl::GoForward() { return E_NOTIMPL; }
HRESULT BrowserControl::GoHome() { return E_NOTIMPL; }
HRESULT BrowserControl::GoSearch() { return E_NOTIMPL; }
// Only the form without a level is refused; Refresh2 has an entry in the dispatch table below.
HRESULT BrowserControl::Refresh() { return E_NOTIMPL; }
HRESULT BrowserControl::Stop() { return E_NOTIMPL; }
// The out parameter is unnamed and never written, here and in the getters that follow, so a caller
// must test the HRESULT before using its variable.
HRESULT BrowserControl::get_Application(IDispatch**) { return E_NOTIMPL; }
HRESULT BrowserControl::get_Parent(IDispatch**) { return E_NOTIMPL; }
HRESULT BrowserControl::get_Container(IDispatch**) { return E_NOTIMPL; }
HRESULT BrowserControl::get_TopLevelContainer(VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT BrowserControl::get_Type(BSTR*) { return E_NOTIMPL; }
HRESULT BrowserControl::get_Left(LONG*) { return E_NOTIMPL; }
HRESULT BrowserControl::put_Left(LONG) { return E_NOTIMPL; }
HRESULT BrowserControl::get_Top(LONG*) { return E_NOTIMPL; }
HRESULT BrowserControl::put_Top(LONG) { return E_NOTIMPL; }
HRESULT BrowserControl::get_Width(LONG*) { return E_NOTIMPL; }
HRESULT BrowserControl::put_Width(LONG) { return E_NOTIMPL; }
HRESULT BrowserControl::get_Height(LONG*) { return E_NOTIMPL; }
HRESULT BrowserControl::put_Height(LONG) { return E_NOTIMPL; }
HRESULT BrowserControl::get_LocationName(BSTR*) { return E_NOTIMPL; }
HRESULT BrowserControl::Quit() { return E_NOTIMPL; }
HRESULT BrowserControl::ClientToWindow(int*, int*) { return E_NOTIMPL; }
HRESULT BrowserControl::PutProperty(BSTR, VARIANT) { return E_NOTIMPL; }
HRESULT BrowserControl::GetProperty(BSTR, VARIANT*) { return E_NOTIMPL; }
HRESULT BrowserControl::get_Name(BSTR*) { return E_NOTIMPL; }
HRESULT BrowserControl::get_HWND(LONG_PTR*) { return E_NOTIMPL; }
HRESULT BrowserControl::get_FullName(BSTR*) { return E_NOTIMPL; }
HRESULT BrowserControl::get_Path(BSTR*) { return E_NOTIMPL; }
HRESULT BrowserControl::get_Visible(VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT BrowserControl::put_Visible(VARIANT_BOOL) { return E_NOTIMPL; }
HRESULT BrowserControl::get_StatusBar(VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT BrowserControl::put_StatusBar(VARIANT_BOOL) { return E_NOTIMPL; }
// Only the setter is in the dispatch table; C++ code reads the text through Status() or the
// driver's StatusText.
HRESULT BrowserControl::get_StatusText(BSTR*) { return E_NOTIMPL; }
HRESULT BrowserControl::get_ToolBar(int*) { return E_NOTIMPL; }
HRESULT BrowserControl::put_ToolBar(int) { return E_NOTIMPL; }
HRESULT BrowserControl::get_MenuBar(VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT BrowserControl::put_MenuBar(VARIANT_BOOL) { return E_NOTIMPL; }
HRESULT BrowserControl::get_FullScreen(VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT BrowserControl::put_FullScreen(VARIANT_BOOL) { return E_NOTIMPL; }
HRESULT BrowserControl::QueryStatusWB(LONG, LONG*) { return E_NOTIMPL; }
HRESULT BrowserControl::ShowBrowserBar(VARIANT*, VARIANT*, VARIANT*) { return E_NOTIMPL; }
// Waiting on the ready state does not work with this control; poll get_Busy, as WaitUntilIdle
// does.
HRESULT BrowserControl::get_ReadyState(LONG*) { return E_NOTIMPL; }
HRESULT BrowserControl::get_Offline(VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT BrowserControl::put_Offline(VARIANT_BOOL) { return E_NOTIMPL; }
HRESULT BrowserControl::get_Silent(VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT BrowserControl::put_Silent(VARIANT_BOOL) { return E_NOTIMPL; }
HRESULT BrowserControl::get_RegisterAsBrowser(VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT BrowserControl::put_RegisterAsBrowser(VARIANT_BOOL) { return E_NOTIMPL; }
// Write-only as well: put_RegisterAsDropTarget is in the table and this getter is not.
HRESULT BrowserControl::get_RegisterAsDropTarget(VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT BrowserControl::get_TheaterMode(VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT BrowserControl::put_TheaterMode(VARIANT_BOOL) { return E_NOTIMPL; }
HRESULT BrowserControl::get_AddressBar(VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT BrowserControl::put_AddressBar(VARIANT_BOOL) { return E_NOTIMPL; }
HRESULT BrowserControl::get_Resizable(VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT BrowserControl::put_Resizable(VARIANT_BOOL) { return E_NOTIMPL; }

// The VARIANTs come by value and Navigate gets the addresses of these copies, so none of the four
// is null, and Navigate must not keep a pointer past its return. An argument the caller left out
// still arrives as a VARIANT, so it has to be recognised by its type and not by a null pointer.
HRESULT BrowserControl::LateNavigate(BSTR url, VARIANT flags, VARIANT targetFrameName, VARIANT postData,
                                     VARIANT headers) {
  return Navigate(url, &flags, &targetFrameName, &postData, &headers);
}
// Unlike in LateNavigate, the url is a VARIANT too, so Navigate2 has to get the string out of it.
HRESULT BrowserControl::LateNavigate2(VARIANT url, VARIANT flags, VARIANT targetFrameName, VARIANT postData,
                                      VARIANT headers) {
  return Navigate2(&url, &flags, &targetFrameName, &postData, &headers);
}
HRESULT BrowserControl::LateRefresh2(VARIANT level) { return Refresh2(&level); }
// A late-bound caller gets no output value from a command: the out pointer is null, and only the
// HRESULT comes back.
HRESULT BrowserControl::LateExecWB(LONG command, LONG options, VARIANT in) {
  return ExecWB(command, options, &in, nullptr);
}

// The members built, under their published names and dispatch ids.
const DispatchTable& KsDispatchTableOf(BrowserControl*) {
  // The members that answer E_NOTIMPL have no entry here. Entries with optional VARIANT arguments
  // point at the Late forms, which take them by value. The closing number matches the count of
  // those trailing arguments: LateNavigate has five parameters and 4, which leaves url as the one
  // required, and LateExecWB has three and 1, which leaves command and options. Change it together
  // with the signature. Names and ids are what callers bind to, so they must stay as they are.
  static const DispEntry entries[] = {
      DispMethod<&BrowserControl::LateNavigate>(u"Navigate", 104, 4),
      DispMethod<&BrowserControl::LateRefresh2>(u"Refresh2", 105, 1),
      DispPropGet<&BrowserControl::get_Document>(u"Document", 203),
      DispPropGet<&BrowserControl::get_LocationURL>(u"LocationURL", 211),
      DispPropGet<&BrowserControl::get_Busy>(u"Busy", 212),
      DispPropPut<&BrowserControl::put_StatusText>(u"StatusText", 404),
      DispMethod<&BrowserControl::LateNavigate2>(u"Navigate2", 500, 4),
      DispMethod<&BrowserControl::LateExecWB>(u"ExecWB", 502, 1),
      DispPropPut<&BrowserControl::put_RegisterAsDropTarget>(u"RegisterAsDropTarget", 553),
  };
  // Static like the entries it is made from, so both are built once, on the first call, and the
  // returned reference stays good for later callers. C++ makes that first initialization safe when
  // two threads arrive together.
  static const DispatchTable table(entries, u"IWebBrowser2");
  return table;
}

}  // namespace ks::web
