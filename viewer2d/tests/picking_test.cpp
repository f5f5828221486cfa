// The current page, picking markups and drawings at window points, and the
// page members of the control that rest on them.
#include <gtest/gtest.h>

#include "viewer2d/src/drawings/plv_query.h"
#include "viewer2d/tests/box_markup_kind.h"
#include "viewer2d/tests/document_host.h"

namespace plover_test {
namespace {

using plover::PlvDispatchVariant;
using plover::PlvQuery;

// The document has one page, which is added but not displayed. A test that needs a current page
// calls DisplayPageNumber(1) itself, which lets the first test check picking without one.
class PlvPickingTest : public DocumentHost {
 protected:
  void SetUp() override {
    DocumentHost::SetUp();
    // Unit 1 is the millimetre.
    control_->SetUnit(1);
    ASSERT_EQ(control_->CreatePage(page_.Put()), S_OK);
    ks::ComPtr<IPlvDocPages> pages;
    control_->get_Pages(pages.Put());
    ASSERT_EQ(pages->Add(PlvDispatchVariant(page_.Get())), S_OK);
    page_->get_Markups(markups_.Put());
  }
  // Uses EXPECT because gtest's ASSERT macros work only in functions that return void. The
  // returned pointer lets a test compare a pick with this very object.
  ks::ComPtr<BoxMarkup> AddMarkup(float x, float y, float w, float h) {
    ks::ComPtr<BoxMarkup> m = ks::MakeComObject<BoxMarkup>(x, y, w, h);
    EXPECT_EQ(markups_->Add(PlvDispatchVariant(static_cast<IDispatch*>(m.Get()))), S_OK);
    return m;
  }
  // The cast drops the fraction, so 84.7 becomes 84. Points to be tested should therefore lie well
  // inside or outside a box, not on its edge.
  POINT WindowOf(float x, float y) {
    const Gdiplus::PointF w = control_->Camera().PaperToScreen({x, y});
    return {static_cast<LONG>(w.X), static_cast<LONG>(w.Y)};
  }
  ks::ComPtr<IPlvDocPage> page_;
  ks::ComPtr<IPlvMarkups> markups_;
};

// The markup does lie under the point, so the null results come only from the page not being
// current.
TEST_F(PlvPickingTest, NoCurrentPageNoPick) {
  AddMarkup(10, 10, 20, 20);
  const POINT p = WindowOf(15, 15);
  EXPECT_EQ(control_->GetCurrentPage(), nullptr);
  EXPECT_EQ(control_->PickMarkup(p.x, p.y).Get(), nullptr);
  EXPECT_EQ(control_->PickDrawingAtWindowPoint(p).Get(), nullptr);
}

TEST_F(PlvPickingTest, TheSelectedMarkupIsTestedFirst) {
  ASSERT_EQ(control_->DisplayPageNumber(1), S_OK);
  ks::ComPtr<BoxMarkup> under = AddMarkup(10, 10, 20, 20), over = AddMarkup(15, 15, 20, 20);
  // The boxes span 10 to 30 and 15 to 35 in both directions: 20 lies in both, 33 only in the
  // second, and 100 in neither.
  const POINT both = WindowOf(20, 20), onlyOver = WindowOf(33, 33), none = WindowOf(100, 100);
  EXPECT_EQ(control_->PickMarkupAtWindowPoint(both).Get(), static_cast<IPlvMarkup*>(under.Get()))
      << "collection order without a selection";
  ASSERT_TRUE(control_->SelectMarkup(over.Get()));
  EXPECT_EQ(control_->PickMarkupAtWindowPoint(both).Get(), static_cast<IPlvMarkup*>(over.Get()));
  EXPECT_EQ(control_->PickMarkup(onlyOver.x, onlyOver.y).Get(), static_cast<IPlvMarkup*>(over.Get()));
  // A selected markup is tested first but still has to be hit.
  EXPECT_EQ(control_->PickMarkup(none.x, none.y).Get(), nullptr);
}

TEST_F(PlvPickingTest, DisplayPageNumberChangesThePageOnceAndPageColorFollowsIt) {
  ULONG colour = 1234;
  EXPECT_EQ(control_->get_PageColor(&colour), S_OK);
  EXPECT_EQ(colour, 1234u) << "no current page: untouched";
  // Page numbers start at 1, so 2 is out of range in a document of one page.
  EXPECT_EQ(control_->DisplayPageNumber(2), E_INVALIDARG);
  // Only the two calls below may count: the second asks for the page already shown and must add no
  // event.
  log_->heard.clear();
  ASSERT_EQ(control_->DisplayPageNumber(1), S_OK);
  ASSERT_EQ(control_->DisplayPageNumber(1), S_OK);
  EXPECT_EQ(log_->Ids(), (std::vector<DISPID>{kPloverEventPageChange}));
  EXPECT_EQ(control_->GetCurrentPage(), page_.Get());
  control_->put_PageColor(0x123456);
  // Read from the page itself, which shows that the control's property writes through to the
  // current page.
  page_->get_Color(&colour);
  EXPECT_EQ(colour, 0x123456u);
}

TEST_F(PlvPickingTest, ADrawingIsPickedUnderTheMouseAndThePickerHoldsIt) {
  ASSERT_EQ(control_->DisplayPageNumber(1), S_OK);
  ks::ComPtr<IPlvDrawings> drawings;
  page_->get_Drawings(drawings.Put());
  ks::ComPtr<IKS_PaperSpace> sheet;
  control_->CreateDrawing(sheet.Put());
  ks::ComPtr<IPlvDrawing> d = PlvQuery<IPlvDrawing>(sheet.Get());
  VARIANT_BOOL ok = VARIANT_FALSE;
  d->LoadImageW(ks::Bstr(ks::wstring_view(Path("red.png"))), &ok);
  drawings->Add(PlvDispatchVariant(sheet.Get()));
  d->MoveTo(20, 20);
  EXPECT_EQ(control_->PickDrawingAtWindowPoint(WindowOf(22, 22)).Get(), d.Get());
  EXPECT_EQ(control_->PickDrawingAtWindowPoint(WindowOf(5, 5)).Get(), nullptr);
  // Picking through the drawing's own member reaches the control's picker, and ClearSelections
  // empties it again.
  d->Pick(VARIANT_TRUE, &ok);
  EXPECT_EQ(control_->Picker().PickedDrawing(), d.Get());
  control_->ClearSelections();
  EXPECT_EQ(control_->Picker().PickedDrawing(), nullptr);
}

}  // namespace
}  // namespace plover_test
