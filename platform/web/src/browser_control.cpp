/*
 * Implements a browser control that loads pages from its thread's message loop and shows them
 * through a presenter library on a native display, or else draws their text itself. Host calls,
 * page clicks and Return on a focused link meet in NavigateTo, which asks the event sinks, notes
 * the URL and posts a message to a hidden window; LoadPending then reads the page, swaps it in,
 * shows it and reports completion. The counter generation_ makes an older load give way to a newer
 * navigation. Refresh2 and Reload take a similar posted path, but fire no navigation events.
 */
#include "platform/web/src/browser_control.h"

#include <dlfcn.h>

#include <cstdio>

#include "platform/base/module.h"
#include "platform/base/path.h"
#include "platform/base/wstr.h"
#include "platform/com/com_guard.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/display_backend.h"
#include "platform/ui/input_state.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "platform/web/src/browser_registry.h"
#include "platform/web/src/page_loader.h"
#include "platform/web/src/page_printing.h"
#include "platform/web/src/url_resolution.h"
#include "platform/web/web_browser.h"

namespace ks::web {
namespace {

constexpr WCHAR kLoaderClass[] = u"KsWebBrowserLoader";
constexpr UINT kLoadMessage = WM_APP + 1;
constexpr UINT kReloadMessage = WM_APP + 2;

// Only the first call's procedure counts; the class is registered once for the process and shared
// by all browsers.
void RegisterLoaderClass(WNDPROC procedure) {
  static const bool registered = [procedure] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = procedure;
    wc.lpszClassName = kLoaderClass;
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
}

// A missing value, or one that cannot be read as a number, counts as 0, which NavigateTo treats as
// no flags. The conversion goes into a copy, so the caller's value is untouched.
LONG LongOf(const VARIANT* value) {
  if (!value) return 0;
  Variant converted;
  if (FAILED(VariantChangeType(&converted, value, 0, VT_I4))) return 0;
  return converted.lVal;
}

// A VT_BYREF | VT_VARIANT argument pointing at `target`.
Variant ByRef(VARIANT* target) {
  Variant v;
  v.vt = VT_BYREF | VT_VARIANT;
  // Only the address is stored, so `target` must outlive the call the argument is used in.
  v.pvarVal = target;
  return v;
}

// The library is looked for once in a process: a failure is remembered as null and reported a
// single time, and a success is never unloaded because the function stays in use.
CreatePresenterFunction PresenterFactory() {
  static const CreatePresenterFunction factory = [] () -> CreatePresenterFunction {
    const std::string self = ToUtf8(ModuleFileOf(reinterpret_cast<const void*>(&KsWebRegisterBrowserClass)));
    // The presenter is expected beside this module: "/a/b/lib.so" gives "/a/b/". A path without a
    // slash gives an empty folder, and dlopen then searches its usual places.
    const std::string folder = self.substr(0, self.rfind('/') + 1);
    void* library = dlopen((folder + kPresenterLibrary).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      std::fprintf(stderr, "web browser: pages stay headless: %s\n", dlerror());
      return nullptr;
    }
    return reinterpret_cast<CreatePresenterFunction>(dlsym(library, kCreatePresenterSymbol));
  }();
  return factory;
}

}  // namespace

BrowserControl::BrowserControl() : events_(AddConnectionPoint(IidOf<DWebBrowserEvents2>())) {}

HRESULT BrowserControl::FinalConstruct() {
  RegisterLoaderClass(&BrowserControl::LoaderProcedure);
  // A window that is never shown, there only to receive posted messages. If it cannot be made,
  // construction still succeeds, since NavigateTo and Refresh2 then load directly.
  loader_ = CreateWindowExW(0, kLoaderClass, nullptr, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  if (loader_) SetWindowLongPtrW(loader_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  browsers::Enter(this);
  return S_OK;
}

BrowserControl::~BrowserControl() {
  // The order matters: the browser leaves the list first, and the document, which a host may still
  // hold, is cut off from it. The presenter goes while its client still exists, and messages still
  // queued for the loader vanish with its window.
  browsers::Leave(this);
  if (document_) document_->Detach();
  presenter_.reset();
  if (loader_) DestroyWindow(loader_);
}

HRESULT BrowserControl::QueryOtherInterface(REFIID riid, void** ppv) {
  // Both are bases of IWebBrowser2, so the same pointer serves for them.
  if (riid == IidOf<IWebBrowserApp>() || riid == IidOf<IWebBrowser>()) {
    *ppv = static_cast<IWebBrowser2*>(this);
    AddRef();
    return S_OK;
  }
  return E_NOINTERFACE;
}

const CLSID& BrowserControl::ControlClassId() const { return CLSID_WebBrowser; }
const IID& BrowserControl::ControlEventsIid() const { return IidOf<DWebBrowserEvents2>(); }

LRESULT BrowserControl::LoaderProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  // Null for messages that arrive while the window is being created, before FinalConstruct stores
  // the pointer; those get the default handling.
  auto* browser = reinterpret_cast<BrowserControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (browser && message == kLoadMessage) {
    ComPtr<BrowserControl> hold(browser);  // a sink may let go of the browser meanwhile
    browser->LoadPending(static_cast<unsigned>(w));
    return 0;
  }
  if (browser && message == kReloadMessage) {
    ComPtr<BrowserControl> hold(browser);
    browser->Reload();
    return 0;
  }
  return DefWindowProcW(window, message, w, l);
}

// --- navigation ----------------------------------------------------------

HRESULT BrowserControl::Navigate(BSTR url, VARIANT* flags, VARIANT* targetFrameName, VARIANT* postData,
                                 VARIANT* headers) {
  if (!url) return E_INVALIDARG;
  return Guarded([&] { return NavigateTo(NavigationUrl(BstrView(url)), LongOf(flags), targetFrameName, postData, headers); });
}

HRESULT BrowserControl::Navigate2(VARIANT* url, VARIANT* flags, VARIANT* targetFrameName, VARIANT* postData,
                                  VARIANT* headers) {
  if (!url) return E_INVALIDARG;
  Variant text;
  if (FAILED(VariantChangeType(&text, url, 0, VT_BSTR)) || !text.bstrVal) return E_INVALIDARG;
  return Guarded([&] {
    return NavigateTo(NavigationUrl(BstrView(text.bstrVal)), LongOf(flags), targetFrameName, postData, headers);
  });
}

HRESULT BrowserControl::NavigateTo(const std::u16string& target, LONG flags, const VARIANT* targetFrameName,
                                   const VARIANT* postData, const VARIANT* headers) {
  // Such a request leaves this browser's page and any load on its way alone, and BeforeNavigate2
  // is not fired for it.
  if (flags & navOpenInNewWindow) {
    browsers::Tell(this, NavigationEvent::kNewWindow, target);
    browsers::OpenNewWindow(target);
    return S_OK;
  }
  const bool proceeds = FireBeforeNavigate2(target, flags, targetFrameName, postData, headers);
  browsers::Tell(this, proceeds ? NavigationEvent::kProceeds : NavigationEvent::kCancelled, target);
  // A script link runs nothing: pages here hold no code that is run.
  if (!proceeds || SchemeOf(target) == u"javascript") return S_OK;
  pendingUrl_ = target;
  loadPending_ = true;
  // Two calls before the loop runs give, say, generations 1 and 2. Message 1 then no longer
  // matches and is dropped, so only the second URL is loaded.
  const unsigned generation = ++generation_;
  // Posting lets Navigate return before NavigateComplete2 fires. Only when posting is impossible
  // does the load happen inside the call.
  if (!loader_ || !PostMessageW(loader_, kLoadMessage, generation, 0)) LoadPending(generation);
  return S_OK;
}

// Takes the URL as already resolved, without the NavigationUrl step of Navigate, yet still passes
// BeforeNavigate2, so a host can cancel a clicked link too.
HRESULT BrowserControl::Follow(const std::u16string& url) {
  return Guarded([&] { return NavigateTo(url, 0, nullptr, nullptr, nullptr); });
}

void BrowserControl::NavigationRequested(const std::u16string& url) { Follow(url); }

bool BrowserControl::FireBeforeNavigate2(const std::u16string& url, LONG flags, const VARIANT* targetFrameName,
                                         const VARIANT* postData, const VARIANT* headers) {
  Variant urlValue{std::u16string_view(url)};
  Variant flagsValue(static_cast<int32_t>(flags));
  Variant frameValue, postValue, headersValue;
  // Follows a reference the caller passed and copies the value behind it. An argument that was not
  // given stays an empty variant.
  if (targetFrameName) VariantCopyInd(&frameValue, targetFrameName);
  if (postData) VariantCopyInd(&postValue, postData);
  if (headers) VariantCopyInd(&headersValue, headers);
  VARIANT_BOOL cancel = VARIANT_FALSE;
  Variant cancelValue;
  cancelValue.vt = VT_BYREF | VT_BOOL;
  cancelValue.pboolVal = &cancel;
  // Sinks get references to local copies. What they write to the URL or flags is lost after the
  // call; only `cancel` is read back.
  events_.FireDispatch(DISPID_BEFORENAVIGATE2,
                       {Variant(static_cast<IDispatch*>(this)), ByRef(&urlValue), ByRef(&flagsValue),
                        ByRef(&frameValue), ByRef(&postValue), ByRef(&headersValue), cancelValue});
  // Any value but VARIANT_FALSE cancels, so a sink that writes 1 and not the proper -1 is
  // understood as well.
  return cancel == VARIANT_FALSE;
}

void BrowserControl::FireNavigateComplete2(const std::u16string& url) {
  Variant urlValue{std::u16string_view(url)};
  events_.FireDispatch(DISPID_NAVIGATECOMPLETE2, {Variant(static_cast<IDispatch*>(this)), ByRef(&urlValue)});
}

void BrowserControl::LoadPending(unsigned generation) {
  if (generation != generation_ || !loadPending_) return;
  // Copied because a navigation started during the load overwrites pendingUrl_, while the event
  // below must name the page that was loaded.
  const std::u16string url = pendingUrl_;
  std::shared_ptr<Page> page = LoadPage(url);
  if (generation != generation_) return;  // another navigation started while this one loaded
  if (document_) document_->Detach();
  document_ = nullptr;
  page_ = std::move(page);
  // Cleared before the events, so a sink that asks get_Busy hears that the page is there, and one
  // that navigates again sets it anew without this call undoing that.
  loadPending_ = false;
  selection_.clear();
  // The index counts links of the old page and would point at an unrelated one in the new.
  focusedLink_ = -1;
  Present();
  FireNavigateComplete2(url);
  browsers::Tell(this, NavigationEvent::kComplete, url);
}

HRESULT BrowserControl::Refresh2(VARIANT* level) {
  (void)level;  // every level reads the page again from its file
  // A navigation on its way reads its page fresh anyway.
  if (!page_ || loadPending_ || reloadPending_) return S_OK;
  reloadPending_ = true;
  if (!loader_ || !PostMessageW(loader_, kReloadMessage, 0, 0)) Reload();
  return S_OK;
}

void BrowserControl::Reload() {
  if (!reloadPending_) return;
  reloadPending_ = false;
  // A navigation that began after the refresh was queued wins: it replaces the page anyway.
  if (!page_ || loadPending_) return;
  std::shared_ptr<Page> page = LoadPage(page_->Url());
  if (document_) document_->Detach();
  document_ = nullptr;
  page_ = std::move(page);
  selection_.clear();
  focusedLink_ = -1;
  Present();
}

// Busy lasts from queuing a load until the page has been replaced. A cancelled navigation does not
// make the browser busy.
HRESULT BrowserControl::get_Busy(VARIANT_BOOL* busy) {
  if (!busy) return E_POINTER;
  *busy = loadPending_ || reloadPending_ ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT BrowserControl::get_Document(IDispatch** document) {
  if (!document) return E_POINTER;
  *document = nullptr;
  if (!page_) return S_OK;
  return Guarded([&] {
    // Made on first request and kept until the page is replaced, so repeated calls give the same
    // object. Having no page is no error: the caller gets S_OK and null.
    if (!document_) document_ = MakeComObject<HtmlDocument>(page_, static_cast<DocumentHost*>(this));
    return document_->QueryInterface(IidOf<IDispatch>(), reinterpret_cast<void**>(document));
  });
}

HRESULT BrowserControl::get_LocationURL(BSTR* url) {
  if (!url) return E_POINTER;
  return Guarded([&] {
    *url = NewBstr(page_ ? page_->Url() : std::u16string());
    return S_OK;
  });
}

HRESULT BrowserControl::put_StatusText(BSTR statusText) {
  statusText_ = BstrView(statusText);
  return S_OK;
}

// Nothing is ever dropped on the browser; the flag is kept as the host set it.
HRESULT BrowserControl::put_RegisterAsDropTarget(VARIANT_BOOL value) {
  dropTarget_ = value != VARIANT_FALSE;
  return S_OK;
}

// --- commands --------------------------------------------------------------

HRESULT BrowserControl::ExecWB(LONG command, LONG options, VARIANT*, VARIANT*) {
  switch (command) {
    case OLECMDID_COPY:
      CopySelection();
      return S_OK;
    case OLECMDID_PASTE:
      return OLECMDERR_E_DISABLED;  // a shown page holds nothing editable
    case OLECMDID_SAVE:
      return S_OK;  // a page shown from its file has nothing of its own to write
    case OLECMDID_PRINT:
      // The layer's Print dialog is the only way to a printer, so every
      // option shows it.
      (void)options;
      if (!page_) return OLECMDERR_E_DISABLED;
      // Before the control has a window of its own, the container's serves in its place.
      return PrintPage(ControlWindow() ? ControlWindow() : ContainerWindow(), *page_, presenter_.get());
    default:
      return OLECMDERR_E_NOTSUPPORTED;
  }
}

HRESULT BrowserControl::SelectText(std::u16string_view text) {
  if (!page_) return E_INVALIDARG;
  const std::u16string whole = page_->Text();
  if (text.empty()) {
    selection_ = whole;
    return S_OK;
  }
  // Text the page does not contain is refused and the earlier selection stays.
  if (whole.find(text) == std::u16string::npos) return E_INVALIDARG;
  selection_ = text;
  return S_OK;
}

void BrowserControl::CopySelection() {
  std::u16string text = selection_;
  if (presenter_) presenter_->SelectionText(text);
  // With nothing selected the clipboard keeps what it had.
  if (!text.empty()) SetClipboardUnicodeText(text.c_str(), text.size());
}

void BrowserControl::PageChanged() { Present(); }

// --- showing ---------------------------------------------------------------

void BrowserControl::Present() {
  // Tried again for each page, because the control may have had no window, or none on the display,
  // when the last one loaded.
  StartPresenter();
  if (presenter_ && page_) presenter_->Show(page_->Html(), page_->Url());
  if (HWND window = ControlWindow()) InvalidateRect(window, nullptr, TRUE);
}

// On a display, WebKit shows the pages in the browser's window; where it
// cannot, the reason goes to stderr once and the browser draws headless.
void BrowserControl::StartPresenter() {
  HWND window = ControlWindow();
  if (presenter_ || presenterTried_ || !window) return;
  ui::DisplayBackend* backend = ui::CurrentDisplayBackend();
  if (!backend || !backend->NativeDisplay()) return;
  const uintptr_t xWindow = backend->NativeWindow(window);
  if (!xWindow) return;  // not on the display yet: the next page or size tries again
  // Set only once there is a display and a native window. Returns above this line leave room for
  // another attempt; a library or presenter that fails below is not tried again by this browser.
  presenterTried_ = true;
  CreatePresenterFunction create = PresenterFactory();
  if (!create) return;
  RECT client{};
  GetClientRect(window, &client);
  std::string why;
  presenter_.reset(create(xWindow, client.right, client.bottom, static_cast<PresenterClient*>(this), &why));
  if (!presenter_) std::fprintf(stderr, "web browser: pages stay headless: %s\n", why.c_str());
}

bool BrowserControl::ProcessWindowMessage(HWND, UINT message, WPARAM w, LPARAM l, LRESULT* result) {
  switch (message) {
    case WM_SIZE:
      StartPresenter();
      if (presenter_) presenter_->Resize(LOWORD(l), HIWORD(l));
      return false;
    case WM_SHOWWINDOW:
      // A page may have been loaded before the window was on the display, so a presenter started
      // here is given that page at once.
      if (w && !presenter_) {
        StartPresenter();
        if (presenter_ && page_) presenter_->Show(page_->Html(), page_->Url());
      }
      return false;
    case WM_KEYDOWN: {
      // TranslateAccelerator takes a whole MSG, so one is rebuilt with the fields it reads. Keys
      // it does not use return false and go on to other handling.
      MSG msg{};
      msg.message = message;
      msg.wParam = w;
      msg.lParam = l;
      if (TranslateAccelerator(&msg) != S_OK) return false;
      *result = 0;
      return true;
    }
    default:
      return false;
  }
}

// Headless the page is its text, line by line, the focused link marked.
HRESULT BrowserControl::OnDraw(DrawInfo& info) {
  const RECT area{info.bounds->left, info.bounds->top, info.bounds->right, info.bounds->bottom};
  FillRect(info.dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  if (!page_) return S_OK;
  const std::u16string text = page_->Text();
  HGDIOBJ old = SelectObject(info.dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(info.dc, TRANSPARENT);
  SetTextColor(info.dc, RGB(0, 0, 0));
  TEXTMETRICW metrics{};
  GetTextMetricsW(info.dc, &metrics);
  // The fallback of 16 keeps y growing when the font gives no height; otherwise all lines would
  // land on one another.
  const int lineHeight = metrics.tmHeight > 0 ? metrics.tmHeight + 2 : 16;
  int y = area.top + 8;
  size_t at = 0;
  while (at <= text.size() && y < area.bottom) {
    // The last line has no line feed, so the end is capped at the text's length. For "a\nb" the
    // ends are 1 and 3, and `at` becomes 2, then 4, which is past the length and stops the loop.
    const size_t end = std::min(text.find(u'\n', at), text.size());
    TextOutW(info.dc, area.left + 8, y, text.c_str() + at, static_cast<int>(end - at));
    y += lineHeight;
    at = end + 1;
  }
  // The device context belongs to the caller and gets its own font back.
  SelectObject(info.dc, old);
  return S_OK;
}

// --- keyboard --------------------------------------------------------------

HRESULT BrowserControl::TranslateAccelerator(LPMSG msg) {
  if (!msg || msg->message != WM_KEYDOWN || !page_) return S_FALSE;
  if (msg->wParam == VK_TAB) {
    // The high bit of the key state means Shift is down, which turns Tab into a step backwards.
    MoveLinkFocus((GetKeyState(VK_SHIFT) & 0x8000) == 0);
    return S_OK;
  }
  if (msg->wParam == VK_RETURN && focusedLink_ >= 0) {
    const std::vector<Link> links = page_->Links();
    // PageChanged shows the altered page without resetting the focus, so the index may exceed the
    // links there are now.
    if (static_cast<size_t>(focusedLink_) >= links.size()) return S_FALSE;
    Follow(links[static_cast<size_t>(focusedLink_)].url);
    return S_OK;
  }
  return S_FALSE;
}

void BrowserControl::MoveLinkFocus(bool forward) {
  const int count = static_cast<int>(page_->Links().size());
  if (count == 0) return;
  // -1 means no link has the focus: Tab then starts at the first and Shift+Tab at the last.
  // Otherwise a step back adds count - 1 to avoid a negative remainder: with 3 links, 0 goes to (0
  // + 2) % 3 = 2.
  if (focusedLink_ < 0) focusedLink_ = forward ? 0 : count - 1;
  else focusedLink_ = (focusedLink_ + (forward ? 1 : count - 1)) % count;
}

}  // namespace ks::web
