// A host's DWebBrowserEvents2 sink for the browser's tests: it records
// each BeforeNavigate2 and NavigateComplete2 and cancels the navigations
// a test names.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/com/browser_host.h"
#include "platform/com/comobject.h"
#include "platform/com/connectionpoint.h"

namespace ks::web::testing {

// Stands in for a host that listens to a browser's events. AdviseOn connects it to the browser's
// connection point, after which events arrive through Invoke and are sorted by DISPID. A test sets
// the two callbacks before it navigates and reads the recorded lists afterwards.
class NavigationSink final : public ComObject<NavigationSink, DWebBrowserEvents2> {
 public:
  std::vector<std::u16string> before, complete;
  // Filled together with before, so flags[i] belongs to before[i].
  std::vector<LONG> flags;
  // Has a default that refuses nothing, because Invoke calls it without a check. onBefore has no
  // default and is tested before its call.
  std::function<bool(const std::u16string&)> cancel = [](const std::u16string&) { return false; };
  std::function<void(const std::u16string&)> onBefore;

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    BeforeNavigate2Arguments navigation;
    // An event whose arguments cannot be read is passed over, and Invoke still answers S_OK.
    if (id == DISPID_BEFORENAVIGATE2 && ReadBeforeNavigate2(params, navigation)) {
      const std::u16string url(BstrView(navigation.url));
      // The URL is recorded before cancel is asked, so a cancelled navigation appears in before as
      // well.
      before.push_back(url);
      flags.push_back(navigation.flags);
      // Only VARIANT_TRUE is ever written; a navigation that is let through leaves the flag as it
      // came.
      if (cancel(url)) *navigation.cancel = VARIANT_TRUE;
      if (onBefore) onBefore(url);
    } else if (id == DISPID_NAVIGATECOMPLETE2) {
      if (BSTR url = ReadNavigateComplete2(params)) complete.emplace_back(BstrView(url));
    }
    return S_OK;
  }

  // Advises on `browser`'s events; the cookie for Unadvise.
  DWORD AdviseOn(IUnknown* browser) {
    ComPtr<IConnectionPointContainer> points;
    ComPtr<IConnectionPoint> point;
    DWORD cookie = 0;
    // The second call uses the pointer the first one fills, so it must run only after that one
    // succeeded. If either fails, Advise is skipped and the cookie returned is 0.
    if (SUCCEEDED(browser->QueryInterface(IidOf<IConnectionPointContainer>(), points.PutVoid())) &&
        SUCCEEDED(points->FindConnectionPoint(IidOf<DWebBrowserEvents2>(), point.Put())))
      point->Advise(static_cast<DWebBrowserEvents2*>(this), &cookie);
    return cookie;
  }
};

}  // namespace ks::web::testing
