// The annotation base through the note, its simplest kind: starting
// values, ids, colour, visibility, display state, alignments, the node
// transform without a control, and the faults built soundly.
#include <gtest/gtest.h>

#include "platform/com/comobject.h"
#include "pmi/tests/note_fixture.h"

namespace {

using AnnotationBase = pmi_test::ComTest;

using pmi_test::LayOut;
using pmi_test::MakeNote;

// The scalar locals start at values other than the expected ones, so a getter that writes nothing
// fails its check instead of passing by luck.
TEST_F(AnnotationBase, StartsWithTheDocumentedValues) {
  auto note = MakeNote({});
  FrameType frame = PMICircleFrame;
  AnchorType anchor = PMIAnchorTopLeft;
  PMIDisplayState state = PMIDisplaySelected;
  VARIANT_BOOL visible = VARIANT_FALSE, zoomable = VARIANT_TRUE, parallel = VARIANT_TRUE, supported = VARIANT_FALSE;
  double r = 0, g = 0, b = 0, orientation = -1, wrap = -1;
  LONG view = 0, geometries = -1;
  ks::ComPtr<IKS_AnnotationPlane> plane;
  note->get_Frame(&frame);
  note->get_AnchorPoint(&anchor);
  note->get_DisplayState(&state);
  note->get_Visible(&visible);
  note->get_Zoomable(&zoomable);
  note->IsDisplayScreenParallel(&parallel);
  note->IsTypeSupported(&supported);
  note->GetRGB(&r, &g, &b);
  note->get_Orientation(&orientation);
  note->GetWordWrapWidth(&wrap);
  note->get_AssociatedView(&view);
  note->GetGeometriesCount(&geometries);
  EXPECT_EQ(note->get_AnnotationPlane(plane.Put()), S_OK);
  EXPECT_EQ(frame, PMINoFrame);
  EXPECT_EQ(anchor, PMIAnchorUnknown);
  EXPECT_EQ(state, PMIDisplayNormal);
  EXPECT_EQ(visible, VARIANT_TRUE);
  EXPECT_EQ(zoomable, VARIANT_FALSE);
  EXPECT_EQ(parallel, VARIANT_FALSE);
  EXPECT_EQ(supported, VARIANT_TRUE);
  EXPECT_EQ(r + g + b, 3.0);
  EXPECT_EQ(orientation, 0.0);
  EXPECT_EQ(wrap, 0.0);
  EXPECT_EQ(view, -1) << "no plane";
  EXPECT_EQ(geometries, 0);
  EXPECT_EQ(plane, nullptr);
  ks::ComPtr<IKS_Leaders> leaders;
  ks::ComPtr<IKS_GeoProxys> proxies;
  note->get_Leaders(leaders.Put());
  note->get_GeoProxys(proxies.Put());
  EXPECT_NE(leaders, nullptr) << "made through the registered module";
  EXPECT_NE(proxies, nullptr);
  ks::ComPtr<IDispatch> geometry;
  // With no geometry attached, index 0 and index 1 both answer S_OK with a null pointer, so a
  // caller has to test the pointer and not the result code.
  for (LONG index : {0L, 1L}) {
    EXPECT_EQ(note->GetGeometry(index, geometry.Put()), S_OK);
    EXPECT_EQ(geometry, nullptr);
  }
  // Reading needs a DOM node.
  EXPECT_EQ(note->LoadFromMSXML(nullptr), E_INVALIDARG);
}

// The ids are compared with each other and not with fixed numbers, since the counter depends on
// what was made before. Anything that drew an id between the two calls would break the a + 1
// check.
TEST_F(AnnotationBase, IdsRunOnFromOneCounterInCreationOrder) {
  auto first = MakeNote({});
  auto second = MakeNote({});
  LONG a = 0, b = 0;
  first->get_ID(&a);
  second->get_ID(&b);
  EXPECT_GT(a, 0);
  EXPECT_EQ(b, a + 1);
}

TEST_F(AnnotationBase, SetRgbKeepsEachComponentOutsideTheRange) {
  auto note = MakeNote({});
  // A component outside 0 to 1 is skipped and the stored one stays, while the others are still
  // taken. The note starts white, so 1.5 leaves red at 1 and -0.1 leaves blue at 1. Blue is the
  // telling one: clamping would have made it 0.
  ASSERT_EQ(note->SetRGB(1.5, 0.5, -0.1), S_OK);
  double r = 0, g = 0, b = 0;
  note->GetRGB(&r, &g, &b);
  EXPECT_EQ(r, 1.0);
  EXPECT_EQ(g, 0.5);
  EXPECT_EQ(b, 1.0);
}

// VARIANT_TRUE is -1, so 1 and 2 count as hidden. Frame and Zoomable differ: they give back what
// was put, even 99 and 5, so their readers must expect such values.
TEST_F(AnnotationBase, OnlyVariantTrueShowsAndValuesAreStoredUnchecked) {
  auto note = MakeNote({});
  const struct {
    VARIANT_BOOL in;
    VARIANT_BOOL shown;
  } cases[] = {{VARIANT_BOOL(1), VARIANT_FALSE},
               {VARIANT_TRUE, VARIANT_TRUE},
               {VARIANT_FALSE, VARIANT_FALSE},
               {VARIANT_BOOL(2), VARIANT_FALSE}};
  for (const auto& c : cases) {
    note->put_Visible(c.in);
    VARIANT_BOOL shown = VARIANT_BOOL(7);
    note->get_Visible(&shown);
    EXPECT_EQ(shown, c.shown) << c.in;
  }
  note->put_Frame(FrameType(99));
  FrameType frame{};
  note->get_Frame(&frame);
  EXPECT_EQ(int(frame), 99);
  note->put_Zoomable(VARIANT_BOOL(5));
  VARIANT_BOOL zoomable = VARIANT_FALSE;
  note->get_Zoomable(&zoomable);
  EXPECT_EQ(zoomable, 5);
}

// The anchor's column gives the horizontal alignment and its row the vertical one:
// PMIAnchorMiddleRight gives PMIAlignRight and PMIAlignCenter. An unknown or out-of-range anchor
// falls back to the centre both ways.
TEST_F(AnnotationBase, DefaultAlignmentsFollowTheAnchor) {
  auto note = MakeNote({});
  const struct {
    AnchorType anchor;
    FrameAlignment h, v;
  } cases[] = {
      {PMIAnchorTopLeft, PMIAlignLeft, PMIAlignTop},           {PMIAnchorTopCenter, PMIAlignCenter, PMIAlignTop},
      {PMIAnchorTopRight, PMIAlignRight, PMIAlignTop},         {PMIAnchorMiddleLeft, PMIAlignLeft, PMIAlignCenter},
      {PMIAnchorMiddleCenter, PMIAlignCenter, PMIAlignCenter}, {PMIAnchorMiddleRight, PMIAlignRight, PMIAlignCenter},
      {PMIAnchorBottomLeft, PMIAlignLeft, PMIAlignBottom},     {PMIAnchorBottomCenter, PMIAlignCenter, PMIAlignBottom},
      {PMIAnchorBottomRight, PMIAlignRight, PMIAlignBottom},   {PMIAnchorUnknown, PMIAlignCenter, PMIAlignCenter},
      {AnchorType(42), PMIAlignCenter, PMIAlignCenter},
  };
  for (const auto& c : cases) {
    note->put_AnchorPoint(c.anchor);
    EXPECT_EQ(note->GetDefaultHorizontalAlignment(), c.h) << int(c.anchor);
    EXPECT_EQ(note->GetDefaultVerticalAlignment(), c.v) << int(c.anchor);
  }
}

TEST_F(AnnotationBase, WithoutAControlTheTransformIsTheIdentity) {
  auto note = MakeNote({u"Hole"});
  note->put_Position({3, 4, 5});
  _KS_PointStruct p{}, n{}, up{};
  note->get_TransformedPosition(&p);
  EXPECT_EQ(p.x + p.y + p.z, 12.0);
  LayOut(*note);
  note->get_TransformedNormal(&n);
  note->get_TransformedUpVector(&up);
  EXPECT_EQ(n.z, 1.0);
  EXPECT_EQ(up.y, 1.0);
  // Hit tests and boxes need a control: without one they answer nothing.
  _KS_PointStruct hit{};
  VARIANT_BOOL res = VARIANT_TRUE;
  // The segment runs straight through the note's position at (3, 4, 5), yet the answer is S_OK
  // with VARIANT_FALSE: a missing control is no error here.
  EXPECT_EQ(note->LineIntersectsMarkup({3, 4, 10}, {3, 4, -10}, &hit, &res), S_OK);
  EXPECT_EQ(res, VARIANT_FALSE);
  _KS_PointStruct min{1e9, 1e9, 1e9}, max{-1e9, -1e9, -1e9};
  note->GetBoundingBox(&min, &max);
  EXPECT_EQ(min.x, 1e9);
  double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
  // On a plane through the origin with the x and y axes, extents equal plain coordinates. The
  // position fixes the left edge at 3 and the top at 4, while width and height depend on the text
  // and are only bounded.
  note->GetExtentsOnPlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, &minX, &minY, &maxX, &maxY);
  EXPECT_EQ(minX, 3.0) << "the cell hangs right and down from the position";
  EXPECT_EQ(maxY, 4.0);
  EXPECT_GT(maxX, 3.0);
  EXPECT_LT(minY, 4.0);
}

TEST_F(AnnotationBase, ExtentsOnZeroAxesAreAllZero) {
  auto note = MakeNote({u"Hole"});
  note->put_Position({3, 4, 5});
  LayOut(*note);
  double minX = 1, minY = 1, maxX = -1, maxY = -1;
  // Each corner projected on a zero axis gives 0, so the range shrinks to a point. The seeds 1 and
  // -1 show that all four values are really written.
  note->GetExtentsOnPlane({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, &minX, &minY, &maxX, &maxY);
  EXPECT_EQ(minX, 0.0);
  EXPECT_EQ(maxX, 0.0);
  EXPECT_EQ(minY, 0.0);
  EXPECT_EQ(maxY, 0.0);
}

TEST_F(AnnotationBase, ASecondInitializeRenderingChangesNothing) {
  auto note = MakeNote({u"Hole"});
  LayOut(*note);
  const auto corners = note->FirstCell()->Corners();
  // The second call asks for an x axis of (0, 1, 0). It returns S_OK, but XAxis().x stays 1, so a
  // finished layout cannot be changed by calling again.
  ASSERT_EQ(note->InitializeRendering({9, 9, 9}, {0, 1, 0}, {0, 0, 1}, PMIAlignCenter, PMIAlignCenter), S_OK);
  EXPECT_EQ(note->FirstCell()->Corners()[2].x, corners[2].x);
  EXPECT_EQ(note->XAxis().x, 1.0);
}

// A kind whose layout asks for a grid of its choice and whose cells each
// get one dot: the base's handling of the grid, without text costs.
// (Its object's own face is borrowed from the note: a kind needs one.)
class GridKind final : public ks::ComObject<GridKind, ks::Dual<IKS_Note>, pmi::KS_Annotation> {
 public:
  GridKind(int columns, int rows) : columns_(columns), rows_(rows) {}
  void DrawContent(Gdiplus::Graphics*) override {}
  // The small square is enough to give a cell pixels, which the HasPixels checks rely on.
  // FinishDrawing is called even when no surface came back.
  void DrawCell(pmi::KS_AnnotationLabel& cell, double, double) override {
    Gdiplus::Graphics* g = cell.GetDrawingSurface();
    Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
    if (g) g->FillRectangle(&white, 10, 10, 4, 4);
    cell.FinishDrawing();
  }
  // Reads the two fields at the moment of layout, so a test can change them and have the next
  // layout ask for another grid.
  void LayoutCells() override { SetGrid(columns_, rows_); }
  void AllocateLabelsForTest() { AllocateLabels(); }
  double GetSizeFactor() override { return 1.0; }
  double GetTextHeight() override { return 1.0; }
  std::u16string GetTypeTag() override { return u"GRID"; }
  pmi::Point GetLeaderAttachPoint(const pmi::Point& p) override { return p; }
  std::u16string GetKindName() override { return u"Grid"; }
  std::u16string GetKindDescription() override { return u"Grid"; }
  bool IsAssociatedWith(IKS_Annotation*) override { return false; }
  int columns_, rows_;
};

// 30 by 20 asks for 600 cells. The surplus is cut off at the end and the rows stay 30 wide, hence
// 255 = 8 * 30 + 15. One past the last cell is a null pointer.
TEST_F(AnnotationBase, AGridIsHeldToAtMostTheCellLimitInRowOrder) {
  auto grid = ks::MakeComObject<GridKind>(30, 20);
  ASSERT_EQ(grid->InitializeRendering({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, PMIAlignLeft, PMIAlignTop), S_OK);
  EXPECT_EQ(grid->CellCount(), pmi::KS_Annotation::kMaxCells);
  EXPECT_TRUE(grid->Cell(pmi::KS_Annotation::kMaxCells - 1)->HasPixels());
  EXPECT_EQ(grid->Cell(pmi::KS_Annotation::kMaxCells), nullptr);
  // Cell 255 is column 15 of row 8: placed there by PlaceLabels.
  EXPECT_NEAR(grid->Cell(255)->Origin().x, 15 * 512.0, 1e-9);
  // Rows run down, against the up vector, so y falls by 256 for each row.
  EXPECT_NEAR(grid->Cell(255)->Origin().y, -8 * 256.0, 1e-9);
}

TEST_F(AnnotationBase, ALayoutOfAnotherGridRebuildsTheCells) {
  auto grid = ks::MakeComObject<GridKind>(2, 1);
  grid->LayoutCells();
  // Two cells exist before the fields change. InitializeRendering then has to replace them by 3 *
  // 2 = 6, or Cell(5) would have nothing to show.
  grid->AllocateLabelsForTest();
  grid->columns_ = 3;
  grid->rows_ = 2;
  ASSERT_EQ(grid->InitializeRendering({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, PMIAlignLeft, PMIAlignTop), S_OK);
  EXPECT_EQ(grid->CellCount(), 6);
  EXPECT_TRUE(grid->Cell(5)->HasPixels());
}

TEST_F(AnnotationBase, TwoColumnsTouchEdgeToEdge) {
  auto grid = ks::MakeComObject<GridKind>(2, 1);
  ASSERT_EQ(grid->InitializeRendering({1, 2, 0}, {1, 0, 0}, {0, 1, 0}, PMIAlignLeft, PMIAlignTop), S_OK);
  // Corner 0 is a cell's left end and corner 1 its right end along x, so cell 1 must begin where
  // cell 0 stops.
  EXPECT_NEAR(grid->Cell(1)->Corners()[0].x, grid->Cell(0)->Corners()[1].x, 1e-9);
  EXPECT_NEAR(grid->Cell(0)->Corners()[0].x, 1.0, 1e-9);
}

}  // namespace
