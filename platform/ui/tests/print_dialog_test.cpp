// The Print dialog answered by the modal script.
#include "platform/ui/print_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/gdi/device_caps.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/virtual_printer.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/dialog.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "testing/scratch_folder.h"

namespace {

// Opens the Print and printer set-up dialogs with a ModalScript acting as the user, then checks
// what comes back in PRINTDLGW: the printer DC, the device mode and the flags. The script must
// exist before PrintDlgW is called, because its steps run while that call is inside the dialog.
// After OK the caller owns the DC and the device mode block and releases both; after Cancel there
// is neither. Printer settings outlive a dialog, so tests that change them save the old ones and
// put them back.
PRINTDLGW PrintRequest() {
  PRINTDLGW pd{};
  pd.lStructSize = sizeof pd;
  pd.Flags = PD_RETURNDC | PD_NOSELECTION | PD_COLLATE;
  pd.nCopies = 1;
  return pd;
}

TEST(PrintDialog, OkGivesAPrinterDcWritingTheTypedFile) {
  ks::testing::ScratchFolder dir;
  const ks::wstring target = dir.Wide("out.pdf");
  ks::wstring printer;
  ks::ui::ModalScript script;
  // The steps run in order: the printer's name is read and the output file typed while the
  // dialog's controls exist, and only then is OK pressed.
  script
      .Inspect([&](HWND d) {
        WCHAR text[256];
        GetDlgItemTextW(d, kPrintPrinterText, text, 256);
        printer = text;
        SetDlgItemTextW(d, kPrintOutputField, target.c_str());
      })
      .Click(IDOK);
  PRINTDLGW pd = PrintRequest();
  ASSERT_TRUE(PrintDlgW(&pd));
  EXPECT_EQ(printer, kVirtualPrinterName);
  ASSERT_NE(pd.hDC, nullptr);
  EXPECT_EQ(GetDeviceCaps(pd.hDC, TECHNOLOGY), DT_RASPRINTER);
  // 210 mm / 25.4 x 600 is 4960.6, rounded to 4961.
  EXPECT_EQ(GetDeviceCaps(pd.hDC, PHYSICALWIDTH), 4961);  // A4 portrait at 600 dpi
  EXPECT_NE(pd.Flags & PD_COLLATE, 0u);
  // The device mode comes back even when only the DC is wanted, and it is the caller's to free.
  GlobalFree(pd.hDevMode);
  // No output name is given here, so the file written must be the one typed into the dialog.
  DOCINFOW doc{sizeof(DOCINFOW), u"Kestrane Print", nullptr, nullptr, 0};
  ASSERT_GT(StartDocW(pd.hDC, &doc), 0);
  ASSERT_GT(StartPage(pd.hDC), 0);
  ASSERT_GT(EndPage(pd.hDC), 0);
  ASSERT_GT(EndDoc(pd.hDC), 0);
  DeleteDC(pd.hDC);
  // Looked for only after EndDoc, which finishes the document.
  EXPECT_TRUE(std::filesystem::exists(dir.File("out.pdf")));
}

// Letter paper held either way: the DC's sheet and the device mode agree;
// the collate box and the selection button follow the flags.
TEST(PrintDialog, PrinterSettingsChooseTheSheetAndTheDeviceMode) {
  ks::testing::ScratchFolder dir;
  const ks::ui::PrinterSettings before = ks::ui::GetPrinterSettings();
  // Each of these three calls spoils one field, in turn the orientation, the paper and the
  // resolution, and must be refused.
  EXPECT_FALSE(ks::ui::SetPrinterSettings({DMPAPER_LETTER, 3, 600}));
  EXPECT_FALSE(ks::ui::SetPrinterSettings({5, DMORIENT_PORTRAIT, 600}));
  EXPECT_FALSE(ks::ui::SetPrinterSettings({DMPAPER_LETTER, DMORIENT_PORTRAIT, 0}));
  // Letter is 8.5 x 11 inches, so 600 dots per inch give 5100 x 6600, and landscape swaps the two.
  const struct {
    short orientation;
    int width, height;
  } cases[] = {{DMORIENT_PORTRAIT, 5100, 6600}, {DMORIENT_LANDSCAPE, 6600, 5100}};
  for (const auto& c : cases) {
    ASSERT_TRUE(ks::ui::SetPrinterSettings({DMPAPER_LETTER, c.orientation, 600}));
    // Both start as the opposite of what is expected, so an Inspect step that never ran would fail
    // the test.
    bool selectionEnabled = true, collateChecked = true;
    ks::ui::ModalScript script;
    script
        .Inspect([&](HWND d) {
          selectionEnabled = IsWindowEnabled(GetDlgItem(d, kPrintSelectionButton)) != FALSE;
          collateChecked = IsDlgButtonChecked(d, kPrintCollateBox) == BST_CHECKED;
          SetDlgItemTextW(d, kPrintOutputField, dir.Wide("letter.pdf").c_str());
        })
        .Click(IDOK);
    PRINTDLGW pd = PrintRequest();
    // Drops PD_COLLATE from the usual request; the box must then open unticked and the flag stay
    // clear on return.
    pd.Flags = PD_RETURNDC | PD_NOSELECTION;
    ASSERT_TRUE(PrintDlgW(&pd));
    EXPECT_FALSE(selectionEnabled);
    EXPECT_FALSE(collateChecked);
    EXPECT_EQ(pd.Flags & PD_COLLATE, 0u);
    EXPECT_EQ(GetDeviceCaps(pd.hDC, PHYSICALWIDTH), c.width);
    EXPECT_EQ(GetDeviceCaps(pd.hDC, PHYSICALHEIGHT), c.height);
    // 150 dots at 600 per inch are a quarter of an inch, the same for both orientations.
    EXPECT_EQ(GetDeviceCaps(pd.hDC, PHYSICALOFFSETX), 150);
    // The pointer is good only between GlobalLock and GlobalUnlock, so every field is read before
    // the unlock and the block is freed after it.
    const auto* mode = static_cast<const DEVMODEW*>(GlobalLock(pd.hDevMode));
    ASSERT_NE(mode, nullptr);
    EXPECT_NE(mode->dmFields & DM_ORIENTATION, 0u);
    EXPECT_EQ(mode->dmOrientation, c.orientation);
    EXPECT_EQ(mode->dmPaperSize, DMPAPER_LETTER);
    // The paper width is in tenths of a millimetre: 8.5 inches are 215.9 mm. It stays 2159 in
    // landscape, because the device mode describes the sheet unturned and gives the turn in
    // dmOrientation.
    EXPECT_EQ(mode->dmPaperWidth, 2159);
    EXPECT_EQ(mode->dmPrintQuality, 600);
    EXPECT_EQ(mode->dmCollate, DMCOLLATE_FALSE);
    GlobalUnlock(pd.hDevMode);
    // GlobalFree returns null when it succeeds.
    EXPECT_EQ(GlobalFree(pd.hDevMode), nullptr);
    DeleteDC(pd.hDC);
  }
  ks::ui::SetPrinterSettings(before);
}

TEST(PrintDialog, CancelEscapeAndBadSizesGiveNoDc) {
  {
    ks::ui::ModalScript script;
    script.Click(IDCANCEL);
    PRINTDLGW pd = PrintRequest();
    EXPECT_FALSE(PrintDlgW(&pd));
    EXPECT_EQ(pd.hDC, nullptr);
    EXPECT_EQ(pd.hDevMode, nullptr);
    // PrintDlgW returns FALSE for a cancelled dialog and for a bad request alike. Zero here means
    // the user cancelled, while the wrong structure size below reports an error code.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
  }
  PRINTDLGW pd = PrintRequest();  // headless default: Escape
  EXPECT_FALSE(PrintDlgW(&pd));
  pd.lStructSize = 10;
  EXPECT_FALSE(PrintDlgW(&pd));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
}

// The set-up dialog shows the printer's settings and OK makes the choice
// theirs; Cancel leaves them.
TEST(PrinterSetup, ShowsAndChoosesPaperOrientationAndResolution) {
  const ks::ui::PrinterSettings before = ks::ui::GetPrinterSettings();
  // Known settings first, since the list rows checked below depend on them: A4 is row 0 and 600
  // dpi is row 2.
  ASSERT_TRUE(ks::ui::SetPrinterSettings({DMPAPER_A4, DMORIENT_PORTRAIT, 600}));
  // No list row has the index -1, so these values show whether the script really read the dialog.
  LRESULT paperShown = -1, resolutionShown = -1;
  bool portraitShown = false;
  {
    ks::ui::ModalScript script;
    script
        .Inspect([&](HWND d) {
          paperShown = SendDlgItemMessageW(d, kSetupPaperList, CB_GETCURSEL, 0, 0);
          resolutionShown = SendDlgItemMessageW(d, kSetupResolutionList, CB_GETCURSEL, 0, 0);
          portraitShown = IsDlgButtonChecked(d, kSetupPortraitButton) == BST_CHECKED;
          // Row 1 is Letter in the paper list and 300 dpi in the resolution list, as the settings
          // read afterwards confirm.
          SendDlgItemMessageW(d, kSetupPaperList, CB_SETCURSEL, 1, 0);
          SendDlgItemMessageW(d, kSetupResolutionList, CB_SETCURSEL, 1, 0);
        })
        .Click(kSetupLandscapeButton)
        .Click(IDOK);
    PRINTDLGW pd{};
    pd.lStructSize = sizeof pd;
    // PD_RETURNDC is not asked for, so OK yields a device mode but no DC.
    pd.Flags = PD_PRINTSETUP;
    ASSERT_TRUE(PrintDlgW(&pd));
    EXPECT_EQ(pd.hDC, nullptr);
    const auto* mode = static_cast<const DEVMODEW*>(GlobalLock(pd.hDevMode));
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->dmPaperSize, DMPAPER_LETTER);
    EXPECT_EQ(mode->dmOrientation, DMORIENT_LANDSCAPE);
    GlobalUnlock(pd.hDevMode);
    GlobalFree(pd.hDevMode);
  }
  EXPECT_EQ(paperShown, 0);
  EXPECT_EQ(resolutionShown, 2);
  EXPECT_TRUE(portraitShown);
  ks::ui::PrinterSettings after = ks::ui::GetPrinterSettings();
  EXPECT_EQ(after.paper, DMPAPER_LETTER);
  EXPECT_EQ(after.orientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(after.dpi, 300);
  // The page is already turned: landscape Letter is 11 inches wide, which is 279.4 mm.
  const ks::gdi::VirtualPage page = ks::ui::PrinterPage(after);
  EXPECT_NEAR(page.widthMm, 279.4, 1e-9);
  EXPECT_EQ(page.dpi, 300);
  {
    ks::ui::ModalScript script;
    // The click changes only the open dialog. Cancel drops it, so the stored orientation is still
    // landscape below.
    script.Click(kSetupPortraitButton).Click(IDCANCEL);
    PRINTDLGW pd{};
    pd.lStructSize = sizeof pd;
    pd.Flags = PD_PRINTSETUP;
    EXPECT_FALSE(PrintDlgW(&pd));
    EXPECT_EQ(pd.hDevMode, nullptr);
  }
  EXPECT_EQ(ks::ui::GetPrinterSettings().orientation, DMORIENT_LANDSCAPE);
  ks::ui::SetPrinterSettings(before);
}

}  // namespace
