/*
 * Prints through virtual printer DCs into a scratch folder and checks the result from outside, by
 * running the poppler tools on the finished PDF. A job has to go through StartDocW, StartPage,
 * drawing, EndPage and EndDoc in that order, and a job that breaks off must leave the folder
 * empty. Positions are checked by rasterising the page at 24 dpi and reading single pixels. The
 * recording DC takes drawing without any job and is replayed into memory bitmaps at several
 * scales.
 */
#include "platform/gdi/virtual_printer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "platform/gdi/device_caps.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "testing/scratch_folder.h"
#include "testing/tool_output.h"

namespace {

using ks::testing::ToolOutput;

// Gives each test its own folder, so a check that the folder is empty sees that test's output
// alone. A skip in SetUp keeps the test body from running.
class PrinterDc : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ks::testing::HaveTool("pdfinfo")) GTEST_SKIP() << "poppler-utils is not installed";
  }
  std::string Pdf() const { return dir_.File("page.pdf"); }
  ks::testing::ScratchFolder dir_;
};

// Runs a whole one-page job and stops at the first call that fails. The drawing is a plain
// function pointer, so the lambdas passed in cannot capture anything from their test.
bool PrintOnePage(HDC printer, const WCHAR* title, void (*draw)(HDC)) {
  DOCINFOW doc{sizeof(DOCINFOW), title, nullptr, nullptr, 0};
  if (StartDocW(printer, &doc) <= 0 || StartPage(printer) <= 0) return false;
  draw(printer);
  return EndPage(printer) > 0 && EndDoc(printer) > 0;
}

TEST_F(PrinterDc, DescribesAnA4PageAt600DotsWithQuarterInchOffsets) {
  HDC printer = ks::gdi::CreateVirtualPrinterDC(dir_.Wide("page.pdf").c_str(), nullptr);
  ASSERT_NE(printer, nullptr);
  // The values follow from A4 at 600 dpi: 210 mm / 25.4 * 600 = 4960.6, rounded to 4961, and 297
  // mm gives 7016. A quarter inch is 150 pixels, and the printable size loses it on both sides:
  // 4961 - 300 = 4661 and 7016 - 300 = 6716.
  const struct {
    int index, value;
  } caps[] = {{TECHNOLOGY, DT_RASPRINTER}, {LOGPIXELSX, 600},      {LOGPIXELSY, 600},
              {PHYSICALWIDTH, 4961},       {PHYSICALHEIGHT, 7016}, {PHYSICALOFFSETX, 150},
              {PHYSICALOFFSETY, 150},      {HORZRES, 4661},        {VERTRES, 6716}};
  for (const auto& c : caps) EXPECT_EQ(GetDeviceCaps(printer, c.index), c.value) << c.index;
  EXPECT_EQ(GetObjectType(printer), OBJ_DC);
  DeleteDC(printer);

  // Halves round up here: 0.25 inch at 150 dpi is 37.5 pixels, reported as 38. The width is 297 /
  // 25.4 * 150 = 1753.9, reported as 1754.
  ks::gdi::VirtualPage landscape{297, 210, 150, 0.25};
  printer = ks::gdi::CreateVirtualPrinterDC(dir_.Wide("page.pdf").c_str(), &landscape);
  EXPECT_EQ(GetDeviceCaps(printer, PHYSICALWIDTH), 1754);
  EXPECT_EQ(GetDeviceCaps(printer, PHYSICALOFFSETY), 38);
  DeleteDC(printer);
}

TEST_F(PrinterDc, RefusesBadPagesAndJobCallsOutOfOrder) {
  // The first page has no width. The second is 10 mm square, about 236 pixels at 600 dpi, while
  // its one-inch margins would take 1200, so nothing printable is left.
  ks::gdi::VirtualPage none{0, 297, 600, 0.25}, margins{10, 10, 600, 1.0};
  EXPECT_EQ(ks::gdi::CreateVirtualPrinterDC(nullptr, nullptr), nullptr);
  EXPECT_EQ(ks::gdi::CreateVirtualPrinterDC(u"", nullptr), nullptr);
  EXPECT_EQ(ks::gdi::CreateVirtualPrinterDC(dir_.Wide("a.pdf").c_str(), &none), nullptr);
  EXPECT_EQ(ks::gdi::CreateVirtualPrinterDC(dir_.Wide("a.pdf").c_str(), &margins), nullptr);

  HDC memory = CreateCompatibleDC(nullptr);
  DOCINFOW doc{sizeof(DOCINFOW), u"x", nullptr, nullptr, 0};
  EXPECT_EQ(StartDocW(memory, &doc), SP_ERROR);
  DeleteDC(memory);

  HDC printer = ks::gdi::CreateVirtualPrinterDC(dir_.Wide("page.pdf").c_str(), nullptr);
  EXPECT_EQ(StartPage(printer), SP_ERROR);  // no document yet
  // Drawing is refused as well while no page is open, not just the job calls.
  EXPECT_FALSE(Rectangle(printer, 0, 0, 10, 10));
  ASSERT_GT(StartDocW(printer, &doc), 0);
  // A second StartDocW and an EndPage without a page are refused but leave the document open,
  // since StartPage still succeeds after them.
  EXPECT_EQ(StartDocW(printer, &doc), SP_ERROR);
  EXPECT_EQ(EndPage(printer), SP_ERROR);
  ASSERT_GT(StartPage(printer), 0);
  EXPECT_EQ(StartPage(printer), SP_ERROR);
  // Ending the document inside a page aborts it: no file.
  EXPECT_EQ(EndDoc(printer), SP_ERROR);
  EXPECT_FALSE(std::filesystem::exists(Pdf()));
  // The whole folder is checked, not just the PDF's name, so a temporary file left beside it would
  // fail too.
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
  DeleteDC(printer);
}

TEST_F(PrinterDc, AbortOrDeletionLeavesNoPartialFile) {
  // The first pass aborts the job before deleting the DC; the second deletes the DC with the page
  // still open. Both have to clean up.
  for (const bool abort : {true, false}) {
    HDC printer = ks::gdi::CreateVirtualPrinterDC(dir_.Wide("page.pdf").c_str(), nullptr);
    DOCINFOW doc{sizeof(DOCINFOW), u"x", nullptr, nullptr, 0};
    ASSERT_GT(StartDocW(printer, &doc), 0);
    ASSERT_GT(StartPage(printer), 0);
    EXPECT_TRUE(Rectangle(printer, 0, 0, 100, 100));
    if (abort) {
      EXPECT_GT(AbortDoc(printer), 0);
    }
    DeleteDC(printer);
    EXPECT_TRUE(std::filesystem::is_empty(dir_.path())) << abort;
  }
}

TEST_F(PrinterDc, WritesOnePageWithTitleTextAndTheStretchedPicture) {
  HDC printer = ks::gdi::CreateVirtualPrinterDC(dir_.Wide("page.pdf").c_str(), nullptr);
  ASSERT_TRUE(PrintOnePage(printer, u"Kestrane Print", [](HDC dc) {
    HDC memory = CreateCompatibleDC(dc);
    // The picture is 300 by 212 and drawn at twice that size. The pdfimages check below expects
    // 300 by 212, so the bitmap must go into the PDF at its own resolution and be scaled by the
    // page.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 300, 212);
    HGDIOBJ old = SelectObject(memory, bitmap);
    PatBlt(memory, 0, 0, 300, 212, WHITENESS);
    PatBlt(memory, 0, 0, 150, 106, BLACKNESS);
    EXPECT_TRUE(StretchBlt(dc, 1000, 1000, 600, 424, memory, 0, 0, 300, 212, SRCCOPY));
    // An empty source width and a raster operation other than a copy of the source are refused.
    // Neither may spoil the page, which is still checked for exactly one finished sheet below.
    EXPECT_FALSE(StretchBlt(dc, 0, 0, 10, 10, memory, 0, 0, 0, 10, SRCCOPY));
    EXPECT_FALSE(StretchBlt(dc, 0, 0, 10, 10, memory, 0, 0, 10, 10, PATCOPY));
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    LOGFONTW lf{};
    lf.lfHeight = -83;  // 10 points at 600 dpi
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    RECT r{0, 0, 4000, 200};
    DrawTextW(dc, u"Printed by: tester", -1, &r, DT_NOPREFIX | DT_EXTERNALLEADING);
    SelectObject(dc, oldFont);
    DeleteObject(font);
    HPEN pen = CreatePen(PS_DASHDOT, 3, RGB(255, 0, 0));
    ASSERT_NE(pen, nullptr);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    MoveToEx(dc, 0, 3000, nullptr);
    LineTo(dc, 4000, 3000);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
  }));
  DeleteDC(printer);
  const std::string info = ToolOutput("pdfinfo '" + Pdf() + "'");
  EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+1\\n"))) << info;
  EXPECT_TRUE(std::regex_search(info, std::regex("Title:\\s+Kestrane Print\\n"))) << info;
  // A4 in points is 210 / 25.4 * 72 = 595.28 by 297 / 25.4 * 72 = 841.89; the pattern leaves the
  // later digits free.
  EXPECT_TRUE(std::regex_search(info, std::regex("Page size:\\s+595.2\\d* x 841.8\\d* pts \\(A4\\)"))) << info;
  const std::string images = ToolOutput("pdfimages -list '" + Pdf() + "'");
  // Matches the table's row for page 1, image 0, with its width and height in pixels.
  EXPECT_TRUE(std::regex_search(images, std::regex("\\n\\s*1\\s+0\\s+image\\s+300\\s+212\\s"))) << images;
  EXPECT_NE(ToolOutput("pdftotext '" + Pdf() + "' -").find("Printed by: tester"), std::string::npos);
}

TEST_F(PrinterDc, DevicePixelsStartAtThePrintableCorner) {
  // A black square at device (0, 0) lands a quarter inch into the page.
  HDC printer = ks::gdi::CreateVirtualPrinterDC(dir_.Wide("page.pdf").c_str(), nullptr);
  ASSERT_TRUE(PrintOnePage(printer, u"corner", [](HDC dc) {
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Rectangle(dc, 0, 0, 600, 600);
  }));
  DeleteDC(printer);
  // At 24 dpi the offset is 6 pixels and the square 24 pixels wide.
  ToolOutput("pdftoppm -r 24 -gray '" + Pdf() + "' '" + dir_.File("ppm") + "'");
  // pdftoppm adds the page number to the given prefix, and -gray makes it write a PGM, one byte
  // per pixel.
  const std::string pgm = ToolOutput("cat '" + dir_.File("ppm-1.pgm") + "'");
  ASSERT_GT(pgm.size(), 100u);
  // P5 header: "P5\n199 281\n255\n"
  const size_t data = pgm.find("255\n") + 4;
  const int width = 199;
  auto at = [&](int x, int y) { return static_cast<unsigned char>(pgm[data + y * width + x]); };
  // The square covers pixels 6 to 30 both ways: (3, 3) is in the margin, (10, 10) inside the
  // square and (40, 40) past it.
  EXPECT_EQ(at(3, 3), 255);
  EXPECT_LT(at(10, 10), 64);
  EXPECT_EQ(at(40, 40), 255);
}

TEST_F(PrinterDc, StartsAtTheSheetCornerWhenAPreviewPrints) {
  // The same square as above, the origin moved to the sheet's corner.
  HDC printer = ks::gdi::CreateVirtualPrinterDC(dir_.Wide("page.pdf").c_str(), nullptr);
  // The origin is moved before the job starts, so the whole page is drawn from the sheet's corner.
  ASSERT_TRUE(ks::gdi::SetPrinterPageOrigin(printer, true));
  ASSERT_TRUE(PrintOnePage(printer, u"sheet", [](HDC dc) {
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Rectangle(dc, 0, 0, 600, 600);
  }));
  DeleteDC(printer);
  ToolOutput("pdftoppm -r 24 -gray '" + Pdf() + "' '" + dir_.File("ppm") + "'");
  const std::string pgm = ToolOutput("cat '" + dir_.File("ppm-1.pgm") + "'");
  ASSERT_GT(pgm.size(), 100u);
  const size_t data = pgm.find("255\n") + 4;
  auto at = [&](int x, int y) { return static_cast<unsigned char>(pgm[data + y * 199 + x]); };
  // Without the offset the square covers pixels 0 to 24. The pixel (2, 2) tells the two origins
  // apart: it would be white if the quarter-inch margin still applied.
  EXPECT_LT(at(2, 2), 64);
  EXPECT_LT(at(20, 20), 64);
  EXPECT_EQ(at(30, 30), 255);
  HDC memory = CreateCompatibleDC(nullptr);
  EXPECT_FALSE(ks::gdi::SetPrinterPageOrigin(memory, true));
  DeleteDC(memory);
}

// A memory DC on a white bitmap of the size.
struct WhiteBitmap {
  WhiteBitmap(int w, int h) : dc(CreateCompatibleDC(nullptr)), bitmap(CreateCompatibleBitmap(dc, w, h)) {
    old = SelectObject(dc, bitmap);
    RECT all{0, 0, w, h};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  // The old bitmap goes back in first, because GDI does not delete a bitmap that is still selected
  // into a DC.
  ~WhiteBitmap() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  // The DC has to stay declared before the bitmap: members are initialised in this order, and the
  // bitmap is made from the DC.
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};

TEST(RecordingPrinterDc, HasThePagesCapabilitiesAndReplaysAtAnyScale) {
  HDC page = ks::gdi::CreateRecordingPrinterDC(nullptr);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(GetDeviceCaps(page, TECHNOLOGY), DT_RASPRINTER);
  EXPECT_EQ(GetDeviceCaps(page, PHYSICALWIDTH), 4961);
  EXPECT_EQ(GetDeviceCaps(page, PHYSICALHEIGHT), 7016);
  EXPECT_EQ(GetDeviceCaps(page, PHYSICALOFFSETX), 150);
  EXPECT_EQ(GetDeviceCaps(page, LOGPIXELSX), 600);
  EXPECT_EQ(GetDeviceCaps(page, RASTERCAPS) & RC_PALETTE, 0);
  DOCINFOW doc{sizeof(DOCINFOW), u"no job", nullptr, nullptr, 0};
  // A recording belongs to no print job, so StartDocW is refused and the drawing below works
  // without StartPage.
  EXPECT_EQ(StartDocW(page, &doc), SP_ERROR);
  // An inch square at device (0, 0): the sheet's corner.
  SelectObject(page, GetStockObject(BLACK_BRUSH));
  ASSERT_TRUE(Rectangle(page, 0, 0, 600, 600));
  // An inch is 25.4 mm, so the square's edge falls at 25.4, 50.8 and 101.6 pixels for the scales
  // 1, 2 and 4. The points at the larger scales sit close on either side of it: 48 and 54, then
  // 100 and 104.
  const struct {
    int scale;  // destination pixels per millimetre
    POINT black, white;
  } cases[] = {{1, {3, 3}, {40, 40}}, {2, {48, 48}, {54, 54}}, {4, {100, 100}, {104, 104}}};
  for (const auto& c : cases) {
    // The bitmap has 10 spare pixels on each side of the page, so the check at (5, 5) shows that
    // the replay stays out of the border and honours the rectangle's origin.
    WhiteBitmap shown(210 * c.scale + 20, 297 * c.scale + 20);
    // Replayed as often as wanted, each time into the rectangle asked.
    ASSERT_TRUE(ks::gdi::PlayRecordedPage(page, shown.dc, RECT{10, 10, 10 + 210 * c.scale, 10 + 297 * c.scale}));
    EXPECT_EQ(GetPixel(shown.dc, 5, 5), RGB(255, 255, 255)) << c.scale;
    EXPECT_EQ(GetPixel(shown.dc, 10 + c.black.x, 10 + c.black.y), RGB(0, 0, 0)) << c.scale;
    EXPECT_EQ(GetPixel(shown.dc, 10 + c.white.x, 10 + c.white.y), RGB(255, 255, 255)) << c.scale;
  }
  WhiteBitmap target(10, 10);
  // A rectangle without width is refused, and so is a source DC that holds no recording.
  EXPECT_FALSE(ks::gdi::PlayRecordedPage(page, target.dc, RECT{5, 5, 5, 9}));
  EXPECT_FALSE(ks::gdi::PlayRecordedPage(target.dc, target.dc, RECT{0, 0, 5, 5}));
  DeleteDC(page);
  const ks::gdi::VirtualPage bad{0, 297, 600, 0.25};
  EXPECT_EQ(ks::gdi::CreateRecordingPrinterDC(&bad), nullptr);
}

}  // namespace
