// Markup states of saved views, and the extra-text balloon.
#include "markups/src/mk_state.h"
#include "markups/src/ombra_xtext.h"
#include "markups/tests/markup_fixture.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/window.h"

namespace {

using MarkupStateTest = MarkupTest;
using MarkupXTextTest = MarkupTest;

// 1,023 x's and "(...)", built by appending (GCC 12 misreads a concatenation here).
std::u16string CutForm() {
  // The expected text is 1,023 + 5 = 1,028 characters, which sets how large the buffers that
  // receive it must be.
  std::u16string text(1023, u'x');
  text.append(u"(...)");
  return text;
}

// The caller supplies the document pointer and so holds the document next to the root it gets
// back. The texts passed in need one root element, since that element is the result.
ks::ComPtr<IKsXmlElement> Parsed(ks::ComPtr<IKsXmlDocument>& doc, const char16_t* text) {
  KsXmlCreateDocument(&doc);
  VARIANT_BOOL ok = VARIANT_FALSE;
  doc->loadXML(ks::Bstr(text), &ok);
  ks::ComPtr<IKsXmlElement> root;
  doc->get_documentElement(&root);
  return root;
}

// Set is given a graph, which is not an XML node. The call itself still succeeds and the refusal
// comes through the flag, which starts as true so that the false must have been written.
TEST_F(MarkupStateTest, SetTakesOnlyXmlNodes) {
  ks::ComPtr<ombra::Ombra_MKState> state = ks::MakeComObject<ombra::Ombra_MKState>();
  VARIANT_BOOL ok = VARIANT_TRUE;
  EXPECT_EQ(state->Set(static_cast<IMarkupGraph*>(graph.Get()), ks::Bstr(u"x"), 5, &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_FALSE);
  ks::ComPtr<IKsXmlNode> node;
  state->GetXMLNode(&node);
  EXPECT_FALSE(node);
  // Starting at -1 shows that GetID writes its answer. The 0 shows that the 5 passed to the
  // refused Set was not kept.
  LONG id = -1;
  state->GetID(&id);
  EXPECT_EQ(id, 0);
}

TEST_F(MarkupStateTest, StatesApplyToTheirMarkupAndNotOnceItLeft) {
  ks::ComPtr<IKS_MarkupDistance> d = AddDistance({0, 0, 0}, {1, 0, 0}, {0.5, 1, 0}, u"Dim1");
  ks::ComPtr<IKsXmlDocument> doc;
  // The state differs from the live markup in visibility and in its second point, 2 0 0 against 1
  // 0 0, so each effect of applying it can be told apart.
  ks::ComPtr<IKsXmlElement> hidden = Parsed(doc, u"<MARKUP ID='Dim1' TYPE='distance' VISIBLE='NO'>"
                                                 u"<FIRST>0 0 0</FIRST><SECOND>2 0 0</SECOND>"
                                                 u"<POSITION>1 1 0</POSITION></MARKUP>");
  ks::ComPtr<IUnknown> made;
  // The name argument decides which markup the state belongs to. The element's own ID is Dim1
  // here, yet no state is made.
  graph->xmlParseMkState(hidden.Get(), ks::Bstr(u"nobody"), &made);
  EXPECT_FALSE(made) << "a name the graph does not know gives no state";
  graph->xmlParseMkState(hidden.Get(), ks::Bstr(u"Dim1"), &made);
  ks::ComPtr<IOmbra_MKState> state = As<IOmbra_MKState>(made.Get());
  ASSERT_TRUE(state);
  EXPECT_EQ(graph->Apply(state.Get()), S_OK);
  VARIANT_BOOL visible = VARIANT_TRUE;
  d->GetVisible(&visible);
  EXPECT_EQ(visible, VARIANT_FALSE);
  // The length is now measured from 0 0 0 to 2 0 0, the state's points; the live markup would have
  // printed 1.00.
  EXPECT_EQ(Text(d.Get()), u"D=2.00 mm");

  LONG n = 0;
  // The graph lets go of the markup, while the reference in d keeps the object alive so it can
  // still be examined.
  graph->ClearMarkup(ks::Bstr(u"all"), &n);
  // The state would hide the markup, so it is made visible first; otherwise an unwanted change
  // could not be seen.
  d->SetVisible(VARIANT_TRUE);
  EXPECT_EQ(graph->Apply(state.Get()), S_OK);
  EXPECT_EQ(graph->Interpolate(0.5, state.Get(), state.Get()), S_OK);
  d->GetVisible(&visible);
  EXPECT_EQ(visible, VARIANT_TRUE) << "a removed markup is not reached by its old states";
}

TEST(MarkupXTextForm, LongTextsAreCutForTheBalloonOnly) {
  const std::u16string text(2000, u'x');
  const std::u16string shown = ombra::Ombra_XText::DisplayForm(text);
  EXPECT_EQ(shown, CutForm());
  // The limit is inclusive: exactly 1,023 characters come back whole, without the dots.
  EXPECT_EQ(ombra::Ombra_XText::DisplayForm(std::u16string(1023, u'y')), std::u16string(1023, u'y'));
}

TEST_F(MarkupXTextTest, TheBalloonTracksOnceAndNeverShowsAnEmptyText) {
  ombra::Ombra_XText balloon(host->Window(), std::u16string(2000, u'x'));
  EXPECT_TRUE(balloon.ShowAt(30, 40));
  ASSERT_TRUE(balloon.Tooltip());
  // Showing a balloon that is already up must not activate it again, hence the single activation
  // counted below.
  balloon.Show(true);
  TooltipTrackState state{};
  ASSERT_TRUE(GetTooltipTrackState(balloon.Tooltip(), &state));
  EXPECT_EQ(state.activations, 1);
  EXPECT_TRUE(state.tracking);
  EXPECT_EQ(state.maxWidth, ombra::Ombra_XText::kMaxTipWidth);
  // The buffer has room for the 1,028 characters of the cut form and the terminator, so a mismatch
  // cannot come from reading the window text.
  WCHAR shown[1100] = {};
  GetWindowTextW(balloon.Tooltip(), shown, 1100);
  EXPECT_EQ(ks::WView(shown), CutForm());
  // Attach takes over the string GetText returns, so it is released with the wrapper. Its length
  // shows that the balloon keeps the full text and cuts only what the window displays.
  ks::Bstr all = ks::Bstr::Attach(balloon.GetText());
  EXPECT_EQ(all.Length(), 2000u);
  balloon.Hide();
  // Hiding twice must leave the same state as hiding once.
  balloon.Hide();
  ASSERT_TRUE(GetTooltipTrackState(balloon.Tooltip(), &state));
  EXPECT_FALSE(state.tracking);
  EXPECT_FALSE(IsWindowVisible(balloon.Tooltip()));

  ombra::Ombra_XText empty(host->Window(), u"");
  empty.ShowAt(1, 1);
  EXPECT_FALSE(empty.IsShown());
  // An empty text may or may not lead to a tooltip window being created; if there is one, it has
  // to stay hidden.
  if (empty.Tooltip()) {
    EXPECT_FALSE(IsWindowVisible(empty.Tooltip()));
  }
}

TEST_F(MarkupXTextTest, HoverShowsTheExtraTextAndItsMarkupsRemovalHidesIt) {
  ks::ComPtr<IKS_MarkupDistance> d = AddDistance({0, 0, 0}, {1, 0, 0}, {0.5, 0.5, 0});
  d->SetXText(ks::Bstr(u"about this one"));
  // The label's flags, window position and box size are read only after a frame has been drawn.
  ASSERT_TRUE(host->Render());
  ombra::Ombra_Label* label = Impl(d.Get())->Label();
  EXPECT_TRUE(label->GetFlags() & ombra::kHasExtraTextFlag);
  const GP_Point<double>& at = label->GetWindowPosition();
  // The mouse goes to the middle of the label's box: a box at 100 that is 40 wide gives x = 120.
  const int x = static_cast<int>(at.x) + label->GetBoxWidth() / 2, y = static_cast<int>(at.y) + label->GetBoxHeight() / 2;
  host->MouseNoMove(x, y);
  ombra::Ombra_XText* balloon = Impl(d.Get())->XText();
  ASSERT_TRUE(balloon);
  EXPECT_TRUE(balloon->IsShown());
  host->MouseNoMove(1, 1);
  EXPECT_FALSE(balloon->IsShown());
  host->MouseNoMove(x, y);
  EXPECT_TRUE(balloon->IsShown());
  // The markup goes (and with it its balloon) while the graph shows it.
  LONG n = 0;
  graph->ClearMarkup(ks::Bstr(u"all"), &n);
  // With the graph's reference gone, this drops the test's own. The raw label and balloon pointers
  // must not be used from here on, and the graph has to cope with the hide and the mouse move
  // without them.
  d = nullptr;
  EXPECT_EQ(graph->HideXText(), S_OK);
  VARIANT_BOOL res;
  EXPECT_EQ(graph->OnMouseMove(2, 2, &res), S_OK);
}

}  // namespace
