// A stand-in for the web page and browser around the 3D control: the
// site's container answers the page document, the site the browser
// services, and every call the control makes is recorded.
//
//   auto page = ks::MakeComObject<orbis_test::FakeWebPage>(u"http://h/docs/page.html");
//   page->body->innerHtml = u"<embed src='a.3D'>";
//   prepareSite = [&](ks::ControlSite& site) { site.ActAsPage(page->Identity()); };
#pragma once

#include <string>
#include <vector>

#include "platform/com/browser_host.h"
#include "platform/com/com_guard.h"
#include "platform/com/comobject.h"
#include "testing/fake_unknown.h"

namespace orbis_test {

// Fakes the COM objects that a control meets inside a web page. The control asks FakeWebPage for a
// service through QueryService and gets either the page itself or its FakeBrowser; from the page
// it reaches the body and, through two FakeCollection objects, one embed and one script. Setters
// store into public members that tests read directly, so a test arranges the page before it starts
// the control and inspects the members afterwards. Methods made with KS_FAKE_PAGE_NOT_BUILT answer
// E_NOTIMPL and write nothing to their out parameters.
#define KS_FAKE_PAGE_NOT_BUILT(...) \
  HRESULT STDMETHODCALLTYPE __VA_ARGS__ override { return E_NOTIMPL; }

// No script reaches these objects late-bound.
#define KS_FAKE_PAGE_NO_DISPATCH                                                                                  \
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {                                            \
    *count = 0;                                                                                                  \
    return S_OK;                                                                                                 \
  }                                                                                                              \
  KS_FAKE_PAGE_NOT_BUILT(GetTypeInfo(UINT, LCID, ITypeInfo**))                                                   \
  KS_FAKE_PAGE_NOT_BUILT(GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*))                                  \
  KS_FAKE_PAGE_NOT_BUILT(Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*))

// One element of the page: the body, an embed or a script.
class FakeElement final
    : public ks::ComObject<FakeElement, IDispatch, IHTMLElement, IHTMLEmbedElement, IHTMLScriptElement> {
 public:
  KS_FAKE_PAGE_NO_DISPATCH
  HRESULT STDMETHODCALLTYPE get_innerHTML(BSTR* html) override {
    *html = ks::NewBstr(innerHtml);
    return S_OK;
  }
  // Only records the insertion, as position, bar and markup: u"<p>" put at u"beforeEnd" is stored
  // as u"beforeEnd|<p>". innerHtml is left alone, so a later get_innerHTML does not show the
  // inserted markup.
  HRESULT STDMETHODCALLTYPE insertAdjacentHTML(BSTR where, BSTR html) override {
    inserted.emplace_back(std::u16string(ks::BstrView(where)) + u"|" + std::u16string(ks::BstrView(html)));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE scrollIntoView(VARIANT) override {
    ++scrolls;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_innerHTML(BSTR html) override {
    innerHtml = ks::BstrView(html);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_hidden(BSTR* value) override {
    *value = ks::NewBstr(hidden);
    return S_OK;
  }
  // Keeps the latest value for get_hidden and the whole sequence in hiddenPuts. An element hidden
  // and then shown again ends at u"false" just like one never touched; only the two entries in
  // hiddenPuts tell them apart.
  HRESULT STDMETHODCALLTYPE put_hidden(BSTR value) override {
    hidden = ks::BstrView(value);
    hiddenPuts.push_back(hidden);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_htmlFor(BSTR value) override {
    htmlFor = ks::BstrView(value);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_event(BSTR value) override {
    event = ks::BstrView(value);
    return S_OK;
  }

  // hidden is text, not a VARIANT_BOOL, because the property travels as a BSTR. A test sets it to
  // u"true" to play an embed that the page itself hides.
  std::u16string innerHtml, hidden = u"false", htmlFor, event;
  std::vector<std::u16string> inserted, hiddenPuts;
  int scrolls = 0;
};

// Holds its elements through ComPtr, so an element stays alive while it is listed, and finds them
// by number only, not by name or id.
class FakeCollection final : public ks::ComObject<FakeCollection, IHTMLElementCollection> {
 public:
  HRESULT STDMETHODCALLTYPE get_length(LONG* length) override {
    *length = static_cast<LONG>(items.size());
    return S_OK;
  }
  // Takes a VT_I4 index in the first argument and ignores the second. Another variant type, a
  // negative index or one past the end still answers S_OK but with a null element, so a caller has
  // to test the pointer as well as the result. With one item, index 0 gives that item and index 1
  // gives null. A returned element carries a reference that the caller must release.
  HRESULT STDMETHODCALLTYPE item(VARIANT name, VARIANT, IDispatch** element) override {
    *element = nullptr;
    if (name.vt != VT_I4 || name.lVal < 0 || name.lVal >= static_cast<LONG>(items.size())) return S_OK;
    *element = static_cast<IDispatch*>(items[name.lVal].Get());
    (*element)->AddRef();
    return S_OK;
  }
  std::vector<ks::ComPtr<FakeElement>> items;
};

// Plays the browser behind the page: it answers with the page's address and document, and records
// status texts and navigations instead of acting on them.
class FakeBrowser final : public ks::ComObject<FakeBrowser, ks::testing::NoDispatch<IWebBrowser2>> {
 public:
  HRESULT STDMETHODCALLTYPE get_LocationURL(BSTR* value) override {
    *value = ks::NewBstr(url);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_StatusText(BSTR text) override {
    statusTexts.emplace_back(ks::BstrView(text));
    return S_OK;
  }
  // Logs the target and reports success. url and document do not change, so a relative name
  // followed later still resolves against the address given at construction.
  HRESULT STDMETHODCALLTYPE Navigate(BSTR target, VARIANT*, VARIANT*, VARIANT*, VARIANT*) override {
    navigations.emplace_back(ks::BstrView(target));
    return S_OK;
  }
  // The caller gets a reference of its own to release. Without a page the answer is null, still
  // with S_OK.
  HRESULT STDMETHODCALLTYPE get_Document(IDispatch** value) override {
    *value = document;
    if (document) document->AddRef();
    return S_OK;
  }
  // The remaining methods exist so that the class is not abstract. If the control starts to depend
  // on one of them, it sees E_NOTIMPL until the method gets a body here.
  KS_FAKE_PAGE_NOT_BUILT(GoBack())
  KS_FAKE_PAGE_NOT_BUILT(GoForward())
  KS_FAKE_PAGE_NOT_BUILT(GoHome())
  KS_FAKE_PAGE_NOT_BUILT(GoSearch())
  KS_FAKE_PAGE_NOT_BUILT(Refresh())
  KS_FAKE_PAGE_NOT_BUILT(Refresh2(VARIANT*))
  KS_FAKE_PAGE_NOT_BUILT(Stop())
  KS_FAKE_PAGE_NOT_BUILT(get_Application(IDispatch**))
  KS_FAKE_PAGE_NOT_BUILT(get_Parent(IDispatch**))
  KS_FAKE_PAGE_NOT_BUILT(get_Container(IDispatch**))
  KS_FAKE_PAGE_NOT_BUILT(get_TopLevelContainer(VARIANT_BOOL*))
  KS_FAKE_PAGE_NOT_BUILT(get_Type(BSTR*))
  KS_FAKE_PAGE_NOT_BUILT(get_Left(LONG*))
  KS_FAKE_PAGE_NOT_BUILT(put_Left(LONG))
  KS_FAKE_PAGE_NOT_BUILT(get_Top(LONG*))
  KS_FAKE_PAGE_NOT_BUILT(put_Top(LONG))
  KS_FAKE_PAGE_NOT_BUILT(get_Width(LONG*))
  KS_FAKE_PAGE_NOT_BUILT(put_Width(LONG))
  KS_FAKE_PAGE_NOT_BUILT(get_Height(LONG*))
  KS_FAKE_PAGE_NOT_BUILT(put_Height(LONG))
  KS_FAKE_PAGE_NOT_BUILT(get_LocationName(BSTR*))
  KS_FAKE_PAGE_NOT_BUILT(get_Busy(VARIANT_BOOL*))
  KS_FAKE_PAGE_NOT_BUILT(Quit())
  KS_FAKE_PAGE_NOT_BUILT(ClientToWindow(int*, int*))
  KS_FAKE_PAGE_NOT_BUILT(PutProperty(BSTR, VARIANT))
  KS_FAKE_PAGE_NOT_BUILT(GetProperty(BSTR, VARIANT*))
  KS_FAKE_PAGE_NOT_BUILT(get_Name(BSTR*))
  KS_FAKE_PAGE_NOT_BUILT(get_HWND(LONG_PTR*))
  KS_FAKE_PAGE_NOT_BUILT(get_FullName(BSTR*))
  KS_FAKE_PAGE_NOT_BUILT(get_Path(BSTR*))
  KS_FAKE_PAGE_NOT_BUILT(get_Visible(VARIANT_BOOL*))
  KS_FAKE_PAGE_NOT_BUILT(put_Visible(VARIANT_BOOL))
  KS_FAKE_PAGE_NOT_BUILT(get_StatusBar(VARIANT_BOOL*))
  KS_FAKE_PAGE_NOT_BUILT(put_StatusBar(VARIANT_BOOL))
  KS_FAKE_PAGE_NOT_BUILT(get_StatusText(BSTR*))
  KS_FAKE_PAGE_NOT_BUILT(get_ToolBar(int*))
  KS_FAKE_PAGE_NOT_BUILT(put_ToolBar(int))
  KS_FAKE_PAGE_NOT_BUILT(get_MenuBar(VARIANT_BOOL*))
  KS_FAKE_PAGE_NOT_BUILT(put_MenuBar(VARIANT_BOOL))
  KS_FAKE_PAGE_NOT_BUILT(get_FullScreen(VARIANT_BOOL*))
  KS_FAKE_PAGE_NOT_BUILT(put_FullScreen(VARIANT_BOOL))
  KS_FAKE_PAGE_NOT_BUILT(Navigate2(VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*))
  KS_FAKE_PAGE_NOT_BUILT(QueryStatusWB(LONG, LONG*))
  KS_FAKE_PAGE_NOT_BUILT(ExecWB(LONG, LONG, VARIANT*, VARIANT*))
  KS_FAKE_PAGE_NOT_BUILT(ShowBrowserBar(VARIANT*, VARIANT*, VARIANT*))
  KS_FAKE_PAGE_NOT_BUILT(get_ReadyState(LONG*))
  KS_FAKE_PAGE_NOT_BUILT(get_Offline(VARIANT_BOOL*))
  KS_FAKE_PAGE_NOT_BUILT(put_Offline(VARIANT_BOOL))
  KS_FAKE_PAGE_NOT_BUILT(get_Silent(VARIANT_BOOL*))
  KS_FAKE_PAGE_NOT_BUILT(put_Silent(VARIANT_BOOL))
  KS_FAKE_PAGE_NOT_BUILT(get_RegisterAsBrowser(VARIANT_BOOL*))
  KS_FAKE_PAGE_NOT_BUILT(put_RegisterAsBrowser(VARIANT_BOOL))
  KS_FAKE_PAGE_NOT_BUILT(get_RegisterAsDropTarget(VARIANT_BOOL*))
  KS_FAKE_PAGE_NOT_BUILT(put_RegisterAsDropTarget(VARIANT_BOOL))
  KS_FAKE_PAGE_NOT_BUILT(get_TheaterMode(VARIANT_BOOL*))
  KS_FAKE_PAGE_NOT_BUILT(put_TheaterMode(VARIANT_BOOL))
  KS_FAKE_PAGE_NOT_BUILT(get_AddressBar(VARIANT_BOOL*))
  KS_FAKE_PAGE_NOT_BUILT(put_AddressBar(VARIANT_BOOL))
  KS_FAKE_PAGE_NOT_BUILT(get_Resizable(VARIANT_BOOL*))
  KS_FAKE_PAGE_NOT_BUILT(put_Resizable(VARIANT_BOOL))

  std::u16string url;
  // Held without AddRef, because the page already holds the browser through a ComPtr and a counted
  // pointer back would keep both alive for ever. It is valid only while the page exists.
  IDispatch* document = nullptr;  // the page, which owns the browser
  // Both lists are in call order, so front is the control's first call and back its latest.
  std::vector<std::u16string> statusTexts, navigations;
};

// The page: its document (body, embeds, scripts) and the browser services;
// `withBrowser` false makes it an HTML document without a browser.
class FakeWebPage final : public ks::ComObject<FakeWebPage, IDispatch, IHTMLDocument2, IServiceProvider> {
 public:
  // The member initialisers have already made the browser, the elements and the collections when
  // this body runs, so it only wires them together. The collections share their elements with the
  // embed and script members: a value set through page->embed is the one the control reads through
  // get_embeds.
  explicit FakeWebPage(std::u16string url, bool withBrowser = true) : withBrowser_(withBrowser) {
    browser->url = std::move(url);
    browser->document = static_cast<IDispatch*>(this);
    embeds->items.push_back(embed);
    scripts->items.push_back(script);
  }
  KS_FAKE_PAGE_NO_DISPATCH
  HRESULT STDMETHODCALLTYPE get_body(IHTMLElement** value) override { return body->QueryInterface(ks::IidOf<IHTMLElement>(), reinterpret_cast<void**>(value)); }
  // The AddRef pays for the caller's later Release. Without it that Release would use up the
  // reference held by the page's own ComPtr, leaving the page with a dangling collection.
  HRESULT STDMETHODCALLTYPE get_embeds(IHTMLElementCollection** value) override {
    *value = embeds.Get();
    embeds->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_scripts(IHTMLElementCollection** value) override {
    *value = scripts.Get();
    scripts->AddRef();
    return S_OK;
  }
  // The control runs no editing command on its page.
  KS_FAKE_PAGE_NOT_BUILT(execCommand(BSTR, VARIANT_BOOL, VARIANT, VARIANT_BOOL*))
  HRESULT STDMETHODCALLTYPE QueryService(REFGUID service, REFIID riid, void** object) override {
    *object = nullptr;
    // Refuses both services while the document interfaces keep working, which is how the control
    // can meet an HTML document that has no browser behind it.
    if (!withBrowser_) return E_NOINTERFACE;
    // The page stands in for the top-level browser too. A caller that asks this service for
    // IServiceProvider and then asks that for SID_SWebBrowserApp arrives back here and is given
    // the browser.
    if (service == SID_STopLevelBrowser) return QueryInterface(riid, object);
    if (service == SID_SWebBrowserApp) return browser->QueryInterface(riid, object);
    return E_NOINTERFACE;
  }

  // Public so that tests can arrange and inspect them. The page's references keep these objects
  // alive after the control has let go of them, so results can still be read then.
  ks::ComPtr<FakeBrowser> browser = ks::MakeComObject<FakeBrowser>();
  ks::ComPtr<FakeElement> body = ks::MakeComObject<FakeElement>();
  ks::ComPtr<FakeElement> embed = ks::MakeComObject<FakeElement>();
  ks::ComPtr<FakeElement> script = ks::MakeComObject<FakeElement>();
  ks::ComPtr<FakeCollection> embeds = ks::MakeComObject<FakeCollection>();
  ks::ComPtr<FakeCollection> scripts = ks::MakeComObject<FakeCollection>();

 private:
  // Affects QueryService alone: the browser object is made even when this is false, and a test can
  // still reach it through the member.
  bool withBrowser_;
};

}  // namespace orbis_test
