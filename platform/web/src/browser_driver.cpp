/*
 * Reads and operates a live browser from C++: browsers::Find turns the IWebBrowser2 pointer into
 * its BrowserControl, and the work is then done on the Page that control shows. The readers give
 * empty results for an unknown browser, while Click, Submit and Select answer E_INVALIDARG. Click
 * and Submit end in BrowserControl::Follow, and the next page loads only when the thread's
 * messages run, so call WaitUntilIdle before reading it.
 */
#include "platform/web/browser_driver.h"

#include <chrono>
#include <thread>

#include "platform/base/wstr.h"
#include "platform/ui/message_queue.h"
#include "platform/web/src/browser_control.h"
#include "platform/web/src/browser_registry.h"
#include "platform/web/src/url_resolution.h"

namespace ks::web {
namespace {

// Null both for an unknown browser and for one with no page. The share returned keeps the page
// valid while the caller walks its lists.
std::shared_ptr<Page> ShownPage(IWebBrowser2* browser) {
  BrowserControl* control = browsers::Find(browser);
  return control ? control->Shown() : nullptr;
}

}  // namespace

std::u16string ShownUrl(IWebBrowser2* browser) {
  const auto page = ShownPage(browser);
  return page ? page->Url() : std::u16string();
}

std::string ShownHtml(IWebBrowser2* browser) {
  const auto page = ShownPage(browser);
  return page ? page->Html() : std::string();
}

std::u16string ShownText(IWebBrowser2* browser) {
  const auto page = ShownPage(browser);
  return page ? page->Text() : std::u16string();
}

// Needs no page, only a known browser, and returns a copy that later status changes do not touch.
std::u16string StatusText(IWebBrowser2* browser) {
  BrowserControl* control = browsers::Find(browser);
  return control ? control->Status() : std::u16string();
}

// Each entry carries both href and url, and Click accepts either of them.
std::vector<ShownLink> ShownLinks(IWebBrowser2* browser) {
  std::vector<ShownLink> links;
  if (const auto page = ShownPage(browser))
    for (const Link& link : page->Links()) links.push_back({link.href, link.url, link.text});
  return links;
}

std::vector<ShownForm> ShownForms(IWebBrowser2* browser) {
  std::vector<ShownForm> forms;
  if (const auto page = ShownPage(browser))
    for (const Form& form : page->Forms()) {
      ShownForm shown{form.action, form.method, {}};
      for (const FormField& field : form.fields) shown.fields.emplace_back(field.name, Page::FieldValue(field));
      forms.push_back(std::move(shown));
    }
  return forms;
}

// The first link in page order that equals the text exactly wins, and its url is followed even
// when href matched. The local page keeps that string alive while Follow runs.
HRESULT Click(IWebBrowser2* browser, std::u16string_view link) {
  BrowserControl* control = browsers::Find(browser);
  const auto page = control ? control->Shown() : nullptr;
  if (!page) return E_INVALIDARG;
  for (const Link& candidate : page->Links())
    if (candidate.href == link || candidate.url == link) return control->Follow(candidate.url);
  return E_INVALIDARG;
}

HRESULT Submit(IWebBrowser2* browser, std::u16string_view action,
               const std::vector<std::pair<std::u16string, std::u16string>>& values) {
  BrowserControl* control = browsers::Find(browser);
  const auto page = control ? control->Shown() : nullptr;
  if (!page) return E_INVALIDARG;
  for (const Form& form : page->Forms()) {
    // An empty action means the page's own URL. A form can be named by its action as written or by
    // the resolved URL.
    const std::u16string resolved = ResolveReference(page->Url(), form.action.empty() ? page->Url() : form.action);
    if (form.action != action && resolved != action) continue;
    // Tested after the match, so a matching post form ends the search here and later forms are not
    // tried.
    if (form.method == u"post") return E_NOTIMPL;
    // Every value is checked before any is set, so a refused one changes nothing.
    for (const auto& [name, value] : values) {
      // Starts afresh for each value: a name without a field is refused, and where several fields
      // share a name, each must accept the value.
      bool found = false;
      for (const FormField& field : form.fields) {
        if (field.name != name) continue;
        found = true;
        if (!Page::Accepts(field, value)) return E_INVALIDARG;
      }
      if (!found) return E_INVALIDARG;
    }
    for (const auto& [name, value] : values)
      for (const FormField& field : form.fields)
        if (field.name == name && !page->SetFieldValue(field, value)) return E_INVALIDARG;
    // Built after the values are set, so the query carries them. The action's own query is
    // replaced: /find?x=1 with q set to tea ends in /find?q=tea.
    const std::u16string url = std::u16string(WithoutQuery(resolved)) + u"?" + Page::FormQuery(form);
    return control->Follow(url);
  }
  return E_INVALIDARG;
}

HRESULT Select(IWebBrowser2* browser, std::u16string_view text) {
  BrowserControl* control = browsers::Find(browser);
  return control ? control->SelectText(text) : E_INVALIDARG;
}

// False means only that the limit ran out; a null browser or a failing get_Busy counts as idle.
// Call it on the browser's thread, since PeekMessageW sees only the calling thread's queue.
bool WaitUntilIdle(IWebBrowser2* browser, DWORD limitMs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  for (;;) {
    VARIANT_BOOL busy = VARIANT_FALSE;
    if (!browser || FAILED(browser->get_Busy(&busy)) || busy == VARIANT_FALSE) return true;
    MSG msg;
    bool handled = false;
    // The null window takes messages for every window of the thread, the hidden load window
    // included; without this loop the load would never run.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
      handled = true;
    }
    if (std::chrono::steady_clock::now() >= until) return false;
    // Sleeps only after a round with no messages, so follow-up messages are taken at once and an
    // empty queue does not spin the processor.
    if (!handled) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace ks::web
