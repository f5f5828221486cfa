// The print preview over the real 3D and 2D controls: the window as it
// opens, the tool bar's commands, printing from it and the printer set-up.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/com/ax_host_window.h"
#include "platform/com/late_call.h"
#include "platform/gdi/device_context.h"
#include "platform/ui/combo_box.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/input.h"
#include "platform/ui/kit/icommand_bars.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/paint.h"
#include "platform/ui/print_dialog.h"
#include "platform/ui/print_preview.h"
#include "testing/scratch_folder.h"
#include "testing/tool_output.h"
#include "ui/src/printing/print_preview.h"
#include "ui/src/printing/print_preview_dialog.h"
#include "ui/tests/plover_fixture.h"
#include "ui/tests/two_boxes_fixture.h"
#include "viewer3d/iks_orbis_print_options.h"

namespace {

using ksui::PrintPreviewDlg;

LONGLONG OwnerHandle(HWND window) { return static_cast<LONGLONG>(reinterpret_cast<intptr_t>(window)); }

ks::ui::PrintPreview* PreviewOf(HWND dialog) {
  return ks::ui::PrintPreviewOf(GetDlgItem(dialog, PrintPreviewDlg::kPreviewControl));
}

// A click on the tool bar's button `id`, as the command bars deliver it.
bool ClickToolbar(HWND dialog, int id) {
  ks::ComPtr<IUnknown> control;
  ks::ComPtr<IDispatch> bars;
  HWND host = GetDlgItem(dialog, PrintPreviewDlg::kToolbarHost);
  if (!host || FAILED(AtlAxGetControl(host, control.Put())) || !control ||
      FAILED(control->QueryInterface(ks::IidOf<IDispatch>(), bars.PutVoid())))
    return false;
  ks::Variant found;
  if (FAILED(ks::LateInvoke(bars.Get(), kCbFindControl, DISPATCH_METHOD, {ks::Variant(), ks::Variant(int32_t{id})},
                            &found)) ||
      found.vt != VT_DISPATCH || !found.pdispVal)
    return false;
  return SUCCEEDED(ks::LateInvoke(found.pdispVal, kControlExecute, DISPATCH_METHOD, {}, nullptr));
}

// A cancel from a menu or accelerator, which closes the preview.
void CloseByMenu(HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); }

// Pixels of the page that are neither white nor the ground: the model.
int DrawnPixels(HWND dialog) {
  HWND window = GetDlgItem(dialog, PrintPreviewDlg::kPreviewControl);
  const RECT page = PreviewOf(dialog)->PageRect(0);
  UpdateWindow(window);
  HDC dc = GetDC(window);
  int drawn = 0;
  for (int y = page.top + 2; y < page.bottom - 2; y += 2)
    for (int x = page.left + 2; x < page.right - 2; x += 2)
      if (GetPixel(dc, x, y) != RGB(255, 255, 255)) ++drawn;
  ReleaseDC(window, dc);
  return drawn;
}

class KsuiPrintPreviewTest : public ksui_test::TwoBoxesTest {
 protected:
  void SetUp() override {
    TwoBoxesTest::SetUp();
    before_ = ks::ui::GetPrinterSettings();
    ks::ui::SetPrinterSettings({DMPAPER_A4, DMORIENT_PORTRAIT, 600});
    preview = ks::MakeComObject<ksui::KsuiPrintPreview>();
    ASSERT_EQ(preview->SetViewerControl(control), S_OK);
  }
  void TearDown() override {
    ks::ui::SetPrinterSettings(before_);
    TwoBoxesTest::TearDown();
  }
  HRESULT Show() { return preview->ShowDialog(OwnerHandle(ControlWindow())); }

  ks::ComPtr<ksui::KsuiPrintPreview> preview;
  ks::ui::PrinterSettings before_;
};

TEST_F(KsuiPrintPreviewTest, OpensMaximisedWithTheViewDrawnOnOnePage) {
  bool maximised = false, icon = false;
  RECT bar{}, shown{};
  int asked = 0, lastPageZoom = 0, drawn = 0, pages = 0;
  ks::ui::PreviewPageCaps caps;
  ks::ui::ModalScript script;
  script.Inspect([&](HWND d) {
    maximised = IsZoomed(d) != FALSE;
    icon = SendMessageW(d, WM_GETICON, ICON_BIG, 0) != 0;
    GetWindowRect(GetDlgItem(d, PrintPreviewDlg::kToolbarHost), &bar);
    MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&bar), 2);
    GetWindowRect(GetDlgItem(d, PrintPreviewDlg::kPreviewControl), &shown);
    MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&shown), 2);
    ks::ui::PrintPreview* p = PreviewOf(d);
    asked = p->PagesAsked();
    pages = p->PageCount();
    caps = p->LastPageCaps();
    lastPageZoom = p->ZoomFactor();
    drawn = DrawnPixels(d);
  }).Inspect(CloseByMenu);
  ASSERT_EQ(Show(), S_OK);
  EXPECT_TRUE(maximised);
  EXPECT_TRUE(icon);
  EXPECT_EQ(bar.top, 0);
  EXPECT_EQ(bar.bottom, PrintPreviewDlg::kToolbarBand);
  EXPECT_EQ(shown.top, PrintPreviewDlg::kToolbarBand + 1);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(pages, 1);  // LastPage 0
  EXPECT_EQ(caps.physicalWidth, 4961);
  EXPECT_GT(lastPageZoom, ks::ui::kPreviewMinZoom);
  EXPECT_GT(drawn, 200) << "the boxes are on the page";
}

// Zoom steps of 25 stop at 400 and 10; Escape leaves the preview open and
// only the first page resets the zoom; Close ends it.
TEST_F(KsuiPrintPreviewTest, ZoomsByTheToolbarAndEscapeDoesNotClose) {
  struct Step {
    int from, command, to;
  };
  const Step steps[] = {{390, PrintPreviewDlg::kZoomIn, 400},
                        {400, PrintPreviewDlg::kZoomIn, 400},
                        {30, PrintPreviewDlg::kZoomOut, 10},
                        {10, PrintPreviewDlg::kZoomOut, 10},
                        {100, PrintPreviewDlg::kZoomIn, 125}};
  std::string seen;
  int fit = 0, afterReset = 0, afterRestart = 0, asked = 0;
  bool openAfterEscape = false;
  ks::ui::ModalScript script;
  script.Inspect([&](HWND d) {
    ks::ui::PrintPreview* p = PreviewOf(d);
    fit = p->ZoomFactor();
    for (const Step& s : steps) {
      p->SetZoomFactor(s.from);
      ClickToolbar(d, s.command);
      seen += std::to_string(p->ZoomFactor()) + " ";
    }
    ClickToolbar(d, PrintPreviewDlg::kResetZoom);
    afterReset = p->ZoomFactor();
    // A redraw of the page keeps the user's zoom.
    p->SetZoomFactor(200);
    p->Restart(ks::ui::PreviewRestart::kComplete);
    ks::ui::PostKeyDown(d, VK_ESCAPE);
  }).Inspect([&](HWND d) {
    ks::ui::PostKeyUp(d, VK_ESCAPE);
    openAfterEscape = IsWindowVisible(d) != FALSE;
    afterRestart = PreviewOf(d)->ZoomFactor();
    asked = PreviewOf(d)->PagesAsked();
    ClickToolbar(d, PrintPreviewDlg::kClose);
  });
  ASSERT_EQ(Show(), S_OK);
  EXPECT_EQ(seen, "400 400 10 10 125 ");
  EXPECT_EQ(afterReset, fit);
  EXPECT_TRUE(openAfterEscape);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(afterRestart, 200);
}

// Cancelled options leave the page; OK draws it again. Printer set-up marks
// the settings changed first: the control fits its page to the new sheet.
TEST_F(KsuiPrintPreviewTest, PrintOptionsAndPrinterSetupDrawThePageAnew) {
  ks::ComPtr<IUnknown> unknown;
  ASSERT_EQ(control->GetPrintOptions(unknown.Put()), S_OK);
  ks::ComPtr<IKSOrbisPrintOptions> options = unknown.As<IKSOrbisPrintOptions>();
  ASSERT_TRUE(options);
  options->SetOptions(1, 150, 50.0f, 40.0f, VARIANT_TRUE, VARIANT_FALSE, 0);
  int afterCancel = 0, afterOk = 0, afterSetup = 0, landscapeWidth = 0;
  ks::ui::ModalScript script;
  script.Inspect([&](HWND d) { ClickToolbar(d, PrintPreviewDlg::kPrintOptions); })
      .Click(IDCANCEL)
      .Inspect([&](HWND d) {
        afterCancel = PreviewOf(d)->PagesAsked();
        ClickToolbar(d, PrintPreviewDlg::kPrintOptions);
      })
      .Click(IDOK)
      .Inspect([&](HWND d) {
        afterOk = PreviewOf(d)->PagesAsked();
        ClickToolbar(d, PrintPreviewDlg::kPrinterSetup);
      })
      .Click(kSetupLandscapeButton)
      .Click(IDOK)
      .Inspect([&](HWND d) {
        afterSetup = PreviewOf(d)->PagesAsked();
        landscapeWidth = PreviewOf(d)->LastPageCaps().physicalWidth;
      })
      .Inspect(CloseByMenu);
  ASSERT_EQ(Show(), S_OK);
  EXPECT_EQ(afterCancel, 1);
  EXPECT_EQ(afterOk, 2);
  EXPECT_EQ(afterSetup, 3);
  EXPECT_EQ(landscapeWidth, 7016);
  int type = 0, dpi = 0, units = 0;
  float width = 0, height = 0;
  VARIANT_BOOL aspect = VARIANT_FALSE, fit = VARIANT_FALSE;
  options->GetOptions(&type, &dpi, &width, &height, &aspect, &fit, &units);
  EXPECT_GT(width, 100.0f) << "the page was fitted to the landscape sheet, not kept at 50 mm";
}

// Letter chosen in the printer set-up, then printed: one page of Letter
// with its margins white and the boxes drawn.
TEST_F(KsuiPrintPreviewTest, PrintsThePageOnThePaperTheSetupChose) {
  if (!ks::testing::HaveTool("pdftoppm")) GTEST_SKIP() << "poppler-utils is not installed";
  ks::testing::ScratchFolder dir;
  bool printed = false;
  ks::ui::ModalScript script;
  script.Inspect([&](HWND d) { ClickToolbar(d, PrintPreviewDlg::kPrinterSetup); })
      .Inspect([](HWND d) { SendDlgItemMessageW(d, kSetupPaperList, CB_SETCURSEL, 1, 0); })
      .Click(IDOK)
      .Inspect([&](HWND d) { ClickToolbar(d, PrintPreviewDlg::kPrint); })
      .Inspect([&](HWND d) { SetDlgItemTextW(d, kPrintOutputField, dir.Wide("page.pdf").c_str()); })
      .Click(IDOK)
      .Inspect([&](HWND d) { printed = PreviewOf(d)->LastPageCaps().printing; })
      .Inspect(CloseByMenu);
  ASSERT_EQ(Show(), S_OK);
  EXPECT_TRUE(printed);
  const std::string info = ks::testing::ToolOutput("pdfinfo '" + dir.File("page.pdf") + "'");
  EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+1\n"))) << info;
  EXPECT_NE(info.find("612 x 792"), std::string::npos) << info;
  // At 20 dpi the sheet is 170 x 220: the margins white, the boxes drawn.
  ks::testing::ToolOutput("pdftoppm -r 20 -gray '" + dir.File("page.pdf") + "' '" + dir.File("ppm") + "'");
  const std::string pgm = ks::testing::ToolOutput("cat '" + dir.File("ppm-1.pgm") + "'");
  ASSERT_GT(pgm.size(), 1000u);
  const size_t data = pgm.find("255\n") + 4;
  auto at = [&](int x, int y) { return static_cast<unsigned char>(pgm[data + y * 170 + x]); };
  int dark = 0;
  for (int y = 40; y < 180; ++y)
    for (int x = 10; x < 160; ++x)
      if (at(x, y) < 200) ++dark;
  EXPECT_GT(dark, 50) << "the boxes are printed";
  for (int x = 0; x < 170; ++x) EXPECT_EQ(at(x, 1), 255) << "top margin at " << x;
}

class KsuiPrintPreview2DTest : public ksui_test::UiTest {};

// The 2D control draws the page; printer set-up is the 3D viewer's only;
// the control's PageSetupWanted opens the 2D print options and its
// CloseWanted ends the preview.
TEST_F(KsuiPrintPreview2DTest, DrawsThe2DPageOpensItsOptionsAndClosesOnCloseWanted) {
  ksui_test::PloverHost plover;
  ASSERT_TRUE(plover.Start());
  auto preview = ks::MakeComObject<ksui::KsuiPrintPreview>();
  ASSERT_EQ(preview->SetViewerControl(plover.control.Get()), S_OK);
  int asked = 0, afterSetup = 0;
  bool optionsShown = false;
  ks::ui::ModalScript script;
  script.Inspect([&](HWND d) {
    ks::ui::PrintPreview* p = PreviewOf(d);
    asked = p->PagesAsked();
    ClickToolbar(d, PrintPreviewDlg::kPrinterSetup);  // no dialog in 2D
    afterSetup = p->PagesAsked();
    p->SetToolbar(true);
    // The control's own Page Setup asks for the 2D print options.
    SendMessageW(GetDlgItem(d, PrintPreviewDlg::kPreviewControl), WM_COMMAND,
                 MAKEWPARAM(ks::ui::kPreviewPageSetup, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(GetDlgItem(d, PrintPreviewDlg::kPreviewControl),
                                                     ks::ui::kPreviewToolbarId)));
  }).Inspect([&](HWND d) {
    optionsShown = GetDlgItem(d, 2006) != nullptr;  // the 2D options' scale
  }).Click(IDCANCEL).Inspect([&](HWND d) {
    SendMessageW(GetDlgItem(d, PrintPreviewDlg::kPreviewControl), WM_COMMAND,
                 MAKEWPARAM(ks::ui::kPreviewClose, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(GetDlgItem(d, PrintPreviewDlg::kPreviewControl),
                                                     ks::ui::kPreviewToolbarId)));
  });
  ASSERT_EQ(preview->ShowDialog(OwnerHandle(ksui_test::ProcessHostWindow())), S_OK);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(afterSetup, 1);
  EXPECT_TRUE(optionsShown);
  EXPECT_EQ(preview->ShowDialog(0), E_INVALIDARG);
  EXPECT_EQ(ks::MakeComObject<ksui::KsuiPrintPreview>()->ShowDialog(OwnerHandle(ksui_test::ProcessHostWindow())),
            E_FAIL);
}

}  // namespace
