// The page set-up dialog on its English template: the paper found for a
// page, the fields as they open, the unit system's round trip, the steps of
// the up-down controls and their bounds, the orientation rule and the two
// messages of OK, with the pictures the build drew.
#include "components/viewer2d/src/dialogs/ks_2dpage_setup_dlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/viewer2d/tests/viewer2d_fixture.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/paint.h"
#include "platform/ui/up_down.h"
#include "utility/ui/vel_message_dlg.h"

namespace {

using ks2dviewer::KS_2DPageSetupDlg;
using PageSetup = KS_2DPageSetupDlg;

// Each test fills the members of a PageSetup object, queues its actions in a modal script and then
// opens the dialog. The checks run inside the script, while the dialog's windows exist. The paper
// table is the exception: it calls DetectPaper and opens no window.
class PageSetupDialog : public viewer2d_test::Viewer2DTest {
 protected:
  // The buffer starts zeroed, so a control without text gives an empty string. Text of 512
  // characters or more comes back cut to 511.
  static std::u16string Text(HWND dialog, int id) {
    WCHAR text[512] = {};
    GetDlgItemTextW(dialog, id, text, 512);
    return text;
  }
  // Sends the dialog the notification an up-down control gives before it moves. The sign follows
  // the control's convention: -1 is the upper arrow and raises the value, 1 lowers it.
  // SendMessageW returns only once the dialog has handled it, so the edit can be read straight
  // after.
  static void Step(HWND d, int spin, int delta) {
    NMUPDOWN change{};
    change.hdr.hwndFrom = GetDlgItem(d, spin);
    change.hdr.idFrom = static_cast<UINT_PTR>(spin);
    change.hdr.code = UDN_DELTAPOS;
    change.iDelta = delta;
    SendMessageW(d, WM_NOTIFY, static_cast<WPARAM>(spin), reinterpret_cast<LPARAM>(&change));
  }
  // CB_SETCURSEL moves the selection without notifying the parent, so CBN_SELCHANGE has to be sent
  // by hand or the dialog would not react.
  static void Select(HWND d, int list, int index) {
    SendMessageW(GetDlgItem(d, list), CB_SETCURSEL, index, 0);
    SendMessageW(d, WM_COMMAND, MAKEWPARAM(list, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(d, list)));
  }
  // A custom page in `unit` with every margin `margin`.
  void Custom(PageSetup& dialog, int unit, double width, double height, double margin = 0.75) {
    dialog.m_unitSystem = unit;
    // The unit must be set first, since the match depends on it: 215.9 x 279.4 in millimetres
    // finds no paper although it is letter size.
    dialog.DetectPaper(width, height);
    // The size given must match no standard paper. A failed ASSERT leaves only this helper, so the
    // margins stay unset and the calling test runs on.
    ASSERT_EQ(dialog.m_paperIndex, 0);
    dialog.m_leftMargin = dialog.m_rightMargin = dialog.m_topMargin = dialog.m_bottomMargin = margin;
  }
  // Runs the dialog with `steps`, then Cancel unless the steps ended it.
  int Run(PageSetup& dialog, std::function<void(HWND)> steps) {
    // The script is filled before DoModal, which does not return until the dialog closes. Steps
    // may therefore capture the caller's locals by reference.
    script.Inspect(std::move(steps)).Click(IDCANCEL);
    return dialog.DoModal();
  }

  ks::ui::ModalScript script;
};

TEST_F(PageSetupDialog, DetectsTheStandardPaper) {
  // A match replaces the size by the paper's own and keeps the orientation; index 0 keeps the size
  // as given. For A4 the 1 % of 210 is 2.1, so 211.5 is taken and shown as 210, while 212.2 is 2.2
  // off and stays custom.
  const struct {
    int unit;
    double width, height;
    int index;
    double shownWidth, shownHeight;
  } kCases[] = {
      {PageSetup::kMillimetres, 215.9, 279.4, 0, 215.9, 279.4},  // letter, but in the other unit system
      {PageSetup::kInches, 11, 17, 3, 11, 17},                   // the wide 17 x 11, matched the other way round
      {PageSetup::kInches, 8.5, 11, 1, 8.5, 11},                 // never ANSI A
      {PageSetup::kMillimetres, 297, 210, 9, 297, 210},
      {PageSetup::kMillimetres, 211.5, 295, 9, 210, 297},        // within 1 %
      {PageSetup::kMillimetres, 212.2, 297, 0, 212.2, 297},      // not within 1 %
      {PageSetup::kInches, 8, 10, 45, 8, 10},
  };
  for (const auto& c : kCases) {
    PageSetup dialog(&owner, nullptr);
    dialog.m_unitSystem = c.unit;
    dialog.DetectPaper(c.width, c.height);
    EXPECT_EQ(dialog.m_paperIndex, c.index) << c.width << " x " << c.height;
    EXPECT_DOUBLE_EQ(dialog.m_width, c.shownWidth);
    EXPECT_DOUBLE_EQ(dialog.m_height, c.shownHeight);
  }
}

TEST_F(PageSetupDialog, OpensWithThePaperItsOrientationAndItsPicture) {
  PageSetup a4(&owner, nullptr);
  a4.m_unitSystem = PageSetup::kMillimetres;
  a4.DetectPaper(297, 210);
  Run(a4, [](HWND d) {
    // Entry 0 is the custom page, so the last paper has index 45, the one found for 8 x 10 inches.
    EXPECT_EQ(SendMessageW(GetDlgItem(d, PageSetup::kPaperList), CB_GETCOUNT, 0, 0), 46);
    EXPECT_EQ(SendMessageW(GetDlgItem(d, PageSetup::kPaperList), CB_GETCURSEL, 0, 0), 9);
    // The unit constants double as row numbers of the unit list, and Select relies on that too.
    EXPECT_EQ(SendMessageW(GetDlgItem(d, PageSetup::kUnitList), CB_GETCURSEL, 0, 0), PageSetup::kMillimetres);
    EXPECT_EQ(Text(d, PageSetup::kWidthEdit) + u" x " + Text(d, PageSetup::kHeightEdit), u"297 x 210");
    EXPECT_EQ(IsDlgButtonChecked(d, PageSetup::kLandscape), BST_CHECKED);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, PageSetup::kWidthEdit))) << "a standard paper";
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, PageSetup::kUnitList)));
    EXPECT_EQ(Text(d, PageSetup::kFirstUnitLabel), u"Margins (millimeters)");
    EXPECT_EQ(Text(d, PageSetup::kGridEdit), u"1");
    // The landscape page drawn over the transparent key colour.
    HWND preview = GetDlgItem(d, PageSetup::kPreview);
    // Pending painting is finished first, then the preview is erased and drawn again at once, so
    // that GetPixel reads a finished picture.
    UpdateWindow(d);
    InvalidateRect(preview, nullptr, TRUE);
    UpdateWindow(preview);
    HDC dc = GetDC(preview);
    EXPECT_EQ(GetPixel(dc, 2, 15), RGB(40, 40, 40)) << "the sheet's left edge (tools/make_pictures)";
    EXPECT_EQ(GetPixel(dc, 10, 15), RGB(255, 255, 255)) << "the sheet";
    // Column 0 lies left of the sheet's edge at column 2, so the background must show through
    // here. Its colour is left open; it only may not be the key colour.
    EXPECT_NE(GetPixel(dc, 0, 0), RGB(192, 192, 192)) << "the key colour is transparent";
    ReleaseDC(preview, dc);
  });
  PageSetup square(&owner, nullptr);
  // 9 x 9 inches matches no paper, which leaves the size fields enabled, and equal sides open as
  // landscape.
  Custom(square, PageSetup::kInches, 9, 9);
  Run(square, [](HWND d) {
    EXPECT_EQ(IsDlgButtonChecked(d, PageSetup::kLandscape), BST_CHECKED) << "a square page";
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, PageSetup::kWidthEdit)));
  });
}

TEST_F(PageSetupDialog, UnitSystemsConvertBothWays) {
  PageSetup dialog(&owner, nullptr);
  Custom(dialog, PageSetup::kInches, 10, 12);
  Run(dialog, [](HWND d) {
    Select(d, PageSetup::kUnitList, PageSetup::kMillimetres);
    // 10 inches are 254 mm and the 0.75 margin is 19.05 mm, so the margins are converted along
    // with the page size.
    EXPECT_EQ(Text(d, PageSetup::kWidthEdit) + u" " + Text(d, PageSetup::kTopEdit), u"254 19.05");
    EXPECT_EQ(Text(d, PageSetup::kSecondUnitLabel), u"Grid spacing (millimeters)");
    Select(d, PageSetup::kUnitList, PageSetup::kInches);
    // The way back is not exact. The texts fit a factor of 0.03937 and six significant digits: 254
    // gives 9.99998, while 304.8 gives 11.999976, which is shown as 12.
    EXPECT_EQ(Text(d, PageSetup::kWidthEdit) + u" " + Text(d, PageSetup::kHeightEdit), u"9.99998 12");
    EXPECT_EQ(Text(d, PageSetup::kSecondUnitLabel), u"Grid spacing (Inches)");
    Select(d, PageSetup::kPaperList, 9);  // A4 brings millimetres
    EXPECT_EQ(SendMessageW(GetDlgItem(d, PageSetup::kUnitList), CB_GETCURSEL, 0, 0), PageSetup::kMillimetres);
    EXPECT_EQ(Text(d, PageSetup::kWidthEdit) + u" x " + Text(d, PageSetup::kHeightEdit), u"210 x 297");
  });
}

TEST_F(PageSetupDialog, StepsStayWithinTheirBounds) {
  // A step first drops the value to a multiple of 0.05 inch or 5 mm, then moves by one such unit,
  // and the bounds are applied last. So 0.77 becomes 0.75 and then 0.8 or 0.7, and 12 mm becomes
  // 10 and then 15 or 5.
  const struct {
    int unit;
    int spin, edit;
    const char16_t* text;
    int delta;
    const char16_t* shown;
  } kCases[] = {
      {PageSetup::kInches, PageSetup::kTopSpin, PageSetup::kTopEdit, u"0.77", -1, u"0.8"},
      {PageSetup::kInches, PageSetup::kTopSpin, PageSetup::kTopEdit, u"0.77", 1, u"0.7"},
      {PageSetup::kInches, PageSetup::kBottomSpin, PageSetup::kBottomEdit, u"0.02", 1, u"0"},        // never below 0
      {PageSetup::kInches, PageSetup::kLeftSpin, PageSetup::kLeftEdit, u"7.74", -1, u"6.25"},       // width 7 - right 0.75
      {PageSetup::kInches, PageSetup::kRightSpin, PageSetup::kRightEdit, u"wide", -1, u"0.8"},     // unparsed: the value kept
      {PageSetup::kInches, PageSetup::kGridSpin, PageSetup::kGridEdit, u"7.99", -1, u"7"},         // the page's shorter side
      {PageSetup::kMillimetres, PageSetup::kTopSpin, PageSetup::kTopEdit, u"12", -1, u"15"},
      {PageSetup::kMillimetres, PageSetup::kTopSpin, PageSetup::kTopEdit, u"12", 1, u"5"},
      {PageSetup::kInches, PageSetup::kWidthSpin, PageSetup::kWidthEdit, u"8", 1, u"7.95"},
  };
  for (const auto& c : kCases) {
    PageSetup dialog(&owner, nullptr);
    // The bounds in the table come from these pages: 7 x 10 inches limits the grid to 7, and its
    // 0.75 margin is the value kept when "wide" cannot be parsed.
    if (c.unit == PageSetup::kMillimetres) Custom(dialog, c.unit, 200, 250, 20);
    else Custom(dialog, c.unit, 7, 10);
    Run(dialog, [&](HWND d) {
      // The left margin's upper bound depends on the right one, so that field is given the 0.75
      // the expected 6.25 counts on.
      if (c.spin == PageSetup::kLeftSpin) SetDlgItemTextW(d, PageSetup::kRightEdit, u"0.75");
      SetDlgItemTextW(d, c.edit, c.text);
      Step(d, c.spin, c.delta);
      EXPECT_EQ(Text(d, c.edit), c.shown) << ks::ToUtf8(c.text) << " by " << c.delta;
    });
  }
}

TEST_F(PageSetupDialog, AWidthStepFollowsTheOrientationRule) {
  PageSetup dialog(&owner, nullptr);
  Custom(dialog, PageSetup::kInches, 9.98, 10);
  Run(dialog, [](HWND d) {
    EXPECT_EQ(IsDlgButtonChecked(d, PageSetup::kPortrait), BST_CHECKED);
    Step(d, PageSetup::kWidthSpin, -1);  // 9.95 + 0.05 = 10: square, no change
    EXPECT_EQ(Text(d, PageSetup::kWidthEdit), u"10");
    EXPECT_EQ(IsDlgButtonChecked(d, PageSetup::kPortrait), BST_CHECKED);
    // From 10 the width goes to 10.05, more than the height of 10, and only now does the
    // orientation turn.
    Step(d, PageSetup::kWidthSpin, -1);
    EXPECT_EQ(IsDlgButtonChecked(d, PageSetup::kLandscape), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, PageSetup::kPortrait), BST_UNCHECKED);
    // The landscape orientation is kept for the new paper, so letter shows its long side, 11, as
    // the width.
    Select(d, PageSetup::kPaperList, 1);  // a standard paper: its size does not step
    Step(d, PageSetup::kWidthSpin, -1);
    EXPECT_EQ(Text(d, PageSetup::kWidthEdit), u"11");
  });
}

TEST_F(PageSetupDialog, OkChecksTheSizes) {
  // The limits themselves differ: a side of exactly 5 mm is refused, but margins that add up to
  // the whole side (3.5 + 3.5 = 7) and a grid equal to the shorter side pass. Margins of 5 inches
  // need 10 of the 7 available and get the margin message; a margin of 10.5, longer than either
  // side, gets the page message.
  const struct {
    int unit;
    double width, height, margin, grid;
    const char16_t* message;  // none: the dialog closes with OK
    const char16_t* insert;
  } kCases[] = {
      {PageSetup::kMillimetres, 100, 5, 0, 1, u"The page is too small.", u"5 mm (0.197 in)"},
      {PageSetup::kMillimetres, 100, 5.1, 0, 1, nullptr, nullptr},
      {PageSetup::kInches, 7, 10, 5, 1, u"The margins or the grid spacing do not fit on the page.", u"0.1 mm (0.0039370 in)"},
      {PageSetup::kInches, 10, 7, 3.5, 7, nullptr, nullptr},  // a height of exactly top + bottom
      {PageSetup::kInches, 7, 10, 0, 7.5, u"The margins or the grid spacing do not fit on the page.", u"0.1 mm"},
      {PageSetup::kInches, 7, 10, 10.5, 1, u"The page is too small.", u"0.197 in"},
  };
  for (const auto& c : kCases) {
    PageSetup dialog(&owner, nullptr);
    Custom(dialog, c.unit, c.width, c.height, c.margin);
    dialog.m_gridSpacing = c.grid;
    // A separate script is used because Run would queue its own Cancel after the steps, and here
    // OK has to be able to end the dialog.
    ks::ui::ModalScript answers;
    answers.Click(IDOK);
    if (c.message) {
      // The message box opens while OK is still being handled, so the script's next steps apply to
      // the box. After its button the page dialog is still open and needs Cancel.
      answers
          .Inspect([&](HWND box) {
            EXPECT_EQ(Text(box, VelMessageDlg::kMessage), c.message);
            // The details hold more than the insert, so it is searched for and not compared whole.
            EXPECT_NE(Text(box, VelMessageDlg::kDetailsBox).find(c.insert), std::u16string::npos)
                << ks::ToUtf8(Text(box, VelMessageDlg::kDetailsBox));
          })
          .Click(VelMessageDlg::kButton1)
          .Click(IDCANCEL);
    }
    // IDCANCEL as the result shows that the refused OK left the dialog open for the script's last
    // click.
    EXPECT_EQ(dialog.DoModal(), c.message ? IDCANCEL : IDOK) << c.width << " x " << c.height << " " << c.margin;
  }
}

}  // namespace
