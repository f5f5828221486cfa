// The page handed out by get_Document: its body's markup read and
// replaced (by its interface and by name), the editing commands, its
// embeds and scripts, and a document that outlives its page's turn.
#include <gtest/gtest.h>

#include <memory>

#include "platform/base/wstr.h"
#include "platform/com/bstr.h"
#include "platform/web/browser_driver.h"
#include "platform/web/src/browser_control.h"
#include "testing/test_data_dir.h"

namespace ks::web {
namespace {

// Drives a browser object made in this process through its document interfaces, and judges most
// edits by what the browser then shows as well as by the HRESULT. The fixture holds the browser; a
// test navigates, waits until it is idle and only then asks for the document, because a navigation
// loads its page when the message loop next runs. A document belongs to the page that was shown
// when it was fetched, so it has to be fetched again after the next navigation.
constexpr char16_t kPlaceholder[] =
    u"<center><table border='0' width='99%' height='99%' bgcolor='#E0E2EB'><tr><td valign='center'></td></tr>"
    u"</table></center>";

class WebDocument : public ::testing::Test {
 protected:
  // Navigate only starts the load, so the wait has to follow it before a test touches the
  // document. The ASSERT macros return from Open alone; the calling test goes on after a failure
  // here.
  void Open(const char* name) {
    const std::u16string path = ToUtf16(std::string(KESTRANE_TEST_DATA_DIR) + "/pages/" + name);
    ASSERT_EQ(browser_->Navigate(Bstr(path), nullptr, nullptr, nullptr, nullptr), S_OK);
    ASSERT_TRUE(WaitUntilIdle(Browser(), 10000));
  }
  IWebBrowser2* Browser() { return static_cast<IWebBrowser2*>(browser_.Get()); }
  // get_Document hands out an IDispatch, which is then asked for IHTMLDocument2. The pointer stays
  // empty when there is no document or it lacks that interface, so a caller checks it before
  // relying on it.
  ComPtr<IHTMLDocument2> Document() {
    ComPtr<IDispatch> document;
    EXPECT_EQ(browser_->get_Document(document.Put()), S_OK);
    ComPtr<IHTMLDocument2> page;
    if (document) document.As(std::addressof(page));
    return page;
  }
  // gtest builds a fixture object for each test, so every test starts with its own browser and no
  // page carries over.
  ComPtr<BrowserControl> browser_ = MakeComObject<BrowserControl>();
};

TEST_F(WebDocument, TheBodysMarkupIsReadAndReplacedAndTheBrowserShowsIt) {
  ASSERT_EQ(browser_->Navigate(Bstr(u"about:blank"), nullptr, nullptr, nullptr, nullptr), S_OK);
  ASSERT_TRUE(WaitUntilIdle(Browser(), 10000));
  ComPtr<IHTMLDocument2> page = Document();
  ASSERT_TRUE(page);
  ComPtr<IHTMLElement> body;
  ASSERT_EQ(page->get_body(body.Put()), S_OK);
  Bstr html;
  body->get_innerHTML(html.Out());
  EXPECT_EQ(html.View(), u"");
  ASSERT_EQ(body->put_innerHTML(Bstr(kPlaceholder)), S_OK);
  // The placeholder writes its attributes in single quotes, while the page is serialised afresh
  // with double quotes. The search therefore uses the double-quoted form.
  EXPECT_NE(ShownHtml(Browser()).find("bgcolor=\"#E0E2EB\""), std::string::npos);
  ASSERT_EQ(body->insertAdjacentHTML(Bstr(u"beforeEnd"), Bstr(u"<p>after</p>")), S_OK);
  // The placeholder's table holds no text, so the inserted paragraph is all that a reader sees.
  EXPECT_EQ(ShownText(Browser()), u"after");
  // A position word that is not known is refused with an error, not taken as some default place.
  EXPECT_EQ(body->insertAdjacentHTML(Bstr(u"nowhere"), Bstr(u"<p/>")), E_INVALIDARG);
}

TEST_F(WebDocument, LateBoundCallersReachBodyInnerHtmlAndExecCommand) {
  Open("page.html");
  ComPtr<IDispatch> document;
  browser_->get_Document(document.Put());
  // Calls a member as a script host would: the name is turned into a DISPID first, then Invoke
  // runs with that id. A name the object does not know ends the call before Invoke.
  auto invoke = [](IDispatch* object, const char16_t* name, WORD kind, std::vector<Variant> args, Variant* result) {
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    if (FAILED(object->GetIDsOfNames(IID_NULL, names, 1, 0, &id))) return DISP_E_UNKNOWNNAME;
    // DISPPARAMS holds arguments last first. The call execCommand("copy", false, 0) has to travel
    // as 0, false, "copy".
    std::reverse(args.begin(), args.end());
    // A property put must name its value argument DISPID_PROPERTYPUT. Gets and method calls pass
    // no named arguments, hence the null pointer and the count 0 for them.
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params{args.data(), kind == DISPATCH_PROPERTYPUT ? &put : nullptr, static_cast<UINT>(args.size()),
                      kind == DISPATCH_PROPERTYPUT ? 1u : 0u};
    return object->Invoke(id, IID_NULL, 0, kind, &params, result, nullptr, nullptr);
  };
  Variant body;
  ASSERT_EQ(invoke(document.Get(), u"body", DISPATCH_PROPERTYGET, {}, &body), S_OK);
  ASSERT_EQ(body.vt, VT_DISPATCH);
  ASSERT_EQ(invoke(body.pdispVal, u"innerHTML", DISPATCH_PROPERTYPUT, {Variant(u"<p>by name</p>")}, nullptr), S_OK);
  EXPECT_EQ(ShownText(Browser()), u"by name");
  Variant copied;
  ASSERT_EQ(Select(Browser(), u""), S_OK);
  ASSERT_EQ(invoke(document.Get(), u"execCommand", DISPATCH_METHOD, {Variant(u"copy"), Variant(false), Variant(0)},
                   &copied),
            S_OK);
  // By name, the command's outcome comes back in the result variant and not through an out
  // parameter. VARIANT_TRUE is -1, so it is compared by that constant and not with 1.
  EXPECT_EQ(copied.vt, VT_BOOL);
  EXPECT_EQ(copied.boolVal, VARIANT_TRUE);
}

TEST_F(WebDocument, EditingCommandsKnownAndUnknown) {
  Open("page.html");
  ComPtr<IHTMLDocument2> page = Document();
  VARIANT_BOOL done = VARIANT_FALSE;
  Variant zero(0);
  // Command names are matched without regard to case: "Copy" here and "copy" in the other tests
  // both work.
  EXPECT_EQ(page->execCommand(Bstr(u"Copy"), VARIANT_FALSE, zero, &done), S_OK);
  EXPECT_EQ(done, VARIANT_TRUE);
  // A known command that cannot act still returns S_OK and says so through done. As done is
  // VARIANT_TRUE from the copy before, the VARIANT_FALSE that follows must have been written by
  // this call.
  EXPECT_EQ(page->execCommand(Bstr(u"paste"), VARIANT_FALSE, zero, &done), S_OK);
  EXPECT_EQ(done, VARIANT_FALSE) << "nothing editable to paste into";
  // An unknown command is an error of the call itself, unlike a known one that did nothing.
  EXPECT_EQ(page->execCommand(Bstr(u"bold"), VARIANT_FALSE, zero, &done), E_INVALIDARG);
}

TEST_F(WebDocument, EmbedsAndScriptsOfThePage) {
  Open("page.html");
  ComPtr<IHTMLDocument2> page = Document();
  ComPtr<IHTMLElementCollection> embeds, scripts;
  ASSERT_EQ(page->get_embeds(embeds.Put()), S_OK);
  ASSERT_EQ(page->get_scripts(scripts.Put()), S_OK);
  LONG count = 0;
  embeds->get_length(&count);
  EXPECT_EQ(count, 1);
  scripts->get_length(&count);
  EXPECT_EQ(count, 1);
  ComPtr<IDispatch> first;
  ASSERT_EQ(embeds->item(Variant(0), Variant(), first.Put()), S_OK);
  ComPtr<IHTMLEmbedElement> embed;
  ASSERT_EQ(first.As(std::addressof(embed)), S_OK);
  Bstr hidden;
  embed->get_hidden(hidden.Out());
  EXPECT_EQ(hidden.View(), u"true");
  ComPtr<IDispatch> none;
  // Items count from 0, so index 5 lies past the single embed. That gives S_OK with a null
  // pointer, so a caller has to test the pointer and not just the HRESULT.
  EXPECT_EQ(embeds->item(Variant(5), Variant(), none.Put()), S_OK);
  EXPECT_FALSE(none);
}

TEST_F(WebDocument, ADocumentKeptPastItsPageStillReadsItAndChangesNothingShown) {
  Open("page.html");
  ComPtr<IHTMLDocument2> old = Document();
  ComPtr<IHTMLElement> oldBody;
  old->get_body(oldBody.Put());
  // The second navigation replaces the shown page, while old and oldBody still hold references
  // into the first one.
  Open("notes.txt");
  // The write succeeds on the kept page, yet the text shown stays that of notes.txt.
  ASSERT_EQ(oldBody->put_innerHTML(Bstr(u"<p>stale</p>")), S_OK);
  EXPECT_EQ(ShownText(Browser()), u"plain <text> & more\nsecond line");
  // Starts as VARIANT_TRUE so that the VARIANT_FALSE expected below can only come from the call.
  VARIANT_BOOL done = VARIANT_TRUE;
  EXPECT_EQ(old->execCommand(Bstr(u"copy"), VARIANT_FALSE, Variant(0), &done), S_OK);
  EXPECT_EQ(done, VARIANT_FALSE);
}

}  // namespace
}  // namespace ks::web
