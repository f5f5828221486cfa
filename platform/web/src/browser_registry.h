// The process's live browsers, the navigation listeners and the
// new-window handler of the driver (browser_driver.h), kept for the
// browsers themselves.
#pragma once

#include <string>
#include <vector>

#include "platform/com/comptr.h"
#include "platform/web/browser_driver.h"

namespace ks::web {

class BrowserControl;

namespace browsers {

void Enter(BrowserControl* browser);
void Leave(BrowserControl* browser);
// The browser object behind `browser`; null for another object.
BrowserControl* Find(IWebBrowser2* browser);
std::vector<ComPtr<IWebBrowser2>> All();
void Tell(IWebBrowser2* browser, NavigationEvent event, const std::u16string& url);
void OpenNewWindow(const std::u16string& url);

}  // namespace browsers
}  // namespace ks::web
