// The page model: links and forms in document order, the text a reader
// sees, markup put into elements and what a GET form sends.
#include "platform/web/src/page.h"

#include <gtest/gtest.h>

#include "platform/base/wstr.h"

namespace ks::web {
namespace {

TEST(WebDocumentPage, TextLinksAndTitleAsAReaderSeesThem) {
  const auto page = Page::FromHtml(
      "<html><head><title> The  title </title><style>p{}</style></head><body><p>First  line\nof text</p>"
      "<div>Second<br>Third</div><table><tr><td>a</td><td>b</td></tr></table><script>var x;</script>"
      "<a href='n.html'>Next <b>page</b></a><pre>  kept   spaces</pre><select><option>One<option selected>Two"
      "</select></body></html>",
      u"file:///d/p.html");
  EXPECT_EQ(page->Title(), u"The title");
  // Runs of white space shrink to one blank except inside <pre>. Blocks and <br> end a line, table
  // cells are parted by a tab, and style and script add nothing. Of the list, only the selected
  // option "Two" is seen.
  EXPECT_EQ(page->Text(), u"First line of text\nSecond\nThird\na\tb\nNext page\n  kept   spaces\nTwo");
  const std::vector<Link> links = page->Links();
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].url, u"file:///d/n.html");
  EXPECT_EQ(links[0].text, u"Next page");
}

TEST(WebDocumentPage, BrokenOrEmptyMarkupStillGivesABody) {
  // The third string starts with bytes that are not valid UTF-8. Callers use Body without a check,
  // so it must not be null even for such input.
  for (const char* html : {"", "<p>unclosed <b>bold", "\xff\xfe garbage", "<html></html>"}) {
    const auto page = Page::FromHtml(html, u"about:blank");
    ASSERT_NE(page->Body(), nullptr) << html;
  }
  EXPECT_EQ(Page::FromHtml("<p>unclosed <b>bold", u"x:")->Text(), u"unclosed bold");
}

TEST(WebDocumentPage, InnerHtmlAndAdjacentMarkup) {
  const auto page = Page::FromHtml("<body><div id='d'>old</div></body>", u"about:blank");
  xmlNode* body = page->Body();
  // Replaces what is inside the body and not the body itself, so the same node pointer serves for
  // the calls below.
  page->SetInnerHtml(body, u"<center><table border='0' width='99%'><tr><td valign='center'></td></tr></table></center>");
  EXPECT_EQ(ToUtf8(page->InnerHtml(body)),
            "<center><table border=\"0\" width=\"99%\"><tr><td valign=\"center\"></td></tr></table></center>");
  EXPECT_TRUE(page->InsertHtml(body, u"beforeEnd", u"<p>end</p>"));
  // Two elements put in at once keep their order, so "start" comes before "two". The capital in
  // "AfterBegin" shows that position words are matched without regard to case.
  EXPECT_TRUE(page->InsertHtml(body, u"AfterBegin", u"<p>start</p><p>two</p>"));
  EXPECT_EQ(page->Text(), u"start\ntwo\nend");
  // An unknown position is refused by the return value.
  EXPECT_FALSE(page->InsertHtml(body, u"inside", u"<p>x</p>"));
}

TEST(WebNavigationForms, AGetFormSendsItsFieldsInOrderFormEncoded) {
  const auto page = Page::FromHtml(
      "<form action='KSPro:Save2DViewerOptions'><input name='Units' value='Inches'>"
      "<input name='PageUnits' value='Millimeters'><input type=hidden name=Face value='MS Sans Serif'>"
      "<select name=Grid><option value=true>Yes<option value=false selected>No</select>"
      "<select name=Empty></select><input type=checkbox name=On><input type=checkbox name=Off checked>"
      "<input type=radio name=R value=a><input type=radio name=R value=b checked>"
      "<input name=Disabled value=x disabled><textarea name=T>a&amp;b</textarea>"
      "<input type=submit name=Save value=Save><input type=file name=F></form>",
      u"file:///d/p.xml");
  const std::vector<Form> forms = page->Forms();
  ASSERT_EQ(forms.size(), 1u);
  // The form names no method, so it falls back to "get", in lower case.
  EXPECT_EQ(forms[0].method, u"get");
  // Left out are the select without options, the unticked box On, the radio button with value a,
  // the disabled input, the submit button and the file input. Off is ticked but has no value, so
  // it sends "on". The text a&amp;b is parsed to a&b and then encoded as a%26b.
  EXPECT_EQ(Page::FormQuery(forms[0]),
            u"Units=Inches&PageUnits=Millimeters&Face=MS+Sans+Serif&Grid=false&Off=on&R=b&T=a%26b");
}

TEST(WebNavigationForms, SetFieldsTakeOptionsByValueOrTextAndRefuseUnknownOnes) {
  auto page = Page::FromHtml(
      "<form><select name=Units><option value=mm>Millimeters<option value=in>Inches</select>"
      "<input type=checkbox name=Grid value=true><textarea name=T>old</textarea></form>",
      u"file:///d/p.xml");
  // Fields follow the order of the markup: 0 is Units, 1 is Grid and 2 is T.
  const Form form = page->Forms()[0];
  // "Inches" is the text of an option whose value is "in"; the field then holds the value, not the
  // text.
  EXPECT_TRUE(page->SetFieldValue(form.fields[0], u"Inches"));
  EXPECT_EQ(Page::FieldValue(form.fields[0]), u"in");
  // Accepts answers beforehand, without changing the field, what SetFieldValue would refuse.
  EXPECT_FALSE(Page::Accepts(form.fields[0], u"Feet"));
  EXPECT_FALSE(page->SetFieldValue(form.fields[0], u"Feet"));
  EXPECT_EQ(Page::FieldValue(form.fields[0]), u"in") << "a refused value changes nothing";
  // The text given equals the box's own value, which ticks it, so Grid=true joins the query.
  EXPECT_TRUE(page->SetFieldValue(form.fields[1], u"true"));
  EXPECT_TRUE(page->SetFieldValue(form.fields[2], u"new text"));
  EXPECT_EQ(Page::FormQuery(form), u"Units=in&Grid=true&T=new+text");
  // This leaves the box unticked, and an unticked box sends nothing, so Grid disappears from the
  // query altogether.
  EXPECT_TRUE(page->SetFieldValue(form.fields[1], u""));
  EXPECT_EQ(Page::FormQuery(form), u"Units=in&T=new+text");
}

}  // namespace
}  // namespace ks::web
