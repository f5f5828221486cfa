// The colour dialog: the starting colour, swatches and edits choosing the
// colour, the custom colours read and written back, the hook told first,
// fully open or kept from it, and the failures that change nothing.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/gdi/device_context.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/dialog.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {

// The zero-filled buffer holds 15 characters and a terminator, enough for a channel value, and an
// id without text reads as an empty string.
std::u16string TextOf(HWND dialog, int id) {
  WCHAR text[16] = {};
  GetDlgItemTextW(dialog, id, text, 16);
  return text;
}

// The constructor points cc at the custom array of the same object, so a run must stay where it
// was built: a copy's cc would still write into the first run's array. All sixteen slots start
// white, so a slot the dialog fills stands out in the checks.
struct ColorDialogRun {
  std::array<COLORREF, 16> custom;
  CHOOSECOLORW cc{};
  ColorDialogRun() {
    custom.fill(RGB(255, 255, 255));
    cc.lStructSize = sizeof cc;
    cc.lpCustColors = custom.data();
  }
};

TEST(ColorDialog, StartsAtTheGivenColourAndGivesWhatTheEditsSay) {
  ColorDialogRun run;
  run.cc.rgbResult = RGB(10, 20, 30);
  run.cc.Flags = CC_RGBINIT | CC_FULLOPEN | CC_SOLIDCOLOR;
  // The steps are queued before ChooseColorW because that call is modal and returns once the
  // dialog has closed. The lambdas write to locals by reference, which works because the call ends
  // before the test does.
  ks::ui::ModalScript script;
  std::u16string shown[3];
  bool editsVisible = false;
  script
      .Inspect([&](HWND d) {
        // The loop relies on the three edits having consecutive ids in the order red, green, blue,
        // so c = 2 reads the blue one.
        for (int c = 0; c < 3; ++c) shown[c] = TextOf(d, kColorRedEdit + c);
        editsVisible = IsWindowVisible(GetDlgItem(d, kColorRedEdit));
        SetDlgItemTextW(d, kColorBlueEdit, u"300");  // more than a channel holds
      })
      .Click(IDOK);
  ASSERT_TRUE(ChooseColorW(&run.cc));
  EXPECT_EQ(shown[0], u"10");
  EXPECT_EQ(shown[1], u"20");
  EXPECT_EQ(shown[2], u"30");
  EXPECT_TRUE(editsVisible);
  // The 300 typed into the blue edit is held at 255. Cutting it to eight bits would give 44
  // instead. Red and green keep their starting values because their edits were not touched.
  EXPECT_EQ(run.cc.rgbResult, RGB(10, 20, 255));
}

TEST(ColorDialog, SwatchesChooseAndAddToCustomFillsTheChosenSlotThenTheNext) {
  ColorDialogRun run;
  run.custom[3] = RGB(1, 2, 3);
  run.cc.Flags = CC_FULLOPEN;
  ks::ui::ModalScript script;
  // One click on a custom slot does two things: it loads the slot's colour into the edits, and it
  // makes the slot the target of the next add.
  script.Click(kColorCustomSwatch + 3)  // slot 3, and its colour
      .Inspect([&](HWND d) { EXPECT_EQ(TextOf(d, kColorBlueEdit), u"3"); })
      .Click(kColorBasicSwatch + 8)  // pure red
      .Click(kColorAddCustom)        // into slot 3
      .Click(kColorBasicSwatch + 13)  // pure blue
      .Click(kColorAddCustom)         // into slot 4
      .Click(IDOK);
  ASSERT_TRUE(ChooseColorW(&run.cc));
  EXPECT_EQ(run.cc.rgbResult, RGB(0, 0, 255));
  EXPECT_EQ(run.custom[3], RGB(255, 0, 0));
  EXPECT_EQ(run.custom[4], RGB(0, 0, 255));
  // Each add moves the target on by one, from 3 to 4 to 5, but moving on writes nothing, so slot 5
  // is still white.
  EXPECT_EQ(run.custom[5], RGB(255, 255, 255));
}

TEST(ColorDialog, CancelChangesNeitherTheColourNorTheCustomColours) {
  ColorDialogRun run;
  run.cc.rgbResult = RGB(9, 9, 9);
  run.cc.Flags = CC_RGBINIT | CC_FULLOPEN;
  ks::ui::ModalScript script;
  // Both kinds of change are made before the cancel: another colour is chosen, and one is added to
  // the custom colours with no slot picked first.
  script.Click(kColorBasicSwatch).Click(kColorAddCustom).Click(IDCANCEL);
  EXPECT_FALSE(ChooseColorW(&run.cc));
  // A zero error is how a caller tells a cancel from a failure, since ChooseColorW returns FALSE
  // for both.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_EQ(run.cc.rgbResult, RGB(9, 9, 9));
  EXPECT_EQ(run.custom[0], RGB(255, 255, 255));
}

struct HookLog {
  bool initialised = false;
  LPARAM data = 0;
  std::u16string redAtStart;
};
// The hook is a plain function pointer and can capture nothing, so what it sees goes through this
// global. The test that uses it resets it first.
HookLog gHook;

// With WM_INITDIALOG the last parameter is the caller's CHOOSECOLORW, which is how lCustData
// reaches the hook. The red edit is read at that same moment, so the dialog must fill its edits
// before it calls the hook. Returning 0 leaves the message to the dialog's own handling.
UINT_PTR CALLBACK Hook(HWND dialog, UINT message, WPARAM, LPARAM l) {
  if (message == WM_INITDIALOG) {
    gHook.initialised = true;
    gHook.data = reinterpret_cast<const CHOOSECOLORW*>(l)->lCustData;
    gHook.redAtStart = TextOf(dialog, kColorRedEdit);
  }
  return 0;
}

TEST(ColorDialog, TheHookHearsTheStartWithTheRecordAndCanBeKeptFromFullOpen) {
  gHook = {};
  ColorDialogRun run;
  run.cc.rgbResult = RGB(200, 0, 0);
  run.cc.lCustData = 77;
  run.cc.lpfnHook = Hook;
  run.cc.Flags = CC_RGBINIT | CC_ENABLEHOOK | CC_PREVENTFULLOPEN;
  ks::ui::ModalScript script;
  // Both start as true, so the false values expected below can come only from the Inspect step
  // having run.
  bool defineEnabled = true, editsVisible = true;
  script
      .Inspect([&](HWND d) {
        defineEnabled = IsWindowEnabled(GetDlgItem(d, kColorDefineCustom));
        editsVisible = IsWindowVisible(GetDlgItem(d, kColorRedEdit));
      })
      .Click(IDOK);
  ASSERT_TRUE(ChooseColorW(&run.cc));
  EXPECT_TRUE(gHook.initialised);
  EXPECT_EQ(gHook.data, 77);
  EXPECT_EQ(gHook.redAtStart, u"200");
  EXPECT_FALSE(defineEnabled);
  EXPECT_FALSE(editsVisible);
  EXPECT_EQ(run.cc.rgbResult, RGB(200, 0, 0));
}

TEST(ColorDialog, DrawsEachSwatchInItsColour) {
  ColorDialogRun run;
  run.custom[0] = RGB(0, 128, 64);
  ks::ui::ModalScript script;
  COLORREF basic = 0, custom = 0;
  script
      .Inspect([&](HWND d) {
        for (auto [id, out] : {std::pair{kColorBasicSwatch + 8, &basic}, std::pair{kColorCustomSwatch, &custom}}) {
          HWND swatch = GetDlgItem(d, id);
          // Painting waits for WM_PAINT, so the swatch is made to paint now; otherwise the pixel
          // could be read before its colour is drawn.
          UpdateWindow(swatch);
          HDC dc = GetDC(swatch);
          *out = GetPixel(dc, 5, 5);
          ReleaseDC(swatch, dc);
        }
      })
      .Click(IDCANCEL);
  // The result is not checked because the script cancels; what matters was read while the dialog
  // was open.
  ChooseColorW(&run.cc);
  EXPECT_EQ(basic, RGB(255, 0, 0));
  EXPECT_EQ(custom, RGB(0, 128, 64));
}

TEST(ColorDialog, AWrongRecordFailsWithItsReason) {
  ColorDialogRun run;
  // No script is set up to close a dialog here, so both calls have to fail before one opens.
  run.cc.lStructSize = 12;
  EXPECT_FALSE(ChooseColorW(&run.cc));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
  // The size is put right again so that the missing custom colours are the one thing left to fail
  // on.
  run.cc.lStructSize = sizeof run.cc;
  run.cc.lpCustColors = nullptr;
  EXPECT_FALSE(ChooseColorW(&run.cc));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
}

}  // namespace
