// Our print-preview control, headless: pages asked once per render and
// replayed at every zoom, the layout, printing onto the virtual printer
// and the printer set-up.
#include "platform/ui/print_preview.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <vector>

#include "platform/gdi/device_caps.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/paint.h"
#include "platform/ui/print_dialog.h"
#include "platform/ui/tests/control_test_parent.h"
#include "platform/ui/toolbar.h"
#include "testing/scratch_folder.h"
#include "testing/tool_output.h"

namespace {

// A host of `pages` pages, each an inch-square black block at the sheet's
// corner; it records what it was asked.
struct Host : ks::ui::PrintPreviewEvents {
  // Must be set before the first render, as OnRenderContent reads the DC and resolution through
  // it; the fixture does so before handing over the events.
  ks::ui::PrintPreview* preview = nullptr;
  int pages = 1;
  std::vector<int> asked;  // visited pages of kOnePage, -1 for start and end
  // One entry for each page drawn; the start and end calls add none.
  std::vector<bool> printing;
  int closes = 0, setups = 0;
  // The control asks for a start, then single pages, then an end. lastPage is an index counted
  // from 0, so three pages report 2, and the control goes on asking until it has visited that
  // page.
  void OnRenderContent(ks::ui::PreviewRenderFunction function, int& lastPage, int visited) override {
    asked.push_back(function == ks::ui::PreviewRenderFunction::kOnePage ? visited : -1);
    if (function != ks::ui::PreviewRenderFunction::kOnePage) return;
    const ks::ui::PreviewRenderingInfo& info = preview->RenderingInfo();
    printing.push_back(info.printing);
    SelectObject(info.hDC, GetStockObject(BLACK_BRUSH));
    Rectangle(info.hDC, 0, 0, info.dpi, info.dpi);
    lastPage = pages - 1;
  }
  void OnCloseWanted() override { ++closes; }
  void OnPageSetupWanted() override { ++setups; }
};

class PrintPreviewControl : public ::testing::Test {
 protected:
  void SetUp() override {
    before_ = ks::ui::GetPrinterSettings();
    // A fixed sheet and resolution, because the expected pixel sizes in the tests are worked out
    // from them.
    ks::ui::SetPrinterSettings({DMPAPER_A4, DMORIENT_PORTRAIT, 600});
    parent_ = control_test::MakeParent();
    window_ = CreateWindowExW(0, ks::ui::kPrintPreviewClass, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 800, 600, parent_,
                              nullptr, nullptr, nullptr);
    preview_ = ks::ui::PrintPreviewOf(window_);
    ASSERT_NE(preview_, nullptr);
    host_.preview = preview_;
    preview_->SetEvents(&host_);
  }
  void TearDown() override {
    // The preview is a child window and goes with its parent. host_ is a member of the fixture and
    // so outlives the control that holds a pointer to it.
    DestroyWindow(parent_);
    ks::ui::SetPrinterSettings(before_);
  }
  // Paints whatever is pending first; without UpdateWindow the pixel could still show the state
  // before the last zoom or layout change.
  COLORREF Pixel(int x, int y) {
    UpdateWindow(window_);
    HDC dc = GetDC(window_);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window_, dc);
    return colour;
  }

  ks::ui::PrinterSettings before_;
  HWND parent_ = nullptr, window_ = nullptr;
  ks::ui::PrintPreview* preview_ = nullptr;
  Host host_;
};

TEST_F(PrintPreviewControl, AsksThePageOnceAndReplaysItAtEveryZoom) {
  EXPECT_EQ(host_.asked.size(), 0u);  // the render waits for the loop
  control_test::Pump();
  EXPECT_EQ(host_.asked, (std::vector<int>{-1, 0, -1}));
  const ks::ui::PreviewPageCaps& caps = preview_->LastPageCaps();
  // A4 is 210 x 297 mm; divided by 25.4 and times 600 that is 4960.6 x 7015.7, rounded to whole
  // dots.
  EXPECT_EQ(caps.physicalWidth, 4961);
  EXPECT_EQ(caps.physicalHeight, 7016);
  EXPECT_EQ(caps.dpi, 600);
  EXPECT_FALSE(caps.printing);
  // Goes up, down and back to where it began, so a replay that altered the recorded page would
  // show in the last round.
  for (int zoom : {100, 400, 37, 100}) {
    preview_->SetZoomFactor(zoom);
    preview_->Zoom(0, 0, zoom, 0.0, 0.0);  // the sheet's corner at the centre
    const RECT page = preview_->PageRect(0);
    // An inch is 96 pixels at 100 percent; the block lies from the corner.
    const int inch = 96 * zoom / 100;
    // Three probes: the middle of the block, the paper six pixels past its far corner, and the
    // background two pixels outside the sheet. At 37 percent the inch is 35 pixels, so the first
    // probe lies 17 in.
    EXPECT_EQ(Pixel(page.left + inch / 2, page.top + inch / 2), RGB(0, 0, 0)) << zoom;
    EXPECT_EQ(Pixel(page.left + inch + 6, page.top + inch + 6), RGB(255, 255, 255)) << zoom;
    EXPECT_EQ(Pixel(page.left - 2, page.top - 2), GetSysColor(COLOR_APPWORKSPACE)) << zoom;
  }
  // Still one after four zooms: the page was replayed and the host not asked again.
  EXPECT_EQ(preview_->PagesAsked(), 1);
  // A complete restart drops the recorded page, but the host is asked only once the loop runs.
  preview_->Restart(ks::ui::PreviewRestart::kComplete);
  control_test::Pump();
  EXPECT_EQ(preview_->PagesAsked(), 2);
}

TEST_F(PrintPreviewControl, ClampsTheZoomAndFitsTheWholePage) {
  const struct {
    int set, shown;
  } cases[] = {{390, 390}, {401, 400}, {10, 10}, {9, 10}, {-25, 10}, {100000, 400}};
  for (const auto& c : cases) {
    preview_->SetZoomFactor(c.set);
    EXPECT_EQ(preview_->ZoomFactor(), c.shown) << c.set;
  }
  // A4 at 96 dpi is 794 x 1123: 600 - 2 x 10 pixels of gap high is 51 percent.
  preview_->Zoom(0, 0, ks::ui::kZoomWholePage, -1.0, -1.0);
  // 580 / 1123 is 51.6 percent, cut to 51 because rounding up would push the page past the gap.
  EXPECT_EQ(preview_->ZoomFactor(), 51);
  const RECT page = preview_->PageRect(0);
  EXPECT_GE(page.top, 10);
  EXPECT_LE(page.bottom, 590);
  EXPECT_NEAR((page.left + page.right) / 2, 400, 1);
  preview_->SetPageRows(2);
  preview_->Zoom(0, 0, ks::ui::kZoomWholePage, -1.0, -1.0);
  // Two rows leave three gaps of 10: (600 - 30) / 2 is 285 pixels for each page, and 285 / 1123
  // gives 25 percent.
  EXPECT_EQ(preview_->ZoomFactor(), 25);
}

TEST_F(PrintPreviewControl, LaysOutPagesInGroupsAndPairs) {
  // Set before the first Pump, since the waiting render learns the page count from the host.
  host_.pages = 3;
  // Two pages side by side: pages 0 and 1 share the first row and page 2 starts the second, under
  // page 0.
  preview_->SetPageGroups(2);
  preview_->SetPageGapSize(5);
  preview_->SetZoomFactor(20);
  control_test::Pump();
  EXPECT_EQ(host_.asked, (std::vector<int>{-1, 0, 1, 2, -1}));
  ASSERT_EQ(preview_->PageCount(), 3);
  const RECT first = preview_->PageRect(0), second = preview_->PageRect(1), third = preview_->PageRect(2);
  EXPECT_EQ(second.left - first.right, 5);
  EXPECT_EQ(second.top, first.top);
  EXPECT_EQ(third.left, first.left);
  EXPECT_EQ(third.top - first.bottom, 5);
  // Pairing lays pages out like an open book. Page 0 moves to the right-hand column and page 1
  // opens the second row, where page 2 began before.
  preview_->SetPairPages(true);
  EXPECT_EQ(preview_->PageRect(0).left, second.left);  // the first page alone on the right
  EXPECT_EQ(preview_->PageRect(1).top, third.top);
  EXPECT_EQ(preview_->PageRect(3).right, 0);  // no such page
}

TEST_F(PrintPreviewControl, PrintsEveryPageOntoTheVirtualPrinter) {
  if (!ks::testing::HaveTool("pdfinfo")) GTEST_SKIP() << "poppler-utils is not installed";
  ks::testing::ScratchFolder dir;
  host_.pages = 2;
  // Lets the preview render its two pages first; the records are then cleared so that only the
  // calls made by printing are compared.
  control_test::Pump();
  host_.asked.clear();
  host_.printing.clear();
  {
    ks::ui::ModalScript script;
    script.Inspect([&](HWND d) { SetDlgItemTextW(d, kPrintOutputField, dir.Wide("out.pdf").c_str()); }).Click(IDOK);
    EXPECT_TRUE(preview_->PrintContents(true, window_, false));
  }
  // Printing asks the host for every page again instead of replaying the preview's recording, and
  // each page is told that it is being printed.
  EXPECT_EQ(host_.asked, (std::vector<int>{-1, 0, 1, -1}));
  EXPECT_EQ(host_.printing, (std::vector<bool>{true, true}));
  EXPECT_TRUE(preview_->LastPageCaps().printing);
  EXPECT_EQ(preview_->PagesAsked(), 2);  // printing is no render of the preview
  const std::string info = ks::testing::ToolOutput("pdfinfo '" + dir.File("out.pdf") + "'");
  EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+2\n"))) << info;
  // A4 in points of 1/72 inch: 210 / 25.4 x 72 is 595.276, and 297 mm gives 841.89.
  EXPECT_NE(info.find("595.276 x 841.89"), std::string::npos) << info;
  // Cancelled: nothing asked, no file.
  host_.asked.clear();
  {
    ks::ui::ModalScript script;
    script.Click(IDCANCEL);
    EXPECT_FALSE(preview_->PrintContents(true, window_, false));
  }
  // Not even the start call may reach the host when the dialog is cancelled.
  EXPECT_TRUE(host_.asked.empty());
}

TEST_F(PrintPreviewControl, PrinterSetupDrawsThePageAnewOnTheNewSheet) {
  control_test::Pump();
  {
    ks::ui::ModalScript script;
    script.Click(kSetupLandscapeButton).Click(IDOK);
    EXPECT_TRUE(preview_->PrinterSetup(window_));
  }
  control_test::Pump();
  // One ask for the first render and one for the new sheet, whose width is the former height.
  EXPECT_EQ(preview_->PagesAsked(), 2);
  EXPECT_EQ(preview_->LastPageCaps().physicalWidth, 7016);
  {
    ks::ui::ModalScript script;
    script.Click(IDCANCEL);
    EXPECT_FALSE(preview_->PrinterSetup(window_));
  }
  control_test::Pump();
  // Cancel changes no setting, so nothing is rendered and the count stays.
  EXPECT_EQ(preview_->PagesAsked(), 2);
}

TEST_F(PrintPreviewControl, OwnToolbarAsksForCloseAndPageSetupAndZooms) {
  preview_->SetZoomFactor(100);
  preview_->SetToolbar(true);
  HWND bar = GetDlgItem(window_, ks::ui::kPreviewToolbarId);
  ASSERT_NE(bar, nullptr);
  // The toolbar takes its height from the top of the view, and the usual gap of 10 pixels follows
  // below it.
  EXPECT_EQ(preview_->PageRect(0).top, ks::ui::kPreviewToolbarHeight + 10);
  // Sends what a button press would send: the command in the low word and the notification in the
  // high word. SendMessageW returns after the handling, so the results can be read without
  // pumping.
  for (int command : {ks::ui::kPreviewZoomIn, ks::ui::kPreviewPageSetup, ks::ui::kPreviewClose})
    SendMessageW(window_, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), reinterpret_cast<LPARAM>(bar));
  // One zoom-in step from 100 percent leads to 125.
  EXPECT_EQ(preview_->ZoomFactor(), 125);
  // For page set-up and close the control only tells the host, once per press, and leaves the
  // action to it.
  EXPECT_EQ(host_.setups, 1);
  EXPECT_EQ(host_.closes, 1);
  preview_->SetToolbar(false);
  // Switching the toolbar off removes its window, so bar is a dead handle from here on.
  EXPECT_EQ(GetDlgItem(window_, ks::ui::kPreviewToolbarId), nullptr);
}

}  // namespace
