// The browser object: navigation with its two events (cancel honoured,
// the page loaded when the loop runs), the new-window handler, reloads,
// clicks and forms, commands, keys, late binding and the members left
// unbuilt.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/base/global_memory.h"
#include "platform/base/wstr.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/ax_host_window.h"
#include "platform/com/bstr.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/dialog.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "platform/ui/modal_script.h"
#include "platform/web/browser_driver.h"
#include "platform/web/src/browser_control.h"
#include "platform/web/src/url_resolution.h"
#include "platform/web/tests/navigation_sink.h"
#include "platform/web/web_browser.h"
#include "testing/scratch_folder.h"
#include "testing/test_data_dir.h"
#include "testing/xvfb_display.h"

namespace ks::web {
namespace {

std::u16string DataPage(const char* name) { return ToUtf16(std::string(KESTRANE_TEST_DATA_DIR) + "/pages/" + name); }

// Empty when the clipboard cannot be opened or holds no Unicode text. The text is copied while the
// block is locked, and the handle is not freed because the clipboard still owns it.
std::u16string ClipboardText() {
  std::u16string text;
  if (!OpenClipboard(nullptr)) return text;
  if (HGLOBAL data = GetClipboardData(CF_UNICODETEXT)) {
    if (auto* chars = static_cast<const char16_t*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

// Gives a test its own browser with an event sink attached before the first navigation. The sink's
// `before` and `complete` lists add up over the whole test, so after one Open each holds one URL
// and later counts start from there.
class WebBrowserControl : public ::testing::Test {
 protected:
  void SetUp() override { sink_->AdviseOn(static_cast<IWebBrowser2*>(browser_.Get())); }
  // Asks for the navigation, then runs the loop until the browser is idle. A failed ASSERT in here
  // leaves only this helper, and the test goes on after the call.
  void Open(const std::u16string& target) {
    ASSERT_EQ(browser_->Navigate(Bstr(target), nullptr, nullptr, nullptr, nullptr), S_OK);
    ASSERT_TRUE(WaitUntilIdle(Browser(), 10000));
  }
  IWebBrowser2* Browser() { return static_cast<IWebBrowser2*>(browser_.Get()); }

  ComPtr<BrowserControl> browser_ = MakeComObject<BrowserControl>();
  ComPtr<testing::NavigationSink> sink_ = MakeComObject<testing::NavigationSink>();
};

// Checks a navigation on both sides of the message loop. Navigate itself raises the before event
// and leaves the browser busy without a document; the page and the complete event come only once
// WaitUntilIdle runs the loop.
TEST_F(WebBrowserControl, NavigateAsksFirstThenLoadsWhenTheLoopRuns) {
  const std::u16string url = FileUrlOfPath(DataPage("options.xml"));
  ASSERT_EQ(browser_->Navigate(Bstr(DataPage("options.xml")), nullptr, nullptr, nullptr, nullptr), S_OK);
  ASSERT_EQ(sink_->before, std::vector<std::u16string>{url}) << "local files go as file URLs";
  VARIANT_BOOL busy = VARIANT_FALSE;
  browser_->get_Busy(&busy);
  EXPECT_EQ(busy, VARIANT_TRUE);
  ComPtr<IDispatch> document;
  // A missing document is still S_OK with a null pointer, so callers have to test the pointer and
  // not the result.
  ASSERT_EQ(browser_->get_Document(document.Put()), S_OK);
  EXPECT_FALSE(document) << "no page before the loop has run";
  EXPECT_TRUE(sink_->complete.empty());

  ASSERT_TRUE(WaitUntilIdle(Browser(), 10000));
  EXPECT_EQ(sink_->complete, std::vector<std::u16string>{url});
  Bstr location;
  browser_->get_LocationURL(location.Out());
  EXPECT_EQ(location.View(), url);
  EXPECT_NE(ShownText(Browser()).find(u"Name: Caf\u00e9 & \"quotes\""), std::u16string::npos);
  ASSERT_EQ(browser_->get_Document(document.Put()), S_OK);
  EXPECT_TRUE(document);
}

// The sink's hook refuses the second navigation, yet Navigate answers S_OK, so a caller cannot
// tell from the result. The refusal shows in the idle state, the single complete event left by
// Open and the unchanged URL.
TEST_F(WebBrowserControl, ACancelledNavigationKeepsThePageAndLoadsNothing) {
  Open(DataPage("page.html"));
  sink_->cancel = [](const std::u16string&) { return true; };
  ASSERT_EQ(browser_->Navigate(Bstr(DataPage("options.xml")), nullptr, nullptr, nullptr, nullptr), S_OK);
  // Starts as the opposite of what is expected, so a get_Busy that writes nothing fails the check.
  VARIANT_BOOL busy = VARIANT_TRUE;
  browser_->get_Busy(&busy);
  EXPECT_EQ(busy, VARIANT_FALSE);
  EXPECT_EQ(sink_->complete.size(), 1u);
  EXPECT_EQ(ShownUrl(Browser()), FileUrlOfPath(DataPage("page.html")));
}

// A navigation flagged for a new window reaches the handler within the Navigate2 call, without the
// loop running, and the sink hears nothing of it.
TEST_F(WebBrowserControl, TheNewWindowFlagGoesToTheHandlerWithoutEvents) {
  std::vector<std::u16string> opened;
  const NewWindowHandler previous = SetNewWindowHandler([&](const std::u16string& url) { opened.push_back(url); });
  Variant flags(static_cast<int32_t>(navOpenInNewWindow));
  Variant target(u"http://h.example/doc.pdf");
  ASSERT_EQ(browser_->Navigate2(&target, &flags, nullptr, nullptr, nullptr), S_OK);
  // Put back before the checks, because the handler refers to the local `opened` and would outlive
  // it.
  SetNewWindowHandler(previous);
  EXPECT_EQ(opened, std::vector<std::u16string>{u"http://h.example/doc.pdf"});
  EXPECT_TRUE(sink_->before.empty());
}

// Pins which URLs pass: the case of the scheme does not matter, a bare path has no scheme, and a
// line break inside refuses even an http URL. An ftp URL is refused although IsHierarchicalScheme
// accepts its scheme.
TEST(WebBrowserNewWindow, OnlyWebAndFileUrlsGoToTheDesktopBrowser) {
  const struct {
    const char16_t* url;
    bool opens;
  } cases[] = {{u"http://h/a", true},   {u"HTTPS://h/a", true},        {u"file:///d/a.pdf", true},
               {u"kspro:GoHelp", false}, {u"javascript:x()", false},    {u"mailto:a@b", false},
               {u"/d/a.pdf", false},     {u"http://h/a\nb", false},     {u"ftp://h/a", false}};
  for (const auto& c : cases) EXPECT_EQ(OpensInDesktopBrowser(c.url), c.opens) << ToUtf8(c.url);
}

// The file changes on disk between Open and Refresh2, so "after" can only come from a fresh read.
// Both event counts stay at the one that Open left.
TEST_F(WebBrowserControl, RefreshReadsThePageAgainWithoutEvents) {
  ::ks::testing::ScratchFolder dir;
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // browser reads it.
  std::ofstream(dir.File("p.html")) << "<p>before</p>";
  Open(dir.Wide("p.html"));
  std::ofstream(dir.File("p.html")) << "<p>after</p>";
  Variant level(static_cast<int32_t>(REFRESH_NORMAL));
  ASSERT_EQ(browser_->Refresh2(&level), S_OK);
  ASSERT_TRUE(WaitUntilIdle(Browser(), 10000));
  EXPECT_EQ(ShownText(Browser()), u"after");
  EXPECT_EQ(sink_->before.size(), 1u);
  EXPECT_EQ(sink_->complete.size(), 1u);
}

// The sink cancels the KSPro: URLs and lets the script link proceed. The listener is added after
// Open, so `heard` has three entries where the sink has four. Requests that the page cannot
// satisfy answer E_INVALIDARG and raise no event.
TEST_F(WebBrowserControl, ClicksAndFormsGoThroughBeforeNavigate2) {
  Open(DataPage("options.xml"));
  std::vector<std::pair<NavigationEvent, std::u16string>> heard;
  const int listener = AddNavigationListener(
      [&](IWebBrowser2*, NavigationEvent event, const std::u16string& url) { heard.emplace_back(event, url); });
  sink_->cancel = [](const std::u16string& url) { return url.starts_with(u"KSPro:"); };

  EXPECT_EQ(Click(Browser(), u"KSPro:GoViewerOptions"), S_OK);
  // Two fields are given and the others keep the values in the page's form, which is how
  // DecimalPlaces=2 and AutoZoom=true get into the URL checked below.
  EXPECT_EQ(Submit(Browser(), u"KSPro:Save3DViewerOptions", {{u"Units", u"Inches"}, {u"Grid", u"true"}}), S_OK);
  // The next three fail on a value that Units does not offer, a field the form does not have, and
  // an action that no form on the page has.
  EXPECT_EQ(Submit(Browser(), u"KSPro:Save3DViewerOptions", {{u"Units", u"Furlongs"}}), E_INVALIDARG);
  EXPECT_EQ(Submit(Browser(), u"KSPro:Save3DViewerOptions", {{u"NoSuchField", u"1"}}), E_INVALIDARG);
  EXPECT_EQ(Submit(Browser(), u"KSPro:Elsewhere", {}), E_INVALIDARG);
  EXPECT_EQ(Click(Browser(), u"javascript:alert('x')"), S_OK);
  EXPECT_EQ(Click(Browser(), u"nowhere.xml"), E_INVALIDARG);
  EXPECT_TRUE(WaitUntilIdle(Browser(), 10000));
  // Removed ahead of the first ASSERT, which could return early and leave behind a listener that
  // refers to the dead `heard`.
  RemoveNavigationListener(listener);

  ASSERT_EQ(sink_->before.size(), 4u);
  EXPECT_EQ(sink_->before[1], u"KSPro:GoViewerOptions");
  EXPECT_EQ(sink_->before[2], u"KSPro:Save3DViewerOptions?Units=Inches&DecimalPlaces=2&AutoZoom=true&Grid=true");
  EXPECT_EQ(sink_->before[3], u"javascript:alert('x')");
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0].first, NavigationEvent::kCancelled);
  EXPECT_EQ(heard[2].first, NavigationEvent::kProceeds);
  EXPECT_EQ(sink_->complete.size(), 1u) << "a script link proceeds and loads nothing";
  EXPECT_EQ(ShownUrl(Browser()), FileUrlOfPath(DataPage("options.xml")));
}

// The link's target is missing, which does not fail the navigation: it completes under the URL
// asked for, with a page that gives the reason. The last entry is checked because Open has already
// added its own.
TEST_F(WebBrowserControl, ALinkToAnotherPageLoadsIt) {
  Open(DataPage("page.html"));
  ASSERT_EQ(Click(Browser(), u"sub/next.html"), S_OK);
  ASSERT_TRUE(WaitUntilIdle(Browser(), 10000));
  const std::u16string next = FileUrlOfPath(DataPage("sub/next.html"));
  EXPECT_EQ(sink_->complete.back(), next);
  EXPECT_NE(ShownText(Browser()).find(u"The page cannot be shown"), std::u16string::npos) << "a missing file says so";
}

// Pins the answers of ExecWB: S_OK for copy and save, disabled for paste on a page without an
// editable field, and not supported for a command number the browser does not know.
TEST_F(WebBrowserControl, CopyTakesTheSelectionPasteFindsNothingEditable) {
  Open(DataPage("page.html"));
  ASSERT_EQ(Select(Browser(), u"Second"), S_OK);
  EXPECT_EQ(Select(Browser(), u"not on the page"), E_INVALIDARG);
  // Known old text, so the check below proves that the copy replaced it.
  SetClipboardUnicodeText(u"old", 3);
  ASSERT_EQ(browser_->ExecWB(OLECMDID_COPY, OLECMDEXECOPT_DONTPROMPTUSER, nullptr, nullptr), S_OK);
  EXPECT_EQ(ClipboardText(), u"Second");
  EXPECT_EQ(browser_->ExecWB(OLECMDID_PASTE, OLECMDEXECOPT_DONTPROMPTUSER, nullptr, nullptr), OLECMDERR_E_DISABLED);
  EXPECT_EQ(browser_->ExecWB(OLECMDID_SAVE, OLECMDEXECOPT_DONTPROMPTUSER, nullptr, nullptr), S_OK);
  EXPECT_EQ(browser_->ExecWB(99, 0, nullptr, nullptr), OLECMDERR_E_NOTSUPPORTED);
}

// Prints to a PDF through the dialog, then once more with the dialog cancelled. The dialog is
// modal, so its answers have to be scripted before ExecWB, which does not return until the dialog
// has closed.
TEST_F(WebBrowserControl, PrintShowsThePrintDialogAndPrintsTheText) {
  Open(DataPage("page.html"));
  ::ks::testing::ScratchFolder dir;
  const std::u16string pdf = dir.Wide("page.pdf");
  {
    ui::ModalScript script;
    script.Inspect([&](HWND dialog) { SetDlgItemTextW(dialog, 1152, pdf.c_str()); }).Click(IDOK);
    ASSERT_EQ(browser_->ExecWB(OLECMDID_PRINT, OLECMDEXECOPT_PROMPTUSER, nullptr, nullptr), S_OK);
  }
  ASSERT_TRUE(std::filesystem::exists(ToUtf8(pdf)));
  // The printed text is checked only where pdftotext is installed; elsewhere the test asks only
  // that the file exists.
  if (::ks::testing::OnPath("pdftotext")) {
    const std::string text = dir.File("page.txt");
    ASSERT_EQ(std::system(("pdftotext '" + ToUtf8(pdf) + "' '" + text + "'").c_str()), 0);
    std::ifstream in(text);
    const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(printed.find("First line of text"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Third"), std::string::npos);
  }
  ui::ModalScript cancel;
  cancel.Click(IDCANCEL);
  EXPECT_EQ(browser_->ExecWB(OLECMDID_PRINT, OLECMDEXECOPT_PROMPTUSER, nullptr, nullptr), OLECMDERR_E_CANCELED);
}

// S_FALSE leaves the key to the host, S_OK means the browser has used it. Return is used only once
// Tab has put the focus on a link; after two Tabs it navigates to the URL checked last.
TEST_F(WebBrowserControl, TabAndReturnFollowTheFocusedLink) {
  Open(DataPage("page.html"));
  MSG tab{nullptr, WM_KEYDOWN, VK_TAB, 0, 0, {}};
  MSG enter{nullptr, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
  MSG other{nullptr, WM_KEYDOWN, 'A', 0, 0, {}};
  EXPECT_EQ(browser_->TranslateAccelerator(&other), S_FALSE);
  EXPECT_EQ(browser_->TranslateAccelerator(&enter), S_FALSE) << "no link has the focus yet";
  EXPECT_EQ(browser_->TranslateAccelerator(&tab), S_OK);
  EXPECT_EQ(browser_->TranslateAccelerator(&tab), S_OK);
  EXPECT_EQ(browser_->TranslateAccelerator(&enter), S_OK);
  EXPECT_EQ(sink_->before.back(), u"file:///abs/path.3D");
}

// Drives the browser through IDispatch alone, as late-bound callers do: a name is looked up for
// its id, then invoked with arguments packed by hand. The lower-case "navigate" shows that the
// lookup ignores case.
TEST_F(WebBrowserControl, HostsReachTheBuiltMembersByName) {
  ComPtr<IDispatch> late;
  ASSERT_EQ(browser_->QueryInterface(IidOf<IDispatch>(), late.PutVoid()), S_OK);
  auto idOf = [&](const char16_t* name) {
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    late->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
    return id;
  };
  Variant url(DataPage("page.html").c_str());
  DISPPARAMS params{&url, nullptr, 1, 0};
  ASSERT_EQ(late->Invoke(idOf(u"navigate"), IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr), S_OK);
  ASSERT_TRUE(WaitUntilIdle(Browser(), 10000));
  Variant document;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  ASSERT_EQ(late->Invoke(idOf(u"Document"), IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &document, nullptr, nullptr), S_OK);
  EXPECT_EQ(document.vt, VT_DISPATCH);
  Variant off(false);
  // A property put passes its value as a named argument with this id, so both counts in `setter`
  // are 1.
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS setter{&off, &put, 1, 1};
  EXPECT_EQ(late->Invoke(idOf(u"RegisterAsDropTarget"), IID_NULL, 0, DISPATCH_PROPERTYPUT, &setter, nullptr, nullptr,
                         nullptr),
            S_OK);
  EXPECT_EQ(idOf(u"GoBack"), DISPID_UNKNOWN) << "members not built have no name";
}

// Expects E_NOTIMPL from each call in the list. The out variables are shared between calls because
// their values are not looked at. A failure prints the zero-based place in the list: member 4 is
// Refresh, which is unbuilt although Refresh2 works.
TEST_F(WebBrowserControl, MembersNoCallerUsesAnswerNotImplemented) {
  IWebBrowser2* b = Browser();
  LONG number = 0;
  VARIANT_BOOL flag = VARIANT_FALSE;
  BSTR text = nullptr;
  IDispatch* object = nullptr;
  int size = 0;
  LONG_PTR handle = 0;
  Variant value;
  const HRESULT results[] = {
      b->GoBack(), b->GoForward(), b->GoHome(), b->GoSearch(), b->Refresh(), b->Stop(),
      b->get_Application(&object), b->get_Parent(&object), b->get_Container(&object),
      b->get_TopLevelContainer(&flag), b->get_Type(&text), b->get_Left(&number), b->put_Left(1),
      b->get_Top(&number), b->put_Top(1), b->get_Width(&number), b->put_Width(1), b->get_Height(&number),
      b->put_Height(1), b->get_LocationName(&text), b->Quit(), b->ClientToWindow(&size, &size),
      b->PutProperty(nullptr, value), b->GetProperty(nullptr, &value), b->get_Name(&text), b->get_HWND(&handle),
      b->get_FullName(&text), b->get_Path(&text), b->get_Visible(&flag), b->put_Visible(VARIANT_TRUE),
      b->get_StatusBar(&flag), b->put_StatusBar(VARIANT_TRUE), b->get_StatusText(&text), b->get_ToolBar(&size),
      b->put_ToolBar(1), b->get_MenuBar(&flag), b->put_MenuBar(VARIANT_TRUE), b->get_FullScreen(&flag),
      b->put_FullScreen(VARIANT_TRUE), b->QueryStatusWB(1, &number), b->ShowBrowserBar(nullptr, nullptr, nullptr),
      b->get_ReadyState(&number), b->get_Offline(&flag), b->put_Offline(VARIANT_TRUE), b->get_Silent(&flag),
      b->put_Silent(VARIANT_TRUE), b->get_RegisterAsBrowser(&flag), b->put_RegisterAsBrowser(VARIANT_TRUE),
      b->get_RegisterAsDropTarget(&flag), b->get_TheaterMode(&flag), b->put_TheaterMode(VARIANT_TRUE),
      b->get_AddressBar(&flag), b->put_AddressBar(VARIANT_TRUE), b->get_Resizable(&flag),
      b->put_Resizable(VARIANT_TRUE)};
  for (size_t i = 0; i < std::size(results); ++i) EXPECT_EQ(results[i], E_NOTIMPL) << "member " << i;
  EXPECT_EQ(b->put_StatusText(Bstr(u"Kestrane  (IE)")), S_OK);
  EXPECT_EQ(StatusText(b), u"Kestrane  (IE)");
}

// Makes the browser through COM by its class id, for which RegisterBrowserClass has to run before
// CoCreateInstance. The one object must answer for the listed interfaces, and LiveBrowsers must
// include a browser made this way.
TEST(WebBrowserClass, MadeByClassIdAnsweringTheBrowserInterfaces) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  RegisterBrowserClass();
  ComPtr<IWebBrowser2> browser;
  ASSERT_EQ(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_ALL, IidOf<IWebBrowser2>(), browser.PutVoid()), S_OK);
  for (const IID& iid : {IidOf<IWebBrowserApp>(), IidOf<IWebBrowser>(), IidOf<IDispatch>(), IidOf<IOleObject>(),
                         IidOf<IOleInPlaceActiveObject>(), IidOf<IConnectionPointContainer>()}) {
    ComPtr<IUnknown> itf;
    EXPECT_EQ(browser->QueryInterface(iid, itf.PutVoid()), S_OK);
  }
  const auto live = LiveBrowsers();
  EXPECT_TRUE(std::any_of(live.begin(), live.end(), [&](const auto& b) { return b.Get() == browser.Get(); }));
}

}  // namespace
}  // namespace ks::web

namespace ks::web {
namespace {

// Lets the host window create the control: the window text names the class, and both names, in
// either case, must give a browser that navigates. AtlAxWinInit registers the window class, so it
// runs before the first host is created.
TEST(WebBrowserHostWindow, TheHostWindowMakesTheBrowserByItsNamesAndShowsItsPages) {
  ComInit com;
  ASSERT_TRUE(AtlAxWinInit());
  HWND parent = CreateWindowExW(0, u"Static", u"", WS_OVERLAPPEDWINDOW, 0, 0, 500, 400, nullptr, nullptr, nullptr, nullptr);
  for (const char16_t* name : {u"Shell.Explorer", u"shell.explorer.2"}) {
    HWND host = CreateWindowExW(0, kAxHostWindowClass, name, WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, parent,
                                reinterpret_cast<HMENU>(1), nullptr, nullptr);
    ComPtr<IUnknown> control;
    ASSERT_EQ(AtlAxGetControl(host, control.Put()), S_OK) << ToUtf8(name);
    ComPtr<IWebBrowser2> browser;
    ASSERT_EQ(control.As(std::addressof(browser)), S_OK);
    ASSERT_EQ(browser->Navigate(Bstr(DataPage("page.html")), nullptr, nullptr, nullptr, nullptr), S_OK);
    ASSERT_TRUE(WaitUntilIdle(browser.Get(), 10000));
    EXPECT_EQ(ShownUrl(browser.Get()), FileUrlOfPath(DataPage("page.html")));
    // `control` and `browser` still hold their references here and release them at the end of the
    // turn, after the window is gone.
    DestroyWindow(host);
  }
  DestroyWindow(parent);
}

}  // namespace
}  // namespace ks::web
