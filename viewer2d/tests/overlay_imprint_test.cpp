// The selected drawing's fast map on overlay frames by pixels: the frame
// that copies the kept imprint back is the frame drawing the map again
// would give, wherever the drawing lies (inside the window, across its
// edges), and the imprint gives way to a remade map, a moved drawing and a
// new cached frame.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdiplus/bitmap.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/drawings/plv_drawing.h"
#include "viewer2d/src/drawings/plv_query.h"
#include "viewer2d/tests/document_host.h"

namespace {

using plover::PlvDispatchVariant;

class PlvFastMapOverlayTest : public plover_test::DocumentHost {
 protected:
  void SetUp() override {
    DocumentHost::SetUp();
    // A fan of lines and a frame over a 400 x 200 pixel picture, so that
    // the scaled map has detail in every row and column.
    plover_test::EmfBytes sheet({0, 0, 399, 199}, {0, 0, 10583, 5291});
    for (int i = 0; i <= 40; ++i) sheet.Record(27, {0, 0}).Record(54, {10 * i, 199 - (i % 3) * 60});
    sheet.Record(27, {0, 199}).Record(54, {399, 0}).Record(54, {399, 199}).Record(54, {0, 199});
    ASSERT_TRUE(plover_test::WriteBytes(scratch_.File("sheet.emf"), sheet.Finish()));
    control_->SetUnit(1);
    ks::ComPtr<IPlvDocPages> pages;
    control_->get_Pages(pages.Put());
    ASSERT_EQ(control_->CreatePage(page_.Put()), S_OK);
    ASSERT_EQ(pages->Add(PlvDispatchVariant(page_.Get())), S_OK);
    ks::ComPtr<IKS_PaperSpace> sheetDrawing;
    ASSERT_EQ(control_->CreateDrawing(sheetDrawing.Put()), S_OK);
    drawing_ = plover::PlvQuery<IPlvDrawing>(sheetDrawing.Get());
    ASSERT_TRUE(drawing_);
    VARIANT_BOOL loaded = VARIANT_FALSE;
    ASSERT_EQ(drawing_->LoadImageW(ks::Bstr(ks::wstring_view(Path("sheet.emf"))), &loaded), S_OK);
    ASSERT_EQ(loaded, VARIANT_TRUE);
    ks::ComPtr<IPlvDrawings> drawings;
    page_->get_Drawings(drawings.Put());
    ASSERT_EQ(drawings->Add(PlvDispatchVariant(sheetDrawing.Get())), S_OK);
    ASSERT_EQ(control_->DisplayPageNumber(1), S_OK);
    drawing_->ResizeTo(60, 30);
    // Finer than the screen (1144 map pixels over 60 mm at 3.3 pixels per
    // millimetre), so the map is drawn at rest, with the high-quality filter.
    control_->Camera().SetDpm(3.3f);
    control_->SetFastMapsAllowed(true);
    ASSERT_TRUE(control_->SelectDrawing(drawing_.Get()));
  }
  plover::PlvDrawing* Own() const { return static_cast<plover::PlvDrawing*>(drawing_.Get()); }
  std::vector<COLORREF> Window() {
    HWND window = control_->ControlWindow();
    HDC dc = GetDC(window);
    std::vector<COLORREF> out;
    out.reserve(size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) out.push_back(GetPixel(dc, x, y));
    ReleaseDC(window, dc);
    return out;
  }
  // One overlay frame; `fresh` forgets the imprint first, so that the map
  // is drawn.
  std::vector<COLORREF> Overlay(bool fresh = false) {
    if (fresh) control_->OverlayImprint().Clear();
    control_->RequestOverlayRedraw();
    control_->RedrawNow();
    return Window();
  }
  COLORREF CentrePixel() {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Own()->BoxCorners(&x0, &y0, &x1, &y1);
    const Gdiplus::PointF c = control_->Camera().PaperToScreen({(x0 + x1) / 2, (y0 + y1) / 2});
    return Pixel(int(c.X), int(c.Y));
  }
  void PaintMapGreen() {
    Gdiplus::Bitmap* map = Own()->FastMap();
    ASSERT_NE(map, nullptr);
    for (UINT y = 0; y < map->GetHeight(); ++y)
      for (UINT x = 0; x < map->GetWidth(); ++x) map->SetPixel(INT(x), INT(y), Gdiplus::Color(0xFF00FF00u));
  }
  ks::ComPtr<IPlvDocPage> page_;
  ks::ComPtr<IPlvDrawing> drawing_;
};

TEST_F(PlvFastMapOverlayTest, TheKeptImprintGivesTheFrameTheMapWouldWhereverTheDrawingLies) {
  struct Case {
    const char* what;
    float x, y;  // the drawing's corner, in page millimetres
  };
  // The view's offset at 3.3 pixels per millimetre puts the edges at
  // fractions of a pixel.
  const Case cases[] = {
      {"inside the window", 40.3f, 30.7f},
      {"across the left and top edges", -85.1f, -63.9f},
      {"across the right and bottom edges", 52.45f, 48.2f},
  };
  for (const Case& c : cases) {
    drawing_->MoveTo(c.x, c.y);
    control_->RedrawNow();  // the cached frame, with the drawing there
    const std::vector<COLORREF> drawn = Overlay();
    ASSERT_EQ(Own()->FastMap() != nullptr, true) << c.what;
    const std::vector<COLORREF> copied = Overlay();
    const std::vector<COLORREF> again = Overlay(true);
    EXPECT_TRUE(copied == drawn) << c.what;
    EXPECT_TRUE(copied == again) << c.what;
  }
}

TEST_F(PlvFastMapOverlayTest, TheImprintGivesWayToARemadeMapAMoveAndANewCachedFrame) {
  drawing_->MoveTo(40, 30);
  control_->RedrawNow();
  const std::vector<COLORREF> first = Overlay();
  ASSERT_NE(CentrePixel(), RGB(0, 255, 0));
  // A map changed behind the drawing's back shows that the imprint, not
  // the map, made the next frame.
  PaintMapGreen();
  EXPECT_TRUE(Overlay() == first);
  // A remade map is drawn.
  Own()->CreateFastMap();
  PaintMapGreen();
  Overlay();
  EXPECT_EQ(CentrePixel(), RGB(0, 255, 0));
  // So is the map of a drawing moved since (the same frame, drawn afresh,
  // is the reference), and the map over a new cached frame.
  Own()->CreateFastMap();
  Overlay();
  PaintMapGreen();
  drawing_->MoveTo(41.5f, 30);
  const std::vector<COLORREF> moved = Overlay();
  EXPECT_EQ(CentrePixel(), RGB(0, 255, 0));
  EXPECT_TRUE(moved == Overlay(true));
  Own()->CreateFastMap();
  Overlay();
  PaintMapGreen();
  control_->RedrawNow();
  Overlay();
  EXPECT_EQ(CentrePixel(), RGB(0, 255, 0));
}

}  // namespace
