// A stand-in for the web page around a control: its client site answers
// the top-level browser service, whose browser gives the page's URL.
#pragma once

#include "platform/com/browser_host.h"
#include "platform/com/com_guard.h"
#include "platform/com/comobject.h"
#include "testing/fake_unknown.h"

namespace plover_test {

// Plays the browser side of a web page for code that climbs from a control's client site to the
// page's URL. A caller asks PageSite for the top-level browser service and gets the site back,
// asks that for the browser application service and gets PageBrowser, then reads get_LocationURL.
// The URL given to the site's constructor is moved into its browser and is the one piece of data
// that travels this path. The browser's other listed methods come from the macro and answer
// E_NOTIMPL, and the macro is undefined after the class so that it does not reach including files.
#define KS_PAGE_HOST_NOT_BUILT(...) \
  HRESULT STDMETHODCALLTYPE __VA_ARGS__ override { return E_NOTIMPL; }

class PageBrowser final : public ks::ComObject<PageBrowser, ks::testing::NoDispatch<IWebBrowserApp>> {
 public:
  explicit PageBrowser(std::u16string url) : url_(std::move(url)) {}
  HRESULT STDMETHODCALLTYPE get_LocationURL(BSTR* url) override {
    *url = ks::NewBstr(url_);
    return S_OK;
  }
  KS_PAGE_HOST_NOT_BUILT(GoBack())
  KS_PAGE_HOST_NOT_BUILT(GoForward())
  KS_PAGE_HOST_NOT_BUILT(GoHome())
  KS_PAGE_HOST_NOT_BUILT(GoSearch())
  KS_PAGE_HOST_NOT_BUILT(Navigate(BSTR, VARIANT*, VARIANT*, VARIANT*, VARIANT*))
  KS_PAGE_HOST_NOT_BUILT(Refresh())
  KS_PAGE_HOST_NOT_BUILT(Refresh2(VARIANT*))
  KS_PAGE_HOST_NOT_BUILT(Stop())
  KS_PAGE_HOST_NOT_BUILT(get_Application(IDispatch**))
  KS_PAGE_HOST_NOT_BUILT(get_Parent(IDispatch**))
  KS_PAGE_HOST_NOT_BUILT(get_Container(IDispatch**))
  KS_PAGE_HOST_NOT_BUILT(get_Document(IDispatch**))
  KS_PAGE_HOST_NOT_BUILT(get_TopLevelContainer(VARIANT_BOOL*))
  KS_PAGE_HOST_NOT_BUILT(get_Type(BSTR*))
  KS_PAGE_HOST_NOT_BUILT(get_Left(LONG*))
  KS_PAGE_HOST_NOT_BUILT(put_Left(LONG))
  KS_PAGE_HOST_NOT_BUILT(get_Top(LONG*))
  KS_PAGE_HOST_NOT_BUILT(put_Top(LONG))
  KS_PAGE_HOST_NOT_BUILT(get_Width(LONG*))
  KS_PAGE_HOST_NOT_BUILT(put_Width(LONG))
  KS_PAGE_HOST_NOT_BUILT(get_Height(LONG*))
  KS_PAGE_HOST_NOT_BUILT(put_Height(LONG))
  KS_PAGE_HOST_NOT_BUILT(get_LocationName(BSTR*))
  KS_PAGE_HOST_NOT_BUILT(get_Busy(VARIANT_BOOL*))
  KS_PAGE_HOST_NOT_BUILT(Quit())
  KS_PAGE_HOST_NOT_BUILT(ClientToWindow(int*, int*))
  KS_PAGE_HOST_NOT_BUILT(PutProperty(BSTR, VARIANT))
  KS_PAGE_HOST_NOT_BUILT(GetProperty(BSTR, VARIANT*))
  KS_PAGE_HOST_NOT_BUILT(get_Name(BSTR*))
  KS_PAGE_HOST_NOT_BUILT(get_HWND(LONG_PTR*))
  KS_PAGE_HOST_NOT_BUILT(get_FullName(BSTR*))
  KS_PAGE_HOST_NOT_BUILT(get_Path(BSTR*))
  KS_PAGE_HOST_NOT_BUILT(get_Visible(VARIANT_BOOL*))
  KS_PAGE_HOST_NOT_BUILT(put_Visible(VARIANT_BOOL))
  KS_PAGE_HOST_NOT_BUILT(get_StatusBar(VARIANT_BOOL*))
  KS_PAGE_HOST_NOT_BUILT(put_StatusBar(VARIANT_BOOL))
  KS_PAGE_HOST_NOT_BUILT(get_StatusText(BSTR*))
  KS_PAGE_HOST_NOT_BUILT(put_StatusText(BSTR))
  KS_PAGE_HOST_NOT_BUILT(get_ToolBar(int*))
  KS_PAGE_HOST_NOT_BUILT(put_ToolBar(int))
  KS_PAGE_HOST_NOT_BUILT(get_MenuBar(VARIANT_BOOL*))
  KS_PAGE_HOST_NOT_BUILT(put_MenuBar(VARIANT_BOOL))
  KS_PAGE_HOST_NOT_BUILT(get_FullScreen(VARIANT_BOOL*))
  KS_PAGE_HOST_NOT_BUILT(put_FullScreen(VARIANT_BOOL))

 private:
  std::u16string url_;
};

#undef KS_PAGE_HOST_NOT_BUILT

// The page's site: the top-level browser service is itself, the browser
// application service its browser.
class PageSite final : public ks::ComObject<PageSite, IServiceProvider> {
 public:
  explicit PageSite(std::u16string url) : browser_(ks::MakeComObject<PageBrowser>(std::move(url))) {}
  // Nulls the result first, so an unknown service leaves null beside E_NOINTERFACE. For a known
  // service the riid still decides, through QueryInterface on the site or on its browser.
  HRESULT STDMETHODCALLTYPE QueryService(REFGUID service, REFIID riid, void** object) override {
    *object = nullptr;
    if (service == SID_STopLevelBrowser) return QueryInterface(riid, object);
    if (service == SID_SWebBrowserApp) return browser_->QueryInterface(riid, object);
    return E_NOINTERFACE;
  }

 private:
  // Holds the browser for the site's lifetime.
  ks::ComPtr<PageBrowser> browser_;
};

}  // namespace plover_test
