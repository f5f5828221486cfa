// The control's paint by pixels: frozen and skipped paints, the full frame
// after a fast one, the overlays over the cached frame, the pick marker and
// the picked points, the border, the rulers (status box, angles, labels,
// sub-ticks, cursor marks), and documents of each kind opened and painted.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/base/clock.h"
#include "platform/ui/message_queue.h"
#include "viewer2d/src/viewing/plv_ruler.h"
#include "viewer2d/tests/document_host.h"
#include "viewer2d/tests/plover_site.h"
#include "viewer3d/package/package_3d.h"

namespace plover_test {
namespace {

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

class PlvPaintTest : public SitedPlover {
 protected:
  // The window pixels in the rectangle that pass the test.
  int Count(int left, int top, int right, int bottom, const std::function<bool(COLORREF)>& test) {
    HWND window = control_->ControlWindow();
    HDC dc = GetDC(window);
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) n += test(GetPixel(dc, x, y)) ? 1 : 0;
    ReleaseDC(window, dc);
    return n;
  }
};

TEST_F(PlvPaintTest, FrozenAndSkippedPaintsDrawNothing) {
  Site();
  const int frames = control_->Frames();
  ASSERT_EQ(control_->FreezeRefresh(VARIANT_TRUE), S_OK);
  control_->RedrawNow();
  EXPECT_EQ(control_->Frames(), frames);
  ASSERT_EQ(control_->FreezeRefresh(VARIANT_FALSE), S_OK);  // thawing paints once
  EXPECT_EQ(control_->Frames(), frames + 1);
  control_->SkipNextPaint();
  control_->RedrawNow();
  EXPECT_EQ(control_->Frames(), frames + 1) << "skipped";
  control_->RedrawNow();
  EXPECT_EQ(control_->Frames(), frames + 2) << "the skip lasts one paint";
}

TEST_F(PlvPaintTest, ThePickMarkerShowsWithThePickedPoints) {
  Site();
  const auto yellow = [](COLORREF c) { return NearColour(c, 0xFF, 0xFF, 0x00, 40); };
  const auto red = [](COLORREF c) { return NearColour(c, 0xFF, 0x00, 0x00, 60); };
  const Gdiplus::PointF marker = control_->Camera().ScreenToPaper({300, 300});
  const Gdiplus::PointF picked = control_->Camera().ScreenToPaper({400, 200});
  control_->Picker().AddPickedPoint(picked);
  control_->RedrawNow();
  EXPECT_EQ(Count(390, 190, 410, 210, yellow), 0) << "no marker shown, no points drawn";
  control_->ShowPickMarker(true, marker.X, marker.Y);
  control_->RedrawNow();
  EXPECT_GT(Count(290, 290, 310, 310, red), 8) << "the marker's ring";
  EXPECT_EQ(Count(298, 298, 302, 302, yellow), 0) << "the marker is not filled";
  EXPECT_GE(Count(398, 198, 402, 202, yellow), 12) << "a picked point's yellow disc";
  EXPECT_GT(Count(390, 190, 410, 210, red), 8) << "and its red outline";
  EXPECT_EQ(control_->Picker().LastPoint().X, picked.X);
  control_->Picker().ClearPickedPoints();
  control_->RedrawNow();
  EXPECT_EQ(Count(390, 190, 410, 210, yellow), 0);
}

TEST_F(PlvPaintTest, AFastFrameIsFollowedByOneFullFrame500MillisecondsLater) {
  ks::TestClock clock;
  ks::ScopedClock use(clock);
  Site();
  control_->Camera().transition = true;
  control_->RedrawNow();
  const int frames = control_->Frames();
  clock.Advance(300);
  Pump();
  EXPECT_EQ(control_->Frames(), frames) << "not yet";
  clock.Advance(250);
  Pump();
  EXPECT_EQ(control_->Frames(), frames + 1);
  clock.Advance(1000);
  Pump();
  EXPECT_EQ(control_->Frames(), frames + 1) << "the timer is gone";
}

TEST_F(PlvPaintTest, OverlayRedrawsKeepTheCachedFrame) {
  Site();
  control_->RenderLine(10, 10, 50, 10, 0, VARIANT_TRUE);
  Poke(300, 300, RGB(1, 2, 3));  // on the window only: the cached frame keeps the background
  control_->RequestOverlayRedraw();
  control_->RedrawNow();
  EXPECT_TRUE(NearColour(Pixel(300, 300), 0x70, 0x80, 0x90, 0));
  // An overlay frame kept from the window leaves it as it was.
  Poke(300, 300, RGB(1, 2, 3));
  control_->SkipNextPresent();
  control_->RequestOverlayRedraw();
  control_->RedrawNow();
  EXPECT_EQ(Pixel(300, 300), RGB(1, 2, 3));
  control_->RequestOverlayRedraw();
  control_->RedrawNow();
  EXPECT_TRUE(NearColour(Pixel(300, 300), 0x70, 0x80, 0x90, 0)) << "the next one is shown";
}

TEST_F(PlvPaintTest, TheBorderIsSunkenAndNegativeWidthsDrawNone) {
  Site();
  EXPECT_EQ(control_->put_BorderWidth(7), E_INVALIDARG);
  ASSERT_EQ(control_->put_BorderWidth(2), S_OK);
  EXPECT_TRUE(NearColour(Pixel(1, 200), 0x44, 0x44, 0x44, 0));
  EXPECT_TRUE(NearColour(Pixel(kWidth - 1, 200), 0xDD, 0xDD, 0xDD, 0));
  EXPECT_TRUE(NearColour(Pixel(300, kHeight - 2), 0xDD, 0xDD, 0xDD, 0));
  ASSERT_EQ(control_->put_BorderWidth(-3), S_OK);
  EXPECT_FALSE(NearColour(Pixel(kWidth - 1, 200), 0xDD, 0xDD, 0xDD, 0));
}

class PlvRulerTest : public SitedPlover {};

TEST_F(PlvRulerTest, TheStatusBoxShowsThePageInTheEnvironmentUnit) {
  Site();
  control_->SetUnit(1);
  control_->RedrawNow();
  EXPECT_EQ(control_->Ruler().StatusText(), u"266.7 x 203.2 mm ");
  EXPECT_GT(control_->Ruler().StatusWidth(), 0);
  EXPECT_GT(control_->Ruler().LabelWidth(), 0) << "measured when attached";
}

TEST_F(PlvRulerTest, RulersShowOnlyAtRightAngles) {
  Site();
  const struct {
    float angle;
    bool shown;
  } cases[] = {{0, true}, {45, false}, {90, true}, {180, true}, {-90, true}};
  for (const auto& c : cases) {
    control_->Camera().SetAngle(c.angle);
    control_->RedrawNow();
    EXPECT_EQ(NearColour(Pixel(5, 5), 0xCF, 0xCF, 0xDD, 0), c.shown) << c.angle;
  }
  control_->put_ShowRuler(VARIANT_FALSE);
  control_->Camera().SetAngle(0);
  control_->RedrawNow();
  EXPECT_TRUE(NearColour(Pixel(5, 5), 0x70, 0x80, 0x90, 0));
}

// Label text (black) ends at the foot of its tick's label line, t - 8 = 14
// pixels from the outer edge: on the top ruler upright above it, on the
// left ruler turned to read upwards left of it.
TEST_F(PlvRulerTest, LabelsStandOnTheirTicksAndTurnOnTheLeftRuler) {
  Site();
  control_->SetUnit(1);
  control_->RedrawNow();
  HWND window = control_->ControlWindow();
  HDC dc = GetDC(window);
  const auto text = [&](int x, int y) { return GetRValue(GetPixel(dc, x, y)) < 60; };
  int topAbove = 0, topBelow = 0, leftOutside = 0, leftInside = 0;
  for (int x = 30; x < kWidth - 200; ++x)
    for (int y = 0; y < 22; ++y) (y < 15 ? topAbove : topBelow) += text(x, y) ? 1 : 0;
  for (int y = 30; y < kHeight; ++y)
    for (int x = 0; x < 22; ++x) (x < 15 ? leftOutside : leftInside) += text(x, y) ? 1 : 0;
  ReleaseDC(window, dc);
  EXPECT_GT(topAbove, 20);
  EXPECT_EQ(topBelow, 0);
  EXPECT_GT(leftOutside, 20);
  EXPECT_EQ(leftInside, 0) << "upright labels would reach past their tick's foot";
}

TEST_F(PlvRulerTest, SubTicksAreEighthsForInchesAndTenthsOtherwise) {
  Site();
  const struct {
    LONG unit;  // the environment unit: 1 mm, 12 inch
    int subTicks;
  } cases[] = {{1, 9}, {12, 7}};
  for (const auto& c : cases) {
    ASSERT_EQ(control_->SetUnit(c.unit), S_OK);
    control_->RedrawNow();
    // Each tick's height above the strip's inner edge (rows 15 to 21, below
    // the labels), one per run of darkened columns.
    HWND window = control_->ControlWindow();
    HDC dc = GetDC(window);
    std::vector<int> ticks;
    bool inTick = false;
    for (int x = 24; x < kWidth - 220; ++x) {
      int length = 0;
      for (int y = 21; y >= 15 && GetRValue(GetPixel(dc, x, y)) < 0xB8; --y) ++length;
      if (length == 0) {
        inTick = false;
      } else if (inTick) {
        ticks.back() = std::max(ticks.back(), length);
      } else {
        ticks.push_back(length);
        inTick = true;
      }
    }
    ReleaseDC(window, dc);
    // Labelled ticks reach past row 15, the middle sub-tick (6 px) nearly,
    // the others (2.4 px) a few rows: between each two labelled ticks,
    // k - 2 short ones and the middle one.
    std::vector<size_t> labelled;
    for (size_t i = 0; i < ticks.size(); ++i)
      if (ticks[i] >= 7) labelled.push_back(i);
    ASSERT_GE(labelled.size(), 2u) << c.unit;
    for (size_t n = 1; n < labelled.size(); ++n) {
      int middle = 0, small = 0;
      for (size_t i = labelled[n - 1] + 1; i < labelled[n]; ++i) (ticks[i] >= 5 ? middle : small) += 1;
      EXPECT_EQ(middle, 1) << c.unit;
      EXPECT_EQ(small + middle, c.subTicks) << c.unit;
    }
  }
}

TEST_F(PlvRulerTest, CursorMarksShowWhileTheButtonIsDown) {
  Site();
  plover::PlvRuler& ruler = control_->Ruler();
  ruler.cursorX = 300, ruler.cursorY = 200;
  control_->RedrawNow();
  const COLORREF before = Pixel(300, 10);
  ruler.leftButtonDown = true;
  control_->RedrawNow();
  EXPECT_NE(Pixel(300, 2), before);
  EXPECT_TRUE(NearColour(Pixel(300, 2), 0x55, 0x55, 0x55, 40));
}

// Documents of each kind, opened and painted headless: the paper, the
// image's pixels, a metafile's lines.
class PlvPaintOpened : public DocumentHost {
 protected:
  bool Load(const std::u16string& name) {
    VARIANT_BOOL read = VARIANT_FALSE;
    EXPECT_EQ(control_->LoadDocument(ks::Bstr(ks::wstring_view(name)), VARIANT_FALSE, &read), S_OK);
    control_->RedrawNow();
    return read == VARIANT_TRUE;
  }
  int Count(const std::function<bool(COLORREF)>& test) {
    HWND window = control_->ControlWindow();
    HDC dc = GetDC(window);
    int n = 0;
    // Every fourth pixel of every row inside the rulers: a level line one
    // pixel thick lies on some row, not always on every fourth.
    for (int y = 30; y < kHeight; ++y)
      for (int x = 30; x < kWidth; x += 4) n += test(GetPixel(dc, x, y)) ? 1 : 0;
    ReleaseDC(window, dc);
    return n;
  }
};

TEST_F(PlvPaintOpened, AnImageADocumentAndAPackageArePainted) {
  const auto red = [](COLORREF c) { return NearColour(c, 0xFF, 0, 0, 30); };
  const auto paper = [](COLORREF c) { return NearColour(c, 0xFF, 0xFF, 0xFF, 3); };
  const auto ink = [](COLORREF c) { return GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100; };

  EXPECT_EQ(Count(red), 0);
  ASSERT_TRUE(Load(Path("red.png")));
  EXPECT_GT(Count(red), 4) << "the image on its page";

  std::ofstream(scratch_.File("plan.xml")) << "<ks:PLVDOC xmlns:ks='http://www.orvane.com/kestrane'><ks:PAGE_FORMAT><ks:DPI>150</ks:DPI>"
                                       "</ks:PAGE_FORMAT><ks:PAGE/></ks:PLVDOC>";
  ASSERT_TRUE(Load(Path("plan.xml"))) << std::hex << control_->LastErrorCode();
  EXPECT_EQ(Count(red), 0) << "the image went with its document";
  // A document file leaves the choice of page to its host.
  ASSERT_EQ(control_->DisplayPageNumber(1), S_OK);
  control_->RedrawNow();
  EXPECT_GT(Count(paper), 250) << "the empty page's paper";

  // Twenty lines across a 1000 x 500 pixel picture of 1000 x 500 mm.
  EmfBytes rules({0, 0, 999, 499}, {0, 0, 99999, 49999});
  for (int i = 0; i < 20; ++i) rules.Record(27, {0, 25 * i}).Record(54, {999, 25 * i});  // MoveToEx, LineTo
  ASSERT_TRUE(WriteBytes(scratch_.File("rules.emf"), rules.Finish()));
  std::ofstream(scratch_.File("ks_catalog.xml"))
      << "<ks:CATALOG xmlns:ks='http://www.orvane.com/kestrane'><ks:DOCUMENT TYPE='EMF'>rules.emf</ks:DOCUMENT>"
         "</ks:CATALOG>";
  const std::u16string package = Path("lines.3D");
  {
    Package3D pack(package.c_str(), Package3D::kCreate);
    ASSERT_TRUE(pack.IsOpen());
    ASSERT_TRUE(pack.AddFileByName(Path("ks_catalog.xml").c_str()));
    ASSERT_TRUE(pack.AddFileByName(Path("rules.emf").c_str()));
    pack.Close();
  }
  const int before = Count(ink);
  ASSERT_TRUE(Load(package));
  EXPECT_GT(Count(ink), before + 50) << "the metafile's lines on the page";
  EXPECT_GT(Count(paper), 250);
}

}  // namespace
}  // namespace plover_test
