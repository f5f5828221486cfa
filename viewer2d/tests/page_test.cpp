// The page and the document collections: binding, z-order, hit tests,
// deleting and clearing, extents, the snap search, the fast-map budget,
// ks:PAGE read back through the document reader, and the collections'
// codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "viewer2d/src/drawings/plv_creators.h"
#include "viewer2d/src/drawings/plv_drawing.h"
#include "viewer2d/src/drawings/plv_query.h"
#include "viewer2d/src/pages/plv_doc_page.h"
#include "viewer2d/tests/box_markup_kind.h"
#include "viewer2d/tests/document_host.h"

namespace plover_test {
namespace {

using plover::PlvDispatchVariant;
using plover::PlvDocPage;
using plover::PlvQuery;

// Exercises one page that is already in the control's document, together with its drawing and
// markup collections. SetUp makes and adds the page, the Add helpers fill it, and the tests then
// act through the COM interfaces and read the effect back from the list order, the collections or
// the event log. The log and the control's mode, camera and loading flag are shared by the steps
// of a test. A test that checks events therefore clears the log once its items are in place,
// because adding a markup fires an event too.
class PlvPageTest : public DocumentHost {
 protected:
  void SetUp() override {
    DocumentHost::SetUp();
    control_->SetUnit(1);  // millimetres
    ASSERT_EQ(control_->CreatePage(page_.Put()), S_OK);
    ASSERT_TRUE(page_);
    ks::ComPtr<IPlvDocPages> pages;
    ASSERT_EQ(control_->get_Pages(pages.Put()), S_OK);
    // CreatePage alone leaves the page outside the document, so it has to be added here before the
    // tests use it as page 1.
    ASSERT_EQ(pages->Add(PlvDispatchVariant(page_.Get())), S_OK);
    ASSERT_EQ(page_->get_Drawings(drawings_.Put()), S_OK);
    ASSERT_EQ(page_->get_Markups(markups_.Put()), S_OK);
  }
  // The cast holds because page_ comes from the control's own CreatePage. The reference is
  // borrowed and lasts as long as page_ does.
  PlvDocPage& Page() { return *static_cast<PlvDocPage*>(page_.Get()); }
  IPlvDocPagePrivate* Private() { return static_cast<IPlvDocPagePrivate*>(&Page()); }
  // A drawing of red.png (about 10.6 x 5.3 mm) at (x, y) on the page.
  ks::ComPtr<IKS_PaperSpace> AddDrawing(float x, float y, const char* file = "red.png") {
    ks::ComPtr<IKS_PaperSpace> sheet = plover::PlvCreateDrawing(control_.Get());
    ks::ComPtr<IPlvDrawing> d = PlvQuery<IPlvDrawing>(sheet.Get());
    VARIANT_BOOL ok = VARIANT_FALSE;
    d->LoadImageW(ks::Bstr(ks::wstring_view(Path(file))), &ok);
    // EXPECT and not ASSERT, since the fatal macros need a function returning void. A failed load
    // is reported and the helper still returns its sheet.
    EXPECT_EQ(ok, VARIANT_TRUE);
    EXPECT_EQ(drawings_->Add(PlvDispatchVariant(sheet.Get())), S_OK);
    d->MoveTo(x, y);
    return sheet;
  }
  // The default 10 x 10 box counts as a finished markup. A 0 x 0 box counts as unfinished, and
  // adding it hands it to the markup editor.
  ks::ComPtr<BoxMarkup> AddMarkup(float x, float y, float w = 10, float h = 10) {
    ks::ComPtr<BoxMarkup> m = ks::MakeComObject<BoxMarkup>(x, y, w, h);
    EXPECT_EQ(markups_->Add(PlvDispatchVariant(static_cast<IDispatch*>(m.Get()))), S_OK);
    return m;
  }
  // Lists the drawings from back to front, so the last entry is the frontmost. The pointers are
  // borrowed and serve for identity checks while the drawings are still held elsewhere.
  std::vector<IPlvDrawing*> Order() {
    std::vector<IPlvDrawing*> out;
    for (const auto& d : Page().DrawingList().Snapshot()) out.push_back(d.Get());
    return out;
  }
  std::vector<DISPID> Events() { return log_->Ids(); }

  ks::ComPtr<IPlvDocPage> page_;
  ks::ComPtr<IPlvDrawings> drawings_;
  ks::ComPtr<IPlvMarkups> markups_;
};

// The temporary smart pointer gives up its reference on return, so the result is borrowed: the
// caller must keep the sheet alive while using it.
IPlvDrawing* DrawingOf(IKS_PaperSpace* s) { return PlvQuery<IPlvDrawing>(s).Get(); }

TEST_F(PlvPageTest, ZOrderMovesOnlyWhatCanMove) {
  ks::ComPtr<IKS_PaperSpace> a = AddDrawing(10, 10), b = AddDrawing(30, 10), c = AddDrawing(50, 10);
  IPlvDrawing *da = DrawingOf(a.Get()), *db = DrawingOf(b.Get()), *dc = DrawingOf(c.Get());
  enum Move { kForward, kFront, kBack, kBackward };
  // The rows build on each other: each starts from the order the row before left, beginning with
  // a, b, c. Moving a forward twice gives b, a, c and then b, c, a, so the following move to the
  // front changes nothing and reports false. Inserting or reordering rows changes what later rows
  // must expect.
  const struct {
    Move move;
    IKS_PaperSpace* which;
    std::vector<IPlvDrawing*> after;
    VARIANT_BOOL res;
  } cases[] = {
      {kForward, a.Get(), {db, da, dc}, VARIANT_TRUE},
      {kForward, a.Get(), {db, dc, da}, VARIANT_TRUE},
      {kFront, a.Get(), {db, dc, da}, VARIANT_FALSE},
      {kBack, a.Get(), {da, db, dc}, VARIANT_TRUE},
      {kBack, a.Get(), {da, db, dc}, VARIANT_FALSE},
      {kBackward, c.Get(), {da, dc, db}, VARIANT_TRUE},
      {kBackward, nullptr, {da, dc, db}, VARIANT_FALSE},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // 7 is neither VARIANT_TRUE (-1) nor VARIANT_FALSE (0), so a move that forgets to write its
    // result fails the check.
    VARIANT_BOOL res = static_cast<VARIANT_BOOL>(7);
    IKS_PaperSpace* which = cases[i].which;
    switch (cases[i].move) {
      case kForward: page_->SendDrawingForward(which, &res); break;
      case kFront: page_->SendDrawingFront(which, &res); break;
      case kBack: page_->SendDrawingBack(which, &res); break;
      case kBackward: page_->SendDrawingBackward(which, &res); break;
    }
    EXPECT_EQ(res, cases[i].res) << i;
    EXPECT_EQ(Order(), cases[i].after) << i;
  }
  ks::ComPtr<BoxMarkup> m1 = AddMarkup(0, 0), m2 = AddMarkup(0, 0);
  VARIANT_BOOL res = VARIANT_FALSE;
  m1->SendFront(&res);
  EXPECT_EQ(res, VARIANT_TRUE) << "a markup's own move reaches its page";
  ks::ComPtr<IPlvMarkup> first;
  // Items count from 1 at the back, so once m1 has gone to the front, m2 is item 1.
  markups_->get_Item(1, first.Put());
  EXPECT_EQ(first.Get(), static_cast<IPlvMarkup*>(m2.Get()));
}

TEST_F(PlvPageTest, PickingTakesTheFrontmostDrawing) {
  ks::ComPtr<IKS_PaperSpace> back = AddDrawing(10, 10), front = AddDrawing(12, 11);
  // The boxes span about 10 to 20.6 by 10 to 15.3 and 12 to 22.6 by 11 to 16.3, so (13, 12) lies
  // in both and only the z-order decides.
  ASSERT_EQ(Private()->Picking(13, 12), S_OK);
  ks::ComPtr<IPlvDrawing> picked;
  Private()->GetPicked(picked.Put());
  EXPECT_EQ(picked.Get(), DrawingOf(front.Get()));
  // A pick that hits nothing must also drop the earlier pick, or GetPicked would still give the
  // front drawing.
  Private()->Picking(100, 100);
  Private()->GetPicked(picked.Put());
  EXPECT_EQ(picked.Get(), nullptr);
}

TEST_F(PlvPageTest, ColourCrossesAsColorrefAndIsWrittenThatWay) {
  page_->put_Color(0x0000FF);
  ULONG c = 0;
  page_->get_Color(&c);
  EXPECT_EQ(c, 0x0000FFu);
  ks::ComPtr<IUnknown> fragment;
  ASSERT_EQ(page_->GetMSXMLFragment(fragment.Put()), S_OK);
  ks::ComPtr<IKsXmlNode> node = PlvQuery<IKsXmlNode>(fragment.Get());
  // A COLORREF keeps red in its low byte, so 0x0000FF is red. The attribute carries the same hex
  // digits, #0000ff, and not the web order #ff0000; a reader must not swap the bytes.
  EXPECT_EQ(plover::PlvAttributeText(node.Get(), u"COLOR"), u"#0000ff");
  ks::ComPtr<IKsXmlNode> view = plover::PlvFindChild(node.Get(), u"ks:PLVSTATE");
  ASSERT_TRUE(view) << "the start view";
}

TEST_F(PlvPageTest, DeletingAnItemFiresItsEventButNotWhileLoading) {
  ks::ComPtr<IKS_PaperSpace> a = AddDrawing(10, 10), b = AddDrawing(30, 10);
  ks::ComPtr<BoxMarkup> m = AddMarkup(0, 0);
  log_->heard.clear();
  VARIANT_BOOL res = VARIANT_FALSE;
  page_->DeleteDrawing(DrawingOf(a.Get()), &res);
  EXPECT_EQ(res, VARIANT_TRUE);
  // The variable a still holds the drawing, so the pointer stays valid although the page no longer
  // lists it.
  page_->DeleteDrawing(DrawingOf(a.Get()), &res);
  EXPECT_EQ(res, VARIANT_FALSE) << "no longer listed";
  m->Delete(&res);
  EXPECT_EQ(res, VARIANT_TRUE);
  // Three deletions but two events: the refused one fires nothing.
  EXPECT_EQ(Events(), (std::vector<DISPID>{kPloverEventDrawingDeleted, kPloverEventMarkupDeleted}));
  // Loading silences the event, not the deletion: the log stays at two entries while the drawing
  // count falls to 0.
  control_->SetLoading(true);
  page_->DeleteDrawing(DrawingOf(b.Get()), &res);
  control_->SetLoading(false);
  EXPECT_EQ(res, VARIANT_TRUE);
  EXPECT_EQ(Events().size(), 2u);
  LONG count = -1;
  drawings_->get_Count(&count);
  EXPECT_EQ(count, 0);
}

TEST_F(PlvPageTest, ClearingTwiceSucceedsAndUnbinds) {
  AddDrawing(10, 10);
  AddMarkup(0, 0);
  VARIANT_BOOL res = VARIANT_FALSE;
  EXPECT_EQ(page_->Delete(&res), S_OK);
  EXPECT_EQ(res, VARIANT_TRUE);
  // Reset so that the second call has to write VARIANT_TRUE itself.
  res = VARIANT_FALSE;
  EXPECT_EQ(page_->Delete(&res), S_OK);
  EXPECT_EQ(res, VARIANT_TRUE);
  ks::ComPtr<IPlvDrawings> none;
  EXPECT_EQ(page_->get_Drawings(none.Put()), plover::kPlvNotReady);
  EXPECT_EQ(Private()->Render(1), plover::kPlvNotReady);
  // A null result pointer is refused as such even on an unbound page, so the argument check comes
  // before the readiness check.
  EXPECT_EQ(page_->get_Drawings(nullptr), E_INVALIDARG);
}

TEST_F(PlvPageTest, ExtentsUniteTheItemsBoxes) {
  ks::ComPtr<BoxMarkup> m1 = AddMarkup(10, 20, 5, 5), m2 = AddMarkup(40, 5, 10, 2);
  ks::ComPtr<IKS_BoundingBox2D> box;
  ASSERT_EQ(page_->GetMarkupBoundingBox(box.Put()), S_OK);
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  box->get_MinX(&x0), box->get_MinY(&y0), box->get_MaxX(&x1), box->get_MaxY(&y1);
  // The boxes are x 10 to 15, y 20 to 25 and x 40 to 50, y 5 to 7. Each gives two sides of the
  // union: 10 and 25 come from m1, 50 and 5 from m2.
  EXPECT_DOUBLE_EQ(x0, 10);
  EXPECT_DOUBLE_EQ(y0, 5);
  EXPECT_DOUBLE_EQ(x1, 50);
  EXPECT_DOUBLE_EQ(y1, 25);
  // Having no drawings is not an error: the call succeeds and hands out a box marked empty.
  ASSERT_EQ(page_->GetDrawingBoundingBox(box.Put()), S_OK);
  VARIANT_BOOL empty = VARIANT_FALSE;
  PlvQuery<IPlvBoundBox2D>(box.Get())->get_Empty(&empty);
  EXPECT_EQ(empty, VARIANT_TRUE) << "no drawings";
}

TEST_F(PlvPageTest, TheSnapSearchAsksDrawingsWithin2MillimetresAndNoneWhenTurned) {
  ks::ComPtr<IKS_PaperSpace> d = AddDrawing(10, 10);
  ks::ComPtr<IKS_BoundingBox2D> box;
  DrawingOf(d.Get())->GetBoundingBox(box.Put());
  double x1 = 0;
  box->get_MaxX(&x1);
  const struct {
    float dx;
    bool reported;
  } cases[] = {{1.5f, true}, {2.5f, false}};
  for (const auto& c : cases) {
    float sx = -1, sy = -1;
    ks::ComPtr<IKS_PaperSpace> near;
    VARIANT_BOOL res = VARIANT_TRUE;
    // The probe lies right of the drawing's right edge at a height within its box, so the distance
    // is dx alone: 1.5 mm is within reach and 2.5 mm is not.
    page_->FindSnapPoint(static_cast<float>(x1) + c.dx, 12, &sx, &sy, near.Put(), &res);
    EXPECT_EQ(near.Get() != nullptr, c.reported) << c.dx;
  }
  control_->Camera().SetAngle(90);
  float sx = -1, sy = -1;
  ks::ComPtr<IKS_PaperSpace> near;
  VARIANT_BOOL res = VARIANT_TRUE;
  // (12, 12) lies inside the drawing, so the turned view alone makes the search find nothing. The
  // -1 and VARIANT_TRUE set beforehand show that the outputs are really overwritten.
  page_->FindSnapPoint(12, 12, &sx, &sy, near.Put(), &res);
  EXPECT_EQ(res, VARIANT_FALSE);
  EXPECT_EQ(sx, 0);
  EXPECT_EQ(sy, 0);
  EXPECT_EQ(near.Get(), nullptr);
}

TEST_F(PlvPageTest, TheFastMapBudgetIsSharedByTheDrawingsInNeed) {
  float side = 0;
  Private()->GetFastMapResolution(&side);
  EXPECT_NEAR(side, std::sqrt(1310720.0f), 1e-2) << "no drawing in need: the whole budget";
  AddDrawing(10, 10);
  Private()->GetFastMapResolution(&side);
  EXPECT_NEAR(side, std::sqrt(1310720.0f), 1e-2) << "a raster is its own fast map";
  ks::ComPtr<IKS_PaperSpace> first = AddDrawing(10, 10, "lines.emf"), second = AddDrawing(30, 10, "lines.emf");
  Private()->GetFastMapResolution(&side);
  // Two metafile drawings share the 1310720 pixels, 655360 each, whose square root is about
  // 809.54. The raster drawing added before takes no share.
  EXPECT_NEAR(side, 809.55f, 1e-2);
  EXPECT_TRUE(Page().FastMapsDue());
  Private()->ComputeFastMaps();
  EXPECT_FALSE(Page().FastMapsDue());
  // Both maps take an equal share, the one made first as the one made
  // last, and so do they when the maps are all remade.
  auto longerSide = [](IKS_PaperSpace* sheet) {
    // A missing map counts as 0, so the size check fails instead of the test crashing.
    Gdiplus::Bitmap* map = static_cast<plover::PlvDrawing*>(DrawingOf(sheet))->FastMap();
    return map ? std::max(map->GetWidth(), map->GetHeight()) : 0u;
  };
  // Round 0 checks the maps just made, round 1 maps remade while the old ones exist. If the budget
  // were split only among drawings still without a map, the last one made would get a side of up
  // to 1144 instead of 809.
  for (int round = 0; round < 2; ++round) {
    if (round == 1) Private()->ComputeFastMaps();
    EXPECT_EQ(longerSide(first.Get()), 809u) << round;
    EXPECT_EQ(longerSide(second.Get()), 809u) << round;
    Private()->GetFastMapResolution(&side);
    EXPECT_NEAR(side, 809.55f, 1e-2) << "with both maps made: " << round;
  }
}

TEST_F(PlvPageTest, SelectingFromOutsideSwitchesTheModeOnce) {
  ks::ComPtr<IKS_PaperSpace> a = AddDrawing(10, 10), b = AddDrawing(30, 10);
  ks::ComPtr<BoxMarkup> m = AddMarkup(0, 0);
  log_->heard.clear();
  VARIANT_BOOL res = VARIANT_FALSE;
  m->Select(VARIANT_TRUE, &res);
  EXPECT_EQ(res, VARIANT_TRUE);
  EXPECT_EQ(control_->MarkupEditor().GetCurrent(), static_cast<IPlvMarkup*>(m.Get()));
  EXPECT_EQ(control_->SelectionMode(), 2);
  Private()->SetSelectedDrawing(DrawingOf(a.Get()), &res);
  EXPECT_EQ(res, VARIANT_TRUE);
  // Mode 1 selects drawings and mode 2 markups. Choosing a drawing moves the control from 2 to 1,
  // and choosing another one below stays in 1 and so adds no mode event.
  EXPECT_EQ(control_->SelectionMode(), 1);
  EXPECT_FALSE(m->SelectedFlag()) << "the markup editor lets go";
  Private()->SetSelectedDrawing(DrawingOf(b.Get()), &res);
  std::vector<DISPID> modeChanges;
  for (const HeardEvent& e : log_->heard)
    if (e.id == kPloverEventSelectionModeChanged) modeChanges.push_back(e.objectId);
  // For this event objectId carries the new mode.
  EXPECT_EQ(modeChanges, (std::vector<DISPID>{2, 1}));
}

TEST_F(PlvPageTest, MarkupsAddedCompleteFireAndIncompleteOnesAreCompletedByTheUser) {
  log_->heard.clear();
  ks::ComPtr<BoxMarkup> done = AddMarkup(0, 0);
  EXPECT_EQ(Events(), (std::vector<DISPID>{kPloverEventMarkupCreateComplete}));
  ks::ComPtr<BoxMarkup> open = AddMarkup(0, 0, 0, 0);
  EXPECT_EQ(control_->MarkupEditor().GetCurrent(), static_cast<IPlvMarkup*>(open.Get()));
  // The unfinished markup becomes the editor's current one and switches the control to markup mode
  // without any Select call.
  EXPECT_EQ(control_->MarkupEditor().State(), 2);
  EXPECT_EQ(control_->SelectionMode(), 2);
  EXPECT_EQ(markups_->Add(PlvDispatchVariant(nullptr)), E_INVALIDARG);
  // The log is a valid dispatch object but no markup, and gets a different code from the null one
  // above.
  EXPECT_EQ(markups_->Add(PlvDispatchVariant(static_cast<IDispatch*>(log_.Get()))), plover::kPlvNotReady);
}

TEST_F(PlvPageTest, NextAndPreviousWrapAround) {
  ks::ComPtr<IPlvMarkup> got;
  EXPECT_EQ(markups_->NextOf(nullptr, got.Put()), S_OK);
  EXPECT_EQ(got.Get(), nullptr) << "empty";
  ks::ComPtr<BoxMarkup> a = AddMarkup(0, 0), b = AddMarkup(0, 0);
  ks::ComPtr<BoxMarkup> stranger = ks::MakeComObject<BoxMarkup>();
  IPlvMarkup *ma = a.Get(), *mb = b.Get();
  // With two markups, the next and the previous of a listed one are the same item. The rows with
  // the stranger tell the directions apart: from an unlisted markup, next gives the first and
  // previous the last.
  const struct {
    bool next;
    IPlvMarkup* from;
    IPlvMarkup* want;
  } cases[] = {{true, ma, mb}, {true, mb, ma}, {false, ma, mb}, {false, mb, ma},
               {true, stranger.Get(), ma}, {false, stranger.Get(), mb}};
  for (const auto& c : cases) {
    (c.next ? markups_->NextOf(c.from, got.Put()) : markups_->PrevOf(c.from, got.Put()));
    EXPECT_EQ(got.Get(), c.want);
  }
}

TEST_F(PlvPageTest, CollectionsAnswerTheirCodes) {
  AddDrawing(10, 10);
  ks::ComPtr<IPlvDrawing> d;
  // Indexes start at 1: 0 is an invalid argument, while 2, past the single drawing, is a plain
  // failure.
  EXPECT_EQ(drawings_->get_Item(0, d.Put()), E_INVALIDARG);
  EXPECT_EQ(drawings_->get_Item(2, d.Put()), E_FAIL);
  ASSERT_EQ(drawings_->get_Item(1, d.Put()), S_OK);
  ks::Bstr name;
  d->GetName(name.Out());
  std::u16string other(name.View());
  ASSERT_FALSE(other.empty());
  // Upper and lower case ASCII letters lie 32 apart, so 'D' (68) becomes 'd' (100). The other name
  // thus differs from the real one in its first character alone.
  other[0] = other[0] >= u'a' ? static_cast<char16_t>(other[0] - 32) : static_cast<char16_t>(other[0] + 32);
  ks::ComPtr<IPlvDrawing> found;
  drawings_->FindByName(name.Get(), found.Put());
  EXPECT_EQ(found.Get(), d.Get());
  drawings_->FindByName(ks::Bstr(ks::wstring_view(other)), found.Put());
  EXPECT_EQ(found.Get(), nullptr) << "case matters";

  ks::ComPtr<IPlvDocPages> pages;
  control_->get_Pages(pages.Put());
  EXPECT_EQ(pages->Add(PlvDispatchVariant(static_cast<IDispatch*>(log_.Get()))), E_INVALIDARG);
  VARIANT text;
  VariantInit(&text);
  text.vt = VT_BSTR;
  text.bstrVal = SysAllocString(u"abc");
  // Text that is no number is accepted and removes nothing, which the unchanged count of 1
  // confirms. The number 0 below is refused instead.
  EXPECT_EQ(pages->Remove(text), S_OK);
  VariantClear(&text);
  LONG count = 0;
  pages->get_Count(&count);
  EXPECT_EQ(count, 1);
  VARIANT zero;
  VariantInit(&zero);
  zero.vt = VT_I4;
  zero.lVal = 0;
  EXPECT_EQ(pages->Remove(zero), E_INVALIDARG);

  AddMarkup(0, 0);
  // Adding the markup logged its completion event. Clearing it lets the last check show that
  // Remove on the collection fires nothing, unlike Delete on the markup itself.
  log_->heard.clear();
  EXPECT_EQ(markups_->Remove(zero), E_INVALIDARG);
  zero.lVal = 1;
  EXPECT_EQ(markups_->Remove(zero), S_OK);
  markups_->get_Count(&count);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(log_->heard.empty());
}

TEST_F(PlvPageTest, APageElementIsReadWithItsColourAndDrawings) {
  const std::u16string xml =
      u"<ks:PAGE xmlns:ks='http://www.orvane.com/kestrane' COLOR='#00ff00'>"
      u"<ks:DRAWING TYPE='MULTILAYER' ID='d' X='10' Y='10' W='20' H='10'>"
      u"<ks:LAYER ID='l' TYPE='RASTER'>red.png</ks:LAYER></ks:DRAWING>"
      u"<ks:DRAWING TYPE='NONE' ID='bad'/>"
      u"<ks:DRAWING TYPE='MULTILAYER' ID='skipped' X='0' Y='0' W='20' H='10'>"
      u"<ks:LAYER ID='l' TYPE='RASTER'>red.png</ks:LAYER></ks:DRAWING>"
      u"</ks:PAGE>";
  // The context carries the folder that holds red.png, which the layers name without a path.
  plover_test::FakeContext context(Folder());
  ASSERT_TRUE(control_->ReadPage(ParsedRoot(xml).Get(), &context));
  // The page read is appended behind the fixture's own, hence two pages and index 2. ReadPage
  // succeeds even though one of the page's drawings cannot be read.
  ASSERT_EQ(control_->PageList().Count(), 2);
  ks::ComPtr<IPlvDocPage> read;
  control_->PageList().ItemAt(2, read.Put());
  ULONG c = 0;
  read->get_Color(&c);
  // Green is the middle byte, so this value looks the same in either byte order; the colour test
  // above is the one that pins the order.
  EXPECT_EQ(c, 0x00FF00u);
  ks::ComPtr<IPlvDrawings> readDrawings;
  read->get_Drawings(readDrawings.Put());
  LONG count = 0;
  readDrawings->get_Count(&count);
  // The third drawing is well formed like the first, yet it is not read because it follows the bad
  // one.
  EXPECT_EQ(count, 1) << "the first drawing that cannot be read ends the drawings";
  EXPECT_FALSE(control_->ReadPage(ParsedRoot(u"<ks:PAGES xmlns:ks='x'/>").Get(), &context));

  VARIANT_BOOL saved = VARIANT_FALSE;
  ks::ComPtr<IPlvDocPage> empty;
  control_->CreatePage(empty.Put());
  // This page was created but never added to the document, and saving it works all the same.
  PlvQuery<IPlvDocPagePrivate>(empty.Get())->SaveBinariesTo(ks::Bstr(ks::wstring_view(Folder())), &saved);
  EXPECT_EQ(saved, VARIANT_TRUE) << "a page without drawings saves";
}

}  // namespace
}  // namespace plover_test

namespace plover_test {
namespace {

// Leaves the control without its window until the test calls Site(), so that the factories can be
// tried on both sides of that step.
class PlvPageFactories : public SitedPlover {};

TEST_F(PlvPageFactories, TheFactoriesWaitForTheWindowThenHandOutBoundObjects) {
  ks::ComPtr<IPlvDocPage> page;
  ks::ComPtr<IKS_Layer> layer;
  ks::ComPtr<IKS_RasterImage> raster;
  EXPECT_EQ(control_->CreatePage(page.Put()), plover::kPlvNotReady);
  EXPECT_EQ(control_->CreateLayer(layer.Put()), plover::kPlvNotReady);
  // The null check comes before the window check, so a null pointer gives E_INVALIDARG even while
  // the control is not ready.
  EXPECT_EQ(control_->CreatePage(nullptr), E_INVALIDARG);
  Site();
  ASSERT_EQ(control_->CreatePage(page.Put()), S_OK);
  ASSERT_TRUE(page);
  EXPECT_EQ(control_->PageList().Count(), 0) << "a new page is not in the document";
  ASSERT_EQ(control_->CreateLayer(layer.Put()), S_OK);
  ASSERT_EQ(control_->CreateDrawableRaster(raster.Put()), S_OK);
  EXPECT_TRUE(layer && raster);
  // Metafiles come out through the same raster image interface, so one variable serves both
  // factories.
  ASSERT_EQ(control_->CreateDrawableMetafile(raster.Put()), S_OK);
  EXPECT_TRUE(raster);
}

}  // namespace
}  // namespace plover_test
