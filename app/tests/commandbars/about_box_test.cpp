// The about box and the splash window, on the program's language file.
#include <gtest/gtest.h>

#include "app/src/about/ks3_about_dialog.h"
#include "app/src/about/ks3_about_window.h"
#include "app/src/frame/ks3_frame_window.h"
#include "app/tests/commandbars/command_bars_fixture.h"
#include "platform/base/clock.h"
#include "platform/ui/input.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/window.h"

namespace kestrane_test {
namespace {

// Runs the about box in a scripted modal loop and drives the splash window directly, both on a
// test clock so that timers and pauses pass only under the test's control. The credits are stepped
// by calling the timer handler, which makes each position exact. The splash tests cover the text
// limit, the fade and the alpha values computed for the logo.
class AboutBoxTest : public CommandBarsTest {};

// The buffer holds 255 characters and a terminator, so a longer text comes back cut; it is zeroed
// first, so a failed read gives an empty string.
ks::wstring TextOf(HWND window) {
  WCHAR text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

TEST_F(AboutBoxTest, EscClosesAndShiftEscRunsTheCreditsThatWrap) {
  // The credits move only when the test says: timer 666 runs on the test clock.
  ks::TestClock clock;
  ks::ScopedClock scoped(clock);
  kestrane::KS3_App& app = StartWithBars();
  kestrane::KS3_AboutDialog about(app.Texts().Module(), app.GetFrameWindow()->GetHwnd());
  int height = 0;
  ks::ui::ModalScript script;
  // The steps are only queued here and run in order inside DoModal at the end. They capture locals
  // by reference, which works because DoModal returns before those locals go away.
  script
      .Inspect([&](HWND dialog) {
        EXPECT_EQ(TextOf(dialog), u"About Kestrane Professional");
        EXPECT_EQ(TextOf(GetDlgItem(dialog, kestrane::kAboutVersionControl)), u"Version 8.4.1, Build 1347");
        EXPECT_FALSE(TextOf(GetDlgItem(dialog, 1001)).empty()) << "text 501";
        RECT area{};
        GetClientRect(GetDlgItem(dialog, kestrane::kAboutCreditsControl), &area);
        // The credits start at the bottom edge of their area, so its height is the expected first
        // position.
        height = area.bottom;
        // Shift stays down until the key-up in the last step, which makes both Esc presses in
        // between Shift+Esc.
        ks::ui::PostKeyDown(dialog, VK_SHIFT);
      })
      .PressKey(VK_ESCAPE)
      .Inspect([&](HWND) {
        ASSERT_TRUE(about.CreditsRunning()) << "Shift+Esc starts the credits and keeps the box";
        EXPECT_EQ(about.CreditsPosition(), height);
        // One tick moves the text up by one.
        about.OnTimer(kestrane::kAboutCreditsTimer);
        EXPECT_EQ(about.CreditsPosition(), height - 1);
      })
      .PressKey(VK_ESCAPE)
      .Inspect([&](HWND dialog) {
        EXPECT_EQ(about.CreditsPosition(), height - 1) << "a second Shift+Esc changes nothing";
        while (about.CreditsPosition() > kestrane::kAboutCreditsEnd) about.OnTimer(kestrane::kAboutCreditsTimer);
        // The end position itself is still shown; the wrap comes with the tick after it. With a
        // height of 120 and an end of -500, the loop takes 619 ticks from 119.
        EXPECT_EQ(about.CreditsPosition(), kestrane::kAboutCreditsEnd);
        about.OnTimer(kestrane::kAboutCreditsTimer);
        EXPECT_EQ(about.CreditsPosition(), height) << "below -500 they start again at the bottom";
        // Without this release the final Esc would be another Shift+Esc and the box would stay
        // open.
        ks::ui::PostKeyUp(dialog, VK_SHIFT);
      })
      .PressKey(VK_ESCAPE);
  EXPECT_EQ(about.DoModal(), IDCANCEL);
}

class SplashWindowTest : public CommandBarsTest {};

TEST_F(SplashWindowTest, TheTextIsCutAt255AndTheLogoFadesIn) {
  ks::TestClock clock;
  ks::ScopedClock scoped(clock);
  kestrane::KS3_App& app = StartWithBars();
  kestrane::KS3_AboutWindow splash(&app, app.GetFrameWindow()->GetHwnd());
  EXPECT_FALSE(splash.Text().empty()) << "text 123 at first";
  const uint64_t before = clock.Ticks();
  splash.SetText(ks::wstring(300, u'x').c_str());
  EXPECT_EQ(splash.Text().size(), kestrane::kSplashTextLength);
  // The pause advances the test clock, so the difference is exact and no real time is spent.
  EXPECT_EQ(clock.Ticks() - before, 50u) << "a pause of 50 ms after each text";
  ShowWindow(splash.GetHwnd(), SW_SHOW);
  splash.SetText(u"Loading");
  // Twelve ticks are enough to reach full opacity.
  for (int i = 0; i < 12; ++i) splash.OnTimer(kestrane::KS3_AboutWindow::kFadeTimer);
  EXPECT_FLOAT_EQ(splash.Opacity(), 1.0f);
}

TEST_F(SplashWindowTest, TheLogosKeyColourBecomesTransparent) {
  // The 24-bit format stores no alpha, so the alpha values read below come from PrepareSplashLogo.
  Gdiplus::Bitmap picture(3, 1, PixelFormat24bppRGB);
  picture.SetPixel(0, 0, Gdiplus::Color(255, 255, 255));
  picture.SetPixel(1, 0, Gdiplus::Color(200, 10, 10));
  picture.SetPixel(2, 0, Gdiplus::Color(5, 10, 15));
  std::unique_ptr<Gdiplus::Bitmap> logo = kestrane::PrepareSplashLogo(&picture);
  ASSERT_TRUE(logo);
  Gdiplus::Color pixel;
  logo->GetPixel(0, 0, &pixel);
  EXPECT_EQ(pixel.GetA(), 0);
  logo->GetPixel(1, 0, &pixel);
  // Transparency is graded, not on or off: white vanishes, this red becomes partly transparent and
  // the dark pixel stays opaque.
  EXPECT_EQ(pixel.GetA(), 180);
  logo->GetPixel(2, 0, &pixel);
  EXPECT_EQ(pixel.GetA(), 255);
  EXPECT_EQ(kestrane::PrepareSplashLogo(nullptr), nullptr);
}

}  // namespace
}  // namespace kestrane_test
