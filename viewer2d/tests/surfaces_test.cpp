// The control's drawing surfaces: freezing, the back buffer's size, the
// GDI+ version rule and the surface handed to drawing code.
#include <gtest/gtest.h>

#include "viewer2d/tests/plover_site.h"

namespace {

using plover_test::NearColour;

// Each test begins with an unsited control and calls Site() at the point where it wants a window,
// because behaviour before that call is also checked. Painting is watched in two ways: the
// control's count in Frames(), and window pixels read back with Pixel() and compared with the
// background colour. The version test needs no window at all, and the last test follows which
// surface GetGraphics() returns as an override is set and cleared.
class PlvSurfaces : public plover_test::SitedPlover {};

TEST_F(PlvSurfaces, FrozenRefreshesChangeNoPixelAndUnfreezingPaints) {
  Site();
  // Inside the rulers, where the frame shows its background.
  EXPECT_TRUE(NearColour(Pixel(40, 40), 0x70, 0x80, 0x90, 0));
  // The red pixel is a marker: a paint would cover it with the background, so its survival backs
  // up the unchanged frame count.
  Poke(40, 40, RGB(255, 0, 0));
  ASSERT_EQ(control_->FreezeRefresh(VARIANT_TRUE), S_OK);
  const int frames = control_->Frames();
  for (int i = 0; i < 3; ++i) control_->Refresh();
  EXPECT_EQ(control_->Frames(), frames);
  EXPECT_EQ(Pixel(40, 40), RGB(255, 0, 0));
  ASSERT_EQ(control_->FreezeRefresh(VARIANT_FALSE), S_OK);
  // Unfreezing paints by itself, and just once: the three refreshes asked for while frozen are not
  // replayed.
  EXPECT_EQ(control_->Frames(), frames + 1);
  EXPECT_TRUE(NearColour(Pixel(40, 40), 0x70, 0x80, 0x90, 0));
}

TEST_F(PlvSurfaces, FreezingWorksBeforeTheControlIsReady) {
  EXPECT_EQ(control_->FreezeRefresh(VARIANT_TRUE), S_OK);
  EXPECT_TRUE(control_->Frozen());
  Site();
  // Siting a frozen control paints no frame, so the first one comes from unfreezing.
  EXPECT_EQ(control_->Frames(), 0);
  EXPECT_EQ(control_->FreezeRefresh(VARIANT_FALSE), S_OK);
  EXPECT_EQ(control_->Frames(), 1);
}

TEST_F(PlvSurfaces, APaintAfterAResizeUsesABufferOfTheNewSize) {
  Site();
  EXPECT_EQ(control_->CachedFrameSize().cx, kWidth);
  EXPECT_EQ(control_->CachedFrameSize().cy, kHeight);
  ASSERT_EQ(site_->Move(RECT{0, 0, 300, 200}), S_OK);
  // UpdateWindow has a pending paint handled at once, so the new buffer exists before its size is
  // read.
  UpdateWindow(control_->ControlWindow());
  EXPECT_EQ(control_->CachedFrameSize().cx, 300);
  EXPECT_EQ(control_->CachedFrameSize().cy, 200);
  EXPECT_TRUE(NearColour(Pixel(299, 199), 0x70, 0x80, 0x90, 0));
}

TEST_F(PlvSurfaces, GdiPlusIsNewFromVersion51Build3102) {
  struct Row {
    Gdiplus::GdiplusFileVersion version;
    bool isNew;
  };
  const Row rows[] = {
      {{5, 1, 3101, 0}, false}, {{5, 1, 3102, 0}, true}, {{5, 2, 0, 0}, true},  {{5, 0, 9999, 0}, false},
      {{4, 9, 9999, 0}, false}, {{6, 0, 0, 0}, true},    {{5, 1, 0, 9}, false},
  };
  // Fields count in order: 5.2.0 is new despite its low build, 5.0.9999 is old despite its high
  // one, and the last field cannot lift 5.1.0.9.
  for (const Row& r : rows)
    EXPECT_EQ(plover::CPlover::IsNewGdiPlus(r.version), r.isNew)
        << r.version.major << "." << r.version.minor << "." << r.version.build;
  EXPECT_TRUE(control_->HasNewGdiPlus());  // the layer reports 5.2.0.0
}

TEST_F(PlvSurfaces, TheOverrideIsHandedOutBeforeTheWindowGraphics) {
  EXPECT_EQ(control_->GetGraphics(), nullptr);  // no window yet
  Site();
  Gdiplus::Graphics* window = control_->GetGraphics();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(control_->GetGraphics(), window);  // kept
  HDC dc = CreateCompatibleDC(nullptr);
  {
    Gdiplus::Graphics export_surface(dc);
    control_->SetGraphicsOverride(&export_surface);
    EXPECT_EQ(control_->GetGraphics(), &export_surface);
    // The control was given the address of a local Graphics, so the override is cleared before the
    // scope destroys it.
    control_->ClearGraphicsOverride();
  }
  DeleteDC(dc);
  EXPECT_EQ(control_->GetGraphics(), window);
}

}  // namespace
