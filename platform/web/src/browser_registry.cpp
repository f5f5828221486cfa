/*
 * Keeps the process-wide list of live browsers, the navigation listeners and the new-window
 * handler behind one mutex. Enter and Leave add and remove a control as a bare pointer, Find maps
 * a COM pointer back to it, and Tell and OpenNewWindow pass news on to the callbacks. Callbacks
 * are copied under the lock and run after its release, so they may call back into these functions.
 */
#include "platform/web/src/browser_registry.h"

#include <mutex>
#include <utility>

#include "platform/base/shell_execute.h"
#include "platform/web/src/browser_control.h"
#include "platform/web/src/url_resolution.h"

namespace ks::web {
namespace {

// The lock guards every other field. The browser pointers hold no reference, so a control must
// call Leave before it is gone.
struct Registry {
  std::mutex lock;
  std::vector<BrowserControl*> browsers;
  std::vector<std::pair<int, NavigationListener>> listeners;
  // Ids run 1, 2, 3 and are not reused after a removal, so an old id cannot remove a newer
  // listener.
  int nextListener = 1;
  NewWindowHandler newWindow;
};

// Allocated and never deleted, so a control or listener that leaves during program exit still
// finds the registry.
Registry& TheRegistry() {
  static auto* registry = new Registry();
  return *registry;
}

// The check comes first because the shell's open verb starts programs and documents as well; a URL
// that fails it is dropped without any report.
void OpenWithDesktop(const std::u16string& url) {
  if (!OpensInDesktopBrowser(url)) return;
  ShellExecuteW(nullptr, u"open", url.c_str(), nullptr, nullptr, 1);
}

}  // namespace

namespace browsers {

void Enter(BrowserControl* browser) {
  Registry& registry = TheRegistry();
  std::lock_guard hold(registry.lock);
  registry.browsers.push_back(browser);
}

void Leave(BrowserControl* browser) {
  Registry& registry = TheRegistry();
  std::lock_guard hold(registry.lock);
  std::erase(registry.browsers, browser);
}

// COM promises one IUnknown pointer per object, so comparing identities recognises the browser
// through whichever interface it came. QueryInterface runs before the lock is taken. The result
// carries no reference: the caller's own one must keep the control alive.
BrowserControl* Find(IWebBrowser2* browser) {
  if (!browser) return nullptr;
  ComPtr<IUnknown> identity;
  if (FAILED(browser->QueryInterface(IID_IUnknown, identity.PutVoid()))) return nullptr;
  Registry& registry = TheRegistry();
  std::lock_guard hold(registry.lock);
  for (BrowserControl* known : registry.browsers)
    if (static_cast<IUnknown*>(static_cast<IOleObject*>(known)) == identity.Get() ||
        static_cast<IWebBrowser2*>(known) == browser)
      return known;
  return nullptr;
}

// The references are taken under the lock, so no control can finish Leave while the list is being
// copied.
std::vector<ComPtr<IWebBrowser2>> All() {
  Registry& registry = TheRegistry();
  std::lock_guard hold(registry.lock);
  std::vector<ComPtr<IWebBrowser2>> all;
  for (BrowserControl* browser : registry.browsers) all.emplace_back(static_cast<IWebBrowser2*>(browser));
  return all;
}

// The mutex is not recursive: a listener that calls ShownUrl, which ends in Find, would hang if
// the lock were still held. A listener removed during the round still hears this event.
void Tell(IWebBrowser2* browser, NavigationEvent event, const std::u16string& url) {
  std::vector<std::pair<int, NavigationListener>> listeners;
  {
    Registry& registry = TheRegistry();
    std::lock_guard hold(registry.lock);
    listeners = registry.listeners;
  }
  for (const auto& [id, listener] : listeners) listener(browser, event, url);
}

// A handler that is set replaces the desktop entirely; the fallback runs only when there is none.
void OpenNewWindow(const std::u16string& url) {
  NewWindowHandler handler;
  {
    Registry& registry = TheRegistry();
    std::lock_guard hold(registry.lock);
    handler = registry.newWindow;
  }
  if (handler) handler(url);
  else OpenWithDesktop(url);
}

}  // namespace browsers

std::vector<ComPtr<IWebBrowser2>> LiveBrowsers() { return browsers::All(); }

int AddNavigationListener(NavigationListener listener) {
  Registry& registry = TheRegistry();
  std::lock_guard hold(registry.lock);
  const int id = registry.nextListener++;
  registry.listeners.emplace_back(id, std::move(listener));
  return id;
}

void RemoveNavigationListener(int id) {
  Registry& registry = TheRegistry();
  std::lock_guard hold(registry.lock);
  std::erase_if(registry.listeners, [id](const auto& entry) { return entry.first == id; });
}

// Returns the handler it replaces, so a caller can put it back later; an empty one brings the
// desktop fallback back.
NewWindowHandler SetNewWindowHandler(NewWindowHandler handler) {
  Registry& registry = TheRegistry();
  std::lock_guard hold(registry.lock);
  return std::exchange(registry.newWindow, std::move(handler));
}

// Other schemes, such as mailto, give false. Control characters are refused wherever they stand: a
// tab (0x09) fails, while a space (0x20) passes.
bool OpensInDesktopBrowser(std::u16string_view url) {
  const std::u16string scheme = SchemeOf(url);
  if (scheme != u"http" && scheme != u"https" && scheme != u"file") return false;
  // One argument with nothing a reader could take for an option or a second one.
  for (char16_t c : url)
    if (c < 0x20 || c == 0x7F) return false;
  return !url.empty() && url[0] != u'-';
}

}  // namespace ks::web
