// Pens on paper: a pen thinner than a point prints at its own width in
// printer pixels, drawn on the printer's DC or played from a metafile
// recorded for it (the 2D control's vector print). On a page in points,
// "at least one device pixel" had meant a point: a line of 0.17 mm came out
// at 0.35 mm, twice the weight the screen shows. poppler reads the PDF.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/base/wstr.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/virtual_printer.h"
#include "platform/gdiplus/brush.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/metafile.h"
#include "platform/gdiplus/pen.h"
#include "testing/scratch_folder.h"
#include "testing/tool_output.h"

namespace {

// The printable corner at 600 dpi, and a black line across a band.
constexpr int kOffset = 150;
constexpr float kLineY = 1000, kPenWidth = 4;

void DrawLine(Gdiplus::Graphics& g) {
  const Gdiplus::Pen pen(Gdiplus::Color(255, 0, 0, 0), kPenWidth);
  g.DrawLine(&pen, 500.0f, kLineY, 3500.0f, kLineY);
}

// The dark rows of the PDF's column at x = 2000 device pixels, rendered at
// the printer's 600 dpi.
int DarkRows(const std::string& pdf, const std::string& prefix) {
  const int top = kOffset + static_cast<int>(kLineY) - 20;
  ks::testing::ToolOutput("pdftoppm -r 600 -gray -x " + std::to_string(kOffset + 2000) + " -y " +
                          std::to_string(top) + " -W 1 -H 40 '" + pdf + "' '" + prefix + "'");
  const std::string pgm = ks::testing::ToolOutput("cat '" + prefix + "-1.pgm'");
  const size_t data = pgm.find("255\n");
  if (data == std::string::npos) return -1;
  int dark = 0;
  for (size_t i = data + 4; i < pgm.size(); ++i) dark += static_cast<unsigned char>(pgm[i]) < 128;
  return dark;
}

TEST(PrintedPens, AThinPenPrintsAtItsWidthDrawnOrPlayed) {
  if (!ks::testing::HaveTool("pdftoppm")) GTEST_SKIP() << "poppler-utils is not installed";
  ks::testing::ScratchFolder dir;
  for (const bool played : {false, true}) {
    SCOPED_TRACE(played ? "played from a metafile" : "drawn");
    const std::string pdf = dir.File(played ? "played.pdf" : "drawn.pdf");
    HDC printer = ks::gdi::CreateVirtualPrinterDC(ks::ToUtf16(pdf).c_str(), nullptr);
    ASSERT_NE(printer, nullptr);
    DOCINFOW doc{sizeof(DOCINFOW), u"pens", nullptr, nullptr, 0};
    ASSERT_GT(StartDocW(printer, &doc), 0);
    ASSERT_GT(StartPage(printer), 0);
    {
      Gdiplus::Graphics device(printer);
      device.SetPageUnit(Gdiplus::UnitPixel);
      if (!played) {
        DrawLine(device);
      } else {
        {
          Gdiplus::Metafile recording(dir.Wide("line.emf").c_str(), printer, Gdiplus::EmfTypeEmfPlusOnly, nullptr,
                                      Gdiplus::MetafileFrameUnitGdi, nullptr);
          Gdiplus::Graphics surface(&recording);
          surface.SetPageUnit(Gdiplus::UnitPixel);
          const Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
          surface.FillRectangle(&white, 0.0f, 0.0f, 4000.0f, 2000.0f);  // the bounds: the picture
          DrawLine(surface);
        }
        Gdiplus::Metafile picture(dir.Wide("line.emf").c_str());
        ASSERT_EQ(picture.GetLastStatus(), Gdiplus::Ok);
        ASSERT_EQ(device.DrawImage(&picture, Gdiplus::RectF{0, 0, 4000, 2000}), Gdiplus::Ok);
      }
    }
    ASSERT_GT(EndPage(printer), 0);
    ASSERT_GT(EndDoc(printer), 0);
    DeleteDC(printer);
    // Four printer pixels, give or take the edges' antialiasing; a point
    // would be more than eight.
    const int rows = DarkRows(pdf, dir.File(played ? "played" : "drawn"));
    EXPECT_GE(rows, 3);
    EXPECT_LE(rows, 5);
  }
}

}  // namespace
