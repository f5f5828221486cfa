// Driving the live browsers of this process as a user would, for tests
// and scripted runs (reader-run): what each shows, a click on a link, a
// form sent, a selection, and listening to what they do.
//
//   std::vector<ks::ComPtr<IWebBrowser2>> browsers = ks::web::LiveBrowsers();
//   ks::web::WaitUntilIdle(browsers[0].Get(), 5000);     // pumps this thread's messages
//   ks::web::Click(browsers[0].Get(), u"KSPro:GoViewerOptions");
//   ks::web::Submit(browsers[0].Get(), u"KSPro:Save3DViewerOptions", {{u"Units", u"Inches"}});
//   const int listener = ks::web::AddNavigationListener(
//       [](IWebBrowser2*, ks::web::NavigationEvent event, const std::u16string& url) { ... });
//
// Every call runs on the browser's thread. A click and a submission go
// the way the user's do: BeforeNavigate2 first, which the host may cancel.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/com/browser_host.h"
#include "platform/com/comptr.h"

namespace ks::web {

// The browsers that exist now, oldest first.
KS_PLATFORM_API std::vector<ComPtr<IWebBrowser2>> LiveBrowsers();

// The URL of the page shown (a local file as its file URL), its HTML
// (UTF-8) and its text line by line; empty while none is shown or for an
// object that is no browser of this library.
KS_PLATFORM_API std::u16string ShownUrl(IWebBrowser2* browser);
KS_PLATFORM_API std::string ShownHtml(IWebBrowser2* browser);
KS_PLATFORM_API std::u16string ShownText(IWebBrowser2* browser);
// The last status text a host set.
KS_PLATFORM_API std::u16string StatusText(IWebBrowser2* browser);

struct ShownLink {
  std::u16string href;  // as written in the page
  std::u16string url;   // as a click resolves it
  std::u16string text;
};
struct ShownForm {
  std::u16string action;  // as written
  std::u16string method;  // "get" or "post"
  std::vector<std::pair<std::u16string, std::u16string>> fields;  // name and current value, in order
};
KS_PLATFORM_API std::vector<ShownLink> ShownLinks(IWebBrowser2* browser);
KS_PLATFORM_API std::vector<ShownForm> ShownForms(IWebBrowser2* browser);

// Clicks the first link whose href as written or resolved URL is `link`;
// E_INVALIDARG when the page has none.
KS_PLATFORM_API HRESULT Click(IWebBrowser2* browser, std::u16string_view link);
// Sets the fields of the first form whose action as written (or resolved)
// is `action` and submits it. E_INVALIDARG when no form has that action, a
// field is not in the form or a list has no such option (nothing is sent
// then); E_NOTIMPL for a form that posts.
KS_PLATFORM_API HRESULT Submit(IWebBrowser2* browser, std::u16string_view action,
                               const std::vector<std::pair<std::u16string, std::u16string>>& values);
// The selection a copy takes: `text` when the page's text holds it, the
// whole text for an empty one; E_INVALIDARG when the page does not hold it.
KS_PLATFORM_API HRESULT Select(IWebBrowser2* browser, std::u16string_view text);

// Pumps this thread's messages until the browser has no page on its way,
// at most `limitMs`; false when it is still busy then.
KS_PLATFORM_API bool WaitUntilIdle(IWebBrowser2* browser, DWORD limitMs);

enum class NavigationEvent : int {
  kProceeds,   // BeforeNavigate2 let it go on
  kCancelled,  // a sink cancelled it
  kComplete,   // NavigateComplete2
  kNewWindow,  // handed to the new-window handler
};
using NavigationListener = std::function<void(IWebBrowser2* browser, NavigationEvent event, const std::u16string& url)>;
// Listeners hear every browser's navigations in the order they were added.
KS_PLATFORM_API int AddNavigationListener(NavigationListener listener);
KS_PLATFORM_API void RemoveNavigationListener(int id);

// Where a navigation asked to open in a new window goes. The default opens
// http, https and file URLs with the desktop's browser (one argument, no
// shell) and drops anything else. Returns the handler it replaces; an
// empty handler restores the default.
using NewWindowHandler = std::function<void(const std::u16string& url)>;
KS_PLATFORM_API NewWindowHandler SetNewWindowHandler(NewWindowHandler handler);
// The default handler's decision: whether `url` may go to the desktop's browser.
KS_PLATFORM_API bool OpensInDesktopBrowser(std::u16string_view url);

}  // namespace ks::web
