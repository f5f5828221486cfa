// A host drawing the control into a printer DC at a zoom of 2: the picture
// at the control's size stretched to twice it, the notice at 20 pixels.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/gdi/device_context.h"
#include "platform/gdi/virtual_printer.h"
#include "testing/tool_output.h"
#include "viewer3d/tests/orbis_fixture.h"
#include "viewer3d/tests/orbis_load_fixture.h"

namespace {

using ks::testing::ToolOutput;

class OrbisHostDrawing : public orbis_test::OrbisFixture {
 protected:
  void SetUp() override {
    OrbisFixture::SetUp();
    if (!ks::testing::HaveTool("pdfimages")) GTEST_SKIP() << "poppler-utils is not installed";
  }
  ks::testing::ScratchFolder dir;
};

TEST_F(OrbisHostDrawing, ARasterPrintAtZoomTwoDoublesThePictureAndTheNotice) {
  ASSERT_TRUE(orbis_test::WriteBoxQvm(dir.File("box.qvm")));
  Orbis* control = Start(u"errorevent:on", RECT{0, 0, 200, 150});
  LONG result = -2;
  control->SceneImportFile(ks::Bstr(ks::ToUtf16(dir.File("box.qvm")).c_str()), &result);
  ASSERT_GE(result, 0);
  const std::string pdf = dir.File("host.pdf");
  HDC printer = ks::gdi::CreateVirtualPrinterDC(ks::ToUtf16(pdf).c_str(), nullptr);
  DOCINFOW doc{sizeof(DOCINFOW), u"page", nullptr, nullptr, 0};
  ASSERT_GT(StartDocW(printer, &doc), 0);
  ASSERT_GT(StartPage(printer), 0);
  const RECTL bounds{600, 600, 1000, 900};  // twice the control's 200 x 150
  EXPECT_EQ(control->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, printer, &bounds, nullptr, nullptr, 0),
            S_OK);
  EndPage(printer);
  ASSERT_GT(EndDoc(printer), 0);
  DeleteDC(printer);
  // The picture keeps the control's pixels, drawn over 400 x 300 device pixels (48 x 36 points).
  const std::string images = ToolOutput("pdfimages -list '" + pdf + "'");
  EXPECT_TRUE(std::regex_search(images, std::regex("\\n\\s*1\\s+0\\s+image\\s+200\\s+150\\s"))) << images;
  const std::string words = ToolOutput("pdftotext -bbox '" + pdf + "' -");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(words, m, std::regex("yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">Kestrane")))
      << words;
  // A 20-pixel cell at 600 dpi is 2.4 points; poppler's word box of the
  // face is about 1.3 of them (the unzoomed 10-pixel notice gives 0.66).
  const double height = std::stod(m[2]) - std::stod(m[1]);
  EXPECT_GT(height, 1.0);
  EXPECT_LT(height, 2.6);
  EXPECT_EQ(words.find("Printing is not available"), std::string::npos);
}

}  // namespace
