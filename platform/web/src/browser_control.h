// The browser object: an ActiveX control (ks::ActiveXControl) answering
// IWebBrowser2 (also as IWebBrowserApp, IWebBrowser and IDispatch) and
// raising DWebBrowserEvents2. It keeps the page it shows (Page), loads the
// next one when the thread's loop runs (a hidden window of its own takes
// the load message, so a browser without a site navigates too), draws the
// page's text headless and, on an X display, has WebKitGTK show the page in
// its window (PagePresenter).
#pragma once

#include <memory>
#include <string>

#include "platform/com/activex_control.h"
#include "platform/com/browser_host.h"
#include "platform/com/comobject.h"
#include "platform/com/dispatchtable.h"
#include "platform/web/src/html_document.h"
#include "platform/web/src/page.h"
#include "platform/web/src/page_presenter.h"

namespace ks::web {

// Declared ahead of the class because the function below takes a pointer to it.
class BrowserControl;
// The argument only picks the overload: the definition leaves it unnamed and returns the same
// static table on each call, so no object is read.
const DispatchTable& KsDispatchTableOf(BrowserControl*);

// IUnknown is reached here through more than one base, so a plain cast to it is ambiguous; the
// registry goes through IOleObject. DocumentHost and PresenterClient are private bases: only the
// class itself can hand out a pointer to them, and outside callers cannot reach their callbacks.
class BrowserControl final : public ComObject<BrowserControl, Dual<IWebBrowser2, BrowserControl>, ActiveXControl>,
                             private DocumentHost,
                             private PresenterClient {
 public:
  BrowserControl();
  ~BrowserControl();
  HRESULT FinalConstruct();
  HRESULT QueryOtherInterface(REFIID riid, void** ppv);

  // IWebBrowser
  HRESULT STDMETHODCALLTYPE GoBack() override;
  HRESULT STDMETHODCALLTYPE GoForward() override;
  HRESULT STDMETHODCALLTYPE GoHome() override;
  HRESULT STDMETHODCALLTYPE GoSearch() override;
  // LateNavigate passes the addresses of its own by-value arguments, so on that path the four
  // VARIANT pointers are never null and are good only until this call returns.
  HRESULT STDMETHODCALLTYPE Navigate(BSTR url, VARIANT* flags, VARIANT* targetFrameName, VARIANT* postData,
                                     VARIANT* headers) override;
  HRESULT STDMETHODCALLTYPE Refresh() override;
  HRESULT STDMETHODCALLTYPE Refresh2(VARIANT* level) override;
  HRESULT STDMETHODCALLTYPE Stop() override;
  HRESULT STDMETHODCALLTYPE get_Application(IDispatch** application) override;
  HRESULT STDMETHODCALLTYPE get_Parent(IDispatch** parent) override;
  HRESULT STDMETHODCALLTYPE get_Container(IDispatch** container) override;
  HRESULT STDMETHODCALLTYPE get_Document(IDispatch** document) override;
  HRESULT STDMETHODCALLTYPE get_TopLevelContainer(VARIANT_BOOL* topLevel) override;
  HRESULT STDMETHODCALLTYPE get_Type(BSTR* type) override;
  HRESULT STDMETHODCALLTYPE get_Left(LONG* left) override;
  HRESULT STDMETHODCALLTYPE put_Left(LONG left) override;
  HRESULT STDMETHODCALLTYPE get_Top(LONG* top) override;
  HRESULT STDMETHODCALLTYPE put_Top(LONG top) override;
  HRESULT STDMETHODCALLTYPE get_Width(LONG* width) override;
  HRESULT STDMETHODCALLTYPE put_Width(LONG width) override;
  HRESULT STDMETHODCALLTYPE get_Height(LONG* height) override;
  HRESULT STDMETHODCALLTYPE put_Height(LONG height) override;
  HRESULT STDMETHODCALLTYPE get_LocationName(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_LocationURL(BSTR* url) override;
  // WaitUntilIdle polls this and stops on VARIANT_FALSE or on a failure code, so an error here
  // reads as idle.
  HRESULT STDMETHODCALLTYPE get_Busy(VARIANT_BOOL* busy) override;
  // IWebBrowserApp
  HRESULT STDMETHODCALLTYPE Quit() override;
  HRESULT STDMETHODCALLTYPE ClientToWindow(int* width, int* height) override;
  HRESULT STDMETHODCALLTYPE PutProperty(BSTR property, VARIANT value) override;
  HRESULT STDMETHODCALLTYPE GetProperty(BSTR property, VARIANT* value) override;
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_HWND(LONG_PTR* window) override;
  HRESULT STDMETHODCALLTYPE get_FullName(BSTR* fullName) override;
  HRESULT STDMETHODCALLTYPE get_Path(BSTR* path) override;
  HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* visible) override;
  HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL visible) override;
  HRESULT STDMETHODCALLTYPE get_StatusBar(VARIANT_BOOL* statusBar) override;
  HRESULT STDMETHODCALLTYPE put_StatusBar(VARIANT_BOOL statusBar) override;
  HRESULT STDMETHODCALLTYPE get_StatusText(BSTR* statusText) override;
  HRESULT STDMETHODCALLTYPE put_StatusText(BSTR statusText) override;
  HRESULT STDMETHODCALLTYPE get_ToolBar(int* toolBar) override;
  HRESULT STDMETHODCALLTYPE put_ToolBar(int toolBar) override;
  HRESULT STDMETHODCALLTYPE get_MenuBar(VARIANT_BOOL* menuBar) override;
  HRESULT STDMETHODCALLTYPE put_MenuBar(VARIANT_BOOL menuBar) override;
  HRESULT STDMETHODCALLTYPE get_FullScreen(VARIANT_BOOL* fullScreen) override;
  HRESULT STDMETHODCALLTYPE put_FullScreen(VARIANT_BOOL fullScreen) override;
  // IWebBrowser2
  HRESULT STDMETHODCALLTYPE Navigate2(VARIANT* url, VARIANT* flags, VARIANT* targetFrameName, VARIANT* postData,
                                      VARIANT* headers) override;
  HRESULT STDMETHODCALLTYPE QueryStatusWB(LONG command, LONG* status) override;
  HRESULT STDMETHODCALLTYPE ExecWB(LONG command, LONG options, VARIANT* in, VARIANT* out) override;
  HRESULT STDMETHODCALLTYPE ShowBrowserBar(VARIANT* classId, VARIANT* show, VARIANT* size) override;
  HRESULT STDMETHODCALLTYPE get_ReadyState(LONG* state) override;
  HRESULT STDMETHODCALLTYPE get_Offline(VARIANT_BOOL* offline) override;
  HRESULT STDMETHODCALLTYPE put_Offline(VARIANT_BOOL offline) override;
  HRESULT STDMETHODCALLTYPE get_Silent(VARIANT_BOOL* silent) override;
  HRESULT STDMETHODCALLTYPE put_Silent(VARIANT_BOOL silent) override;
  HRESULT STDMETHODCALLTYPE get_RegisterAsBrowser(VARIANT_BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_RegisterAsBrowser(VARIANT_BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_RegisterAsDropTarget(VARIANT_BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_RegisterAsDropTarget(VARIANT_BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_TheaterMode(VARIANT_BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_TheaterMode(VARIANT_BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_AddressBar(VARIANT_BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_AddressBar(VARIANT_BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_Resizable(VARIANT_BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_Resizable(VARIANT_BOOL value) override;

  // IOleInPlaceActiveObject: Tab and Shift+Tab move between the page's
  // links, Return follows the one that has the focus.
  HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG msg) override;

  // The late-bound forms of the members whose optional arguments come as
  // VARIANT pointers.
  HRESULT LateNavigate(BSTR url, VARIANT flags, VARIANT targetFrameName, VARIANT postData, VARIANT headers);
  HRESULT LateNavigate2(VARIANT url, VARIANT flags, VARIANT targetFrameName, VARIANT postData, VARIANT headers);
  HRESULT LateRefresh2(VARIANT level);
  // Takes no out argument: the definition hands ExecWB a null one, so ExecWB must cope with a null
  // out pointer.
  HRESULT LateExecWB(LONG command, LONG options, VARIANT in);

  // For the driver.
  std::shared_ptr<Page> Shown() const { return page_; }
  // Refers to the member itself, so it is good only while the control lives; the driver's
  // StatusText returns a copy. COM callers cannot read the text back, since get_StatusText answers
  // E_NOTIMPL.
  const std::u16string& Status() const { return statusText_; }
  bool Busy() const { return loadPending_; }
  // A click on a link or a form sent: BeforeNavigate2, then the page.
  HRESULT Follow(const std::u16string& url);
  // The driver's Select hands its text here unchecked and returns this result as its own, so the
  // case of no page shown is decided here.
  HRESULT SelectText(std::u16string_view text);

 protected:
  const CLSID& ControlClassId() const override;
  const IID& ControlEventsIid() const override;
  bool ProcessWindowMessage(HWND window, UINT message, WPARAM w, LPARAM l, LRESULT* result) override;
  HRESULT OnDraw(DrawInfo& info) override;

 private:
  // DocumentHost
  void CopySelection() override;
  void PageChanged() override;
  // PresenterClient
  void NavigationRequested(const std::u16string& url) override;

  // The target and flags arrive already converted, while the other arguments stay VARIANT
  // pointers, the same form in which FireBeforeNavigate2 takes them.
  HRESULT NavigateTo(const std::u16string& target, LONG flags, const VARIANT* targetFrameName,
                     const VARIANT* postData, const VARIANT* headers);
  // A sink can cancel the navigation through this event's Cancel argument, so there is an answer
  // to return; FireNavigateComplete2 reports something already done and returns nothing.
  bool FireBeforeNavigate2(const std::u16string& url, LONG flags, const VARIANT* targetFrameName,
                           const VARIANT* postData, const VARIANT* headers);
  void FireNavigateComplete2(const std::u16string& url);
  // Static because a window procedure is called through a plain function pointer with no object;
  // the control has to be found from the window or the message.
  static LRESULT LoaderProcedure(HWND window, UINT message, WPARAM w, LPARAM l);
  // The number is passed in instead of being read from generation_, so a load asked for earlier
  // can be told from the latest: one asked for as 1 no longer matches once generation_ is 2.
  void LoadPending(unsigned generation);
  void Reload();
  void Present();
  void StartPresenter();
  void MoveLinkFocus(bool forward);

  // A reference, so it must be bound in the constructor's initializer list and cannot be pointed
  // elsewhere later.
  ConnectionPoint& events_;
  // Windows messages are delivered on the thread that created the window, so a load goes ahead
  // only if that thread keeps dispatching messages, as WaitUntilIdle does.
  HWND loader_ = nullptr;
  // Null while there is no page, which the driver's readers turn into empty results. Shown() hands
  // out a share, so a caller halfway through the links or forms keeps the old page alive even if a
  // load replaces it here.
  std::shared_ptr<Page> page_;
  ComPtr<HtmlDocument> document_;
  // Kept apart from page_, whose Url() goes on naming the page shown while the next one waits.
  std::u16string pendingUrl_;
  // Unsigned, so counting past the largest value wraps to 0 and is not undefined behaviour.
  unsigned generation_ = 0;
  // This flag alone is what Busy() reports; reloadPending_ does not enter into it.
  bool loadPending_ = false;
  bool reloadPending_ = false;
  std::u16string statusText_;
  bool dropTarget_ = true;
  std::u16string selection_;
  // -1 cannot be a position in a list, so it stands for no link focused; 0 would already be the
  // first link.
  int focusedLink_ = -1;
  // Owned here, and declared after page_ and document_: members are destroyed in reverse order, so
  // a presenter still held goes before both.
  std::unique_ptr<PagePresenter> presenter_;
  // A null presenter_ alone cannot tell "not tried yet" from "tried and got none", as without an X
  // display; this flag keeps the two apart.
  bool presenterTried_ = false;
};

}  // namespace ks::web
