// The vector printing engine drawing into memory DCs: colours, styles,
// black and white, its targets, the order of polylines and labels.
#include "viewer3d/src/printing/vel_vec_printing_engine.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"

namespace {

// A white memory DC of 200 x 100 pixels.
class Page {
 public:
  // The bitmap is made from dc_, so dc_ has to stay declared before bitmap_: members are
  // initialised in the order of their declaration.
  Page() : dc_(CreateCompatibleDC(nullptr)), bitmap_(CreateCompatibleBitmap(dc_, 200, 100)) {
    old_ = SelectObject(dc_, bitmap_);
    PatBlt(dc_, 0, 0, 200, 100, WHITENESS);
  }
  // The old bitmap goes back first, since GDI does not delete a bitmap that is still selected into
  // a DC.
  ~Page() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC Dc() const { return dc_; }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

ks::ComPtr<Vel_VecPrintingEngine> NewEngine() { return ks::MakeComObject<Vel_VecPrintingEngine>(); }

// Records a horizontal line from x 10 to x 190, so the tests can sample its middle at x 100.
void AddLine(Vel_VecPrintingEngine& engine, double y, const double (&colour)[3], int style = 0, int width = 1) {
  const double points[6] = {10, y, 0, 190, y, 0};
  engine.AddPolyline(2, points, colour, style, width);
}

TEST(VecPrinting, ColoursAreClampedAndBlackAndWhiteDrawsBlack) {
  // Conversion truncates after clamping: 0.5 * 255 is 127.5 and gives 127, while 1.5 becomes 255
  // and -0.2 becomes 0. The NaN row shows that one bad component leaves the other two alone.
  const struct {
    double colour[3];
    bool blackAndWhite;
    COLORREF expected;
  } cases[] = {
      {{1.0, 0.0, 0.0}, false, RGB(255, 0, 0)},
      {{1.0, 0.0, 0.0}, true, RGB(0, 0, 0)},
      {{1.5, 0.5, -0.2}, false, RGB(255, 127, 0)},
      {{NAN, 1.0, 0.0}, false, RGB(0, 255, 0)},
  };
  for (const auto& c : cases) {
    Page page;
    auto engine = NewEngine();
    // Has to come before AddLine, because the engine decides on black while a polyline is being
    // added, not while it is drawn.
    engine->SetBlackAndWhite(c.blackAndWhite);
    AddLine(*engine, 50, c.colour);
    engine->Flush(page.Dc());
    EXPECT_EQ(page.At(100, 50), c.expected) << c.colour[0] << " " << c.blackAndWhite;
  }
}

TEST(VecPrinting, StylesDashDashDotAndSolidForAnythingElse) {
  Page page;
  auto engine = NewEngine();
  const double black[3] = {0, 0, 0};
  AddLine(*engine, 20, black, 1);
  AddLine(*engine, 40, black, 2);
  AddLine(*engine, 60, black, 3);
  // A width of 3 centred on y 80 covers the rows 79 to 81, which the last two checks sample at
  // both edges.
  AddLine(*engine, 80, black, 0, 3);
  engine->Flush(page.Dc());
  // Counts the white pixels in the 180 columns from 10 to 189. Column 190 is left out because
  // GDI's Polyline does not draw its end point.
  auto gaps = [&](int y) {
    int white = 0;
    for (int x = 10; x < 190; ++x) white += page.At(x, y) == RGB(255, 255, 255);
    return white;
  };
  EXPECT_GT(gaps(20), 30);
  EXPECT_GT(gaps(40), 30);
  // Differing counts tell dash from dash-dot; the two checks above would also pass if both lines
  // had the same style.
  EXPECT_NE(gaps(20), gaps(40));
  EXPECT_EQ(gaps(60), 0);
  EXPECT_EQ(page.At(100, 79), RGB(0, 0, 0));  // width 3
  EXPECT_EQ(page.At(100, 81), RGB(0, 0, 0));
}

TEST(VecPrinting, FlushDrawsOnTheGivenDcOrTheTargetAndTwiceWhenAskedTwice) {
  Page target, given, second;
  auto engine = NewEngine();
  const double red[3] = {1, 0, 0};
  AddLine(*engine, 50, red);
  engine->Flush(nullptr);  // no target yet: nothing
  EXPECT_EQ(target.At(100, 50), RGB(255, 255, 255));
  engine->SetTargetDC(target.Dc());
  // A DC passed in wins over the target for this one call, so the target page must still be white
  // afterwards.
  engine->Flush(given.Dc());
  EXPECT_EQ(given.At(100, 50), RGB(255, 0, 0));
  EXPECT_EQ(target.At(100, 50), RGB(255, 255, 255));
  engine->Flush(nullptr);
  engine->Flush(second.Dc());  // the lists stay filled
  EXPECT_EQ(target.At(100, 50), RGB(255, 0, 0));
  EXPECT_EQ(second.At(100, 50), RGB(255, 0, 0));
  EXPECT_EQ(engine->PolylineCount(), 1);
}

TEST(VecPrinting, LabelsComeAfterEveryPolylineInAGreyBox) {
  Page page;
  // In the default opaque mode the text would paint its own background over the grey, and the
  // corner sampled at (37, 40) would be white.
  SetBkMode(page.Dc(), TRANSPARENT);  // the label's text keeps the DC's mode
  auto engine = NewEngine();
  const double at[3] = {40, 50, 0};
  engine->AddText(u"Label", u"Liberation Sans", -12, at);
  const double blue[3] = {0, 0, 1};
  AddLine(*engine, 50, blue);  // added after the label, drawn under it
  engine->Flush(page.Dc());
  // The text box starts at (37, 40); its frame 3 pixels further left, over
  // the line, filled with the DC's (white) brush; the box itself grey.
  EXPECT_EQ(page.At(150, 50), RGB(0, 0, 255));
  // Along y 50, x 33 is the last pixel of the bare line, 34 is the frame's one-pixel edge and 35
  // lies in the margin between frame and grey box.
  EXPECT_EQ(page.At(33, 50), RGB(0, 0, 255));
  EXPECT_EQ(page.At(34, 50), RGB(0, 0, 0));
  EXPECT_EQ(page.At(35, 50), RGB(255, 255, 255));
  EXPECT_EQ(page.At(37, 40), RGB(200, 200, 200));
}

TEST(VecPrinting, TextsAreCutAt4095AndFontsKeepTheirFaceAndHeight) {
  auto engine = NewEngine();
  const ks::wstring longText(5000, u'a');
  const double at[3] = {0, 0, 0};
  engine->AddText(longText.c_str(), u"A face name longer than thirty-one characters", 20, at);
  LOGFONTW font{};
  font.lfHeight = -30;
  font.lfWeight = 700;
  engine->AddTextWithFont(u"bold", &font, at);
  ASSERT_EQ(engine->Texts().size(), 2u);
  EXPECT_EQ(engine->Texts()[0].text.size(), 4095u);
  // LF_FACESIZE is 32 and the last place belongs to the terminating zero, which leaves 31
  // characters of the name.
  EXPECT_EQ(ks::wstring(engine->Texts()[0].font.lfFaceName).size(), 31u);
  EXPECT_EQ(engine->Texts()[0].font.lfHeight, 20);
  // AddText sets only height and face name in a zeroed LOGFONTW, so the weight stays 0;
  // AddTextWithFont takes the caller's 700 over.
  EXPECT_EQ(engine->Texts()[0].font.lfWeight, 0);
  EXPECT_EQ(engine->Texts()[1].font.lfWeight, 700);
  EXPECT_EQ(engine->SetScale(2.5f), S_OK);
  EXPECT_EQ(engine->Scale(), 2.5f);
}

TEST(VecPrinting, QueryInterfaceGivesBothCallbacksAndNothingElse) {
  auto engine = NewEngine();
  IVel_VectorCallback* first = nullptr;
  IVel_VectorCallback2* second = nullptr;
  ASSERT_EQ(engine->QueryInterface(IID_IVel_VectorCallback, reinterpret_cast<void**>(&first)), S_OK);
  ASSERT_EQ(engine->QueryInterface(IID_IVel_VectorCallback2, reinterpret_cast<void**>(&second)), S_OK);
  // Starts as a non-null pointer, so the check for null proves that a refused QueryInterface
  // clears the out-pointer.
  void* other = &first;
  EXPECT_EQ(engine->QueryInterface(ks::IidOf<IDispatch>(), &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
  // A single point is enough to be recorded and counted, although DrawPolyline strokes nothing for
  // it.
  const double points[3] = {1, 1, 0}, colour[3] = {0, 0, 0};
  EXPECT_EQ(first->AddPolyline(1, points, colour, 0, 1), S_OK);
  EXPECT_EQ(engine->PolylineCount(), 1);
  // Each successful QueryInterface added a reference; without these releases the engine would
  // outlive its ComPtr.
  first->Release();
  second->Release();
}

}  // namespace
