// Printing the view: the host-drawing options string, the page's sizes,
// fit and clamp, its comment slots, the dialog's job, read back from the
// PDF of the virtual printer by poppler's tools.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "platform/base/tempfile.h"
#include "platform/gdi/device_caps.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/virtual_printer.h"
#include "platform/ui/dialog.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/print_dialog.h"
#include "testing/box_model.h"
#include "testing/tool_output.h"
#include "viewer3d/src/printing/orbis_print_state.h"
#include "viewer3d/tests/orbis_fixture.h"

namespace {

using orbis3d::PrintHostSettings;
using orbis3d::PrintMode;
using ks::testing::ToolOutput;

// Each row lists the full expected state, so it also shows what the string must leave alone: -1 is
// the untouched scale, while 0 is what text that is no number gives.
TEST(OrbisPrintOptionString, ItemsSetModeScaleAndBlackAndWhite) {
  const struct {
    const char16_t* text;
    PrintMode mode;
    float scale;
    bool blackAndWhite;
  } cases[] = {
      {u"mode:raster;BW:true", PrintMode::kRaster, -1.0f, true},
      {u"mode=vector", PrintMode::kVector, -1.0f, false},
      {u"mode:Vector", PrintMode::kAutomatic, -1.0f, false},  // case-sensitive
      {u"mode:vector;scale:1.5;BW:true", PrintMode::kVector, 1.5f, true},
      {u"scale:abc", PrintMode::kAutomatic, 0.0f, false},
      {u"BW:true;mode:raster;trailing", PrintMode::kRaster, -1.0f, true},
      {u"BW:yes;other:1", PrintMode::kAutomatic, -1.0f, false},
      {u"", PrintMode::kAutomatic, -1.0f, false},
  };
  for (const auto& c : cases) {
    // Fresh settings for each row, since the string is applied on top of what is already there and
    // a shared object would carry values over.
    PrintHostSettings settings;
    orbis3d::ApplyPrintOptionString(c.text, settings);
    EXPECT_EQ(settings.mode, c.mode) << ks::ToUtf8(c.text);
    EXPECT_EQ(settings.scale, c.scale) << ks::ToUtf8(c.text);
    EXPECT_EQ(settings.blackAndWhite, c.blackAndWhite) << ks::ToUtf8(c.text);
  }
  // Keys and values longer than 255 characters are cut.
  PrintHostSettings settings;
  // The value is "true" and 300 more characters; cut to 255 it is still "true" followed by 251 of
  // them, which does not equal "true".
  orbis3d::ApplyPrintOptionString(u"BW:true" + ks::wstring(300, u'x'), settings);
  EXPECT_FALSE(settings.blackAndWhite);
}

class OrbisPrint : public orbis_test::OrbisFixture {
 protected:
  void SetUp() override {
    OrbisFixture::SetUp();
    // One tool stands for the whole package, as the tests also run pdftotext, pdftoppm and
    // pdfinfo. A skip in SetUp keeps the test body from running.
    if (!ks::testing::HaveTool("pdfimages")) GTEST_SKIP() << "poppler-utils is not installed";
  }
  // The window's shape matters to callers, because a fitted page takes its aspect from it.
  Orbis* LoadBox(const RECT& position = RECT{0, 0, 400, 200}) {
    EXPECT_TRUE(ks::testing::WriteBoxQvm(dir.File("box.qvm")));
    Orbis* control = Start(u"errorevent:on", position);
    // Starts at a negative value, so an import that never writes its result fails the check below.
    LONG result = -2;
    control->SceneImportFile(ks::Bstr(ks::ToUtf16(dir.File("box.qvm")).c_str()), &result);
    EXPECT_GE(result, 0);
    return control;
  }
  // Returns the control's live object, so a change made through it holds for the next page without
  // being handed back.
  ks::ComPtr<IKSOrbisPrintOptions> Options(Orbis* control) {
    ks::ComPtr<IUnknown> unknown;
    EXPECT_EQ(control->GetPrintOptions(unknown.Put()), S_OK);
    ks::ComPtr<IKSOrbisPrintOptions> options;
    if (unknown) unknown->QueryInterface(IID_IKSOrbisPrintOptions, options.PutVoid());
    return options;
  }
  // One page printed with ScenePrintToDevice as a host prints it.
  bool PrintToPdf(Orbis* control, const std::string& pdf) {
    // The document is ended even when the page failed, which lets a test look into the PDF of a
    // failed print. The answer is the control's own, not that of the GDI calls.
    HDC printer = ks::gdi::CreateVirtualPrinterDC(ks::ToUtf16(pdf).c_str(), nullptr);
    DOCINFOW doc{sizeof(DOCINFOW), u"Kestrane Print", nullptr, nullptr, 0};
    EXPECT_GT(StartDocW(printer, &doc), 0);
    EXPECT_GT(StartPage(printer), 0);
    VARIANT_BOOL res = VARIANT_FALSE;
    EXPECT_EQ(control->ScenePrintToDevice(reinterpret_cast<LONG_PTR>(printer), &res), S_OK);
    EndPage(printer);
    EndDoc(printer);
    DeleteDC(printer);
    return res == VARIANT_TRUE;
  }
  // The first image's pixel size as pdfimages lists it ("" for none).
  std::string ImageSize(const std::string& pdf) {
    std::smatch m;
    const std::string list = ToolOutput("pdfimages -list '" + pdf + "'");
    // Matches a row for page 1 in the listing and captures the width and height columns.
    return std::regex_search(list, m, std::regex("\\n\\s*1\\s+\\d+\\s+image\\s+(\\d+)\\s+(\\d+)"))
               ? m[1].str() + "x" + m[2].str()
               : "";
  }
  ks::testing::ScratchFolder dir;
};

// A sheet of 297 x 210 mm is 11.69 x 8.27 inches. At 600 that is 7015 x 4960 pixels, clamped to
// 3000 x 2121; at 150 it is 1753 x 1240, below the limit and so left alone.
TEST_F(OrbisPrint, RenderSizesFollowResolutionAndStopAt3000) {
  Orbis* control = LoadBox();
  auto options = Options(control);
  ASSERT_TRUE(options);
  const struct {
    int resolution;
    const char* size;
  } cases[] = {{600, "3000x2121"}, {150, "1753x1240"}};
  for (const auto& c : cases) {
    // Fitting is off, or PrintPage would replace the size under test with one taken from the
    // window.
    options->SetOptions(1, c.resolution, 297.0f, 210.0f, VARIANT_TRUE, VARIANT_FALSE, 0);
    const std::string pdf = dir.File("page" + std::to_string(c.resolution) + ".pdf");
    ASSERT_TRUE(PrintToPdf(control, pdf));
    EXPECT_EQ(ImageSize(pdf), c.size);
  }
}

TEST_F(OrbisPrint, FitToPageTakesThePrintableWidthAtTheWindowsAspect) {
  Orbis* control = LoadBox(RECT{0, 0, 400, 200});
  auto options = Options(control);
  const struct {
    float width;
    VARIANT_BOOL fit;
    bool refits;
  } cases[] = {{100.0f, VARIANT_TRUE, true}, {0.4f, VARIANT_FALSE, true}, {100.0f, VARIANT_FALSE, false}};
  // The first row refits because the option asks for it, the second because 0.4 mm rounds to 0,
  // and the third has a usable size and must keep it.
  for (const auto& c : cases) {
    options->SetOptions(1, 150, c.width, 50.0f, VARIANT_TRUE, c.fit, 0);
    ASSERT_TRUE(PrintToPdf(control, dir.File("fit.pdf")));
    int type, resolution, units;
    float width, height;
    VARIANT_BOOL aspect, fit;
    // Read after printing, since the fitted size is written back into the options object.
    options->GetOptions(&type, &resolution, &width, &height, &aspect, &fit, &units);
    // A4 at 600 dpi: 4661 printable pixels across, half of it down.
    EXPECT_NEAR(width, c.refits ? 4661 / 600.0 * 25.4 : c.width, 0.01) << c.width;
    EXPECT_NEAR(height, c.refits ? 2330 / 600.0 * 25.4 : 50.0, 0.01) << c.width;
  }
}

TEST_F(OrbisPrint, CommentsJoinInTheirSlotsAndOnlyMinusOneShows) {
  Orbis* control = LoadBox();
  auto options = Options(control);
  control->SetPrintCommentData(ks::Bstr(u"box.qvm"), ks::Bstr(u"Assembly"));
  // All four comments go into the same slot, so they must come out as one line, joined by commas
  // in a fixed order.
  for (auto set : {&IKSOrbisPrintOptions::SetFilenameComment, &IKSOrbisPrintOptions::SetDocnameComment,
                   &IKSOrbisPrintOptions::SetDateTimeComment, &IKSOrbisPrintOptions::SetUserComment})
    ((*options).*set)(VARIANT_TRUE, 0, 0);
  ASSERT_TRUE(PrintToPdf(control, dir.File("all.pdf")));
  const std::string all = ToolOutput("pdftotext -raw '" + dir.File("all.pdf") + "' -");
  EXPECT_TRUE(std::regex_search(all, std::regex("File: box.qvm, Document: Assembly, Printed on: .+, Printed by: ")))
      << all;

  options->SetDocnameComment(static_cast<VARIANT_BOOL>(1), 0, 0);  // 1 is not -1
  // Moves the user comment to the right slot of the footer, away from the file name.
  options->SetUserComment(VARIANT_TRUE, 1, 2);
  options->SetDateTimeComment(VARIANT_TRUE, 2, 0);  // no such slot
  ASSERT_TRUE(PrintToPdf(control, dir.File("some.pdf")));
  const std::string some = ToolOutput("pdftotext -raw '" + dir.File("some.pdf") + "' -");
  // The line break straight after the name shows that nothing else was joined to it in that slot.
  EXPECT_NE(some.find("File: box.qvm\n"), std::string::npos) << some;
  EXPECT_EQ(some.find("Document:"), std::string::npos) << some;
  EXPECT_EQ(some.find("Printed on:"), std::string::npos) << some;
  EXPECT_NE(some.find("Printed by: "), std::string::npos) << some;
  // The footer's right slot ends at the bottom right of the printable
  // area (a quarter inch, 18 points, in from the edges).
  const std::string box = ToolOutput("pdftotext -bbox '" + dir.File("some.pdf") + "' -");
  std::smatch m;
  // The tool lists single words, so the end of the comment is the word after "by:". That word is
  // optional in the pattern because the user name may be missing; "by:" itself is then the end.
  ASSERT_TRUE(std::regex_search(box, m, std::regex("xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">by:</word>\\s*"
                                                   "(<word [^>]*xMax=\"([0-9.]+)\")?")))
      << box;
  // An A4 page is 595.28 x 841.89 points, and the tool counts y from the top, so the larger yMax
  // is the lower edge.
  EXPECT_NEAR(std::stod(m[2]), 841.89 - 18, 4.0);
  const double end = m[4].matched ? std::stod(m[4]) : std::stod(m[1]);
  EXPECT_NEAR(end, 595.28 - 18, 2.0);
}

TEST_F(OrbisPrint, ThePictureIsCentredOnThePageWithWhiteMargins) {
  Orbis* control = LoadBox(RECT{0, 0, 400, 400});
  // 100 mm is 3.94 inches, hence the 39 pixels expected at 10 dpi. The window is square to match,
  // so the view is not stretched.
  Options(control)->SetOptions(1, 150, 100.0f, 100.0f, VARIANT_TRUE, VARIANT_FALSE, 0);
  // The comments are switched off because their dark pixels would widen the box measured below.
  for (auto c : {&IKSOrbisPrintOptions::SetFilenameComment, &IKSOrbisPrintOptions::SetDocnameComment,
                  &IKSOrbisPrintOptions::SetDateTimeComment, &IKSOrbisPrintOptions::SetUserComment})
    ((*Options(control)).*c)(VARIANT_FALSE, 0, 0);
  ASSERT_TRUE(PrintToPdf(control, dir.File("centre.pdf")));
  // At 10 dpi the page is 83 x 117 pixels and the picture 39 x 39.
  ToolOutput("pdftoppm -r 10 -gray '" + dir.File("centre.pdf") + "' '" + dir.File("c") + "'");
  const std::string pgm = ToolOutput("cat '" + dir.File("c-1.pgm") + "'");
  // The header of the greymap ends with its maximum value, 255, and a line break; the pixels
  // follow, one byte each, row by row from the top.
  const size_t data = pgm.find("255\n") + 4;
  ASSERT_GT(pgm.size(), data + 83 * 117 - 1);
  auto at = [&](int x, int y) { return static_cast<unsigned char>(pgm[data + y * 83 + x]); };
  // The box starts inside out, so the first dark pixel sets all four sides.
  int left = 83, right = -1, top = 117, bottom = -1;
  for (int y = 0; y < 117; ++y)
    for (int x = 0; x < 83; ++x)
      if (at(x, y) < 250) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  EXPECT_NEAR((left + right) / 2.0, 41.5, 1.5);
  EXPECT_NEAR((top + bottom) / 2.0, 58.5, 1.5);
  // This also catches a blank page, which would pass both centre checks: (83 - 1) / 2 is 41 and
  // (117 - 1) / 2 is 58. Its width would come out as -83.
  EXPECT_NEAR(right - left + 1, 39, 2);
  EXPECT_EQ(at(2, 2), 255);
  // The view itself, not a blank frame: the box differs from the background.
  const int background = at(left + 2, top + 2);
  EXPECT_GT(std::abs(at(41, 58) - background), 16) << background;
}

TEST_F(OrbisPrint, APreviewPageIsNotMovedAndTheNextPageIsAgain) {
  Orbis* control = LoadBox();
  Options(control)->SetOptions(1, 50, 100.0f, 50.0f, VARIANT_TRUE, VARIANT_FALSE, 0);
  // Raised once for two pages: the first prints as a preview and lowers the flag, so the second
  // must be placed as on a printer.
  control->UsingPrintPreviewForPrintJob();
  ASSERT_TRUE(PrintToPdf(control, dir.File("preview.pdf")));
  ASSERT_TRUE(PrintToPdf(control, dir.File("normal.pdf")));
  auto darkTop = [&](const std::string& pdf, const std::string& stem) {
    ToolOutput("pdftoppm -r 24 -gray '" + pdf + "' '" + dir.File(stem) + "'");
    const std::string pgm = ToolOutput("cat '" + dir.File(stem + "-1.pgm") + "'");
    const size_t data = pgm.find("255\n") + 4;
    // A4 at 24 dpi is 199 pixels wide, so dividing the index of the first dark pixel by 199 gives
    // its row. The answer is -1 when the page has none.
    for (size_t i = data; i < pgm.size(); ++i)
      if (static_cast<unsigned char>(pgm[i]) < 250) return static_cast<int>((i - data) / 199);
    return -1;
  };
  // Without the offset translation the picture sits a quarter inch (6
  // pixels at 24 dpi) lower.
  const int preview = darkTop(dir.File("preview.pdf"), "p"), normal = darkTop(dir.File("normal.pdf"), "n");
  ASSERT_GE(normal, 0);
  EXPECT_NEAR(preview - normal, 6, 1);
}

TEST_F(OrbisPrint, ScenePrintWritesOnePageThroughTheDialog) {
  Orbis* control = LoadBox();
  const ks::wstring target = ks::ToUtf16(dir.File("dialog.pdf"));
  {
    // The script lives only in this block, so it answers the first dialog and not the second one
    // below.
    ks::ui::ModalScript script;
    script.Inspect([&](HWND d) { SetDlgItemTextW(d, kPrintOutputField, target.c_str()); }).Click(IDOK);
    VARIANT_BOOL res = VARIANT_FALSE;
    ASSERT_EQ(control->ScenePrint(&res), S_OK);
    EXPECT_EQ(res, VARIANT_TRUE);
  }
  const std::string info = ToolOutput("pdfinfo '" + dir.File("dialog.pdf") + "'");
  // The title is the document name that PrintJob passes to StartDocW.
  EXPECT_TRUE(std::regex_search(info, std::regex("Title:\\s+Kestrane Print\\n"))) << info;
  EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+1\\n"))) << info;
  EXPECT_TRUE(std::regex_search(info, std::regex("\\(A4\\)"))) << info;
  // Escape cancels: false, no file.
  std::filesystem::remove(dir.File("dialog.pdf"));
  // Starts as true, so that the false expected below must have been written by the call.
  VARIANT_BOOL res = VARIANT_TRUE;
  ASSERT_EQ(control->ScenePrint(&res), S_OK);
  EXPECT_EQ(res, VARIANT_FALSE);
  EXPECT_FALSE(std::filesystem::exists(dir.File("dialog.pdf")));
}

TEST_F(OrbisPrint, AVectorPageWithoutItsSnapshotKeepsTheCommentsAndAnswersFalse) {
  Orbis* control = LoadBox();
  // Print type 0 chooses the vector picture, and fitting is off so that the given size is used.
  Options(control)->SetOptions(0, 150, 100.0f, 50.0f, VARIANT_TRUE, VARIANT_FALSE, 0);
  control->SetPrintCommentData(ks::Bstr(u"box.qvm"), ks::Bstr(u"Assembly"));
  // No converter is configured here: the snapshot fails.
  EXPECT_FALSE(PrintToPdf(control, dir.File("vector.pdf")));
  // The failed vector page does not fall back to a raster picture: the PDF holds no image, only
  // the comments.
  EXPECT_EQ(ImageSize(dir.File("vector.pdf")), "");
  EXPECT_NE(ToolOutput("pdftotext '" + dir.File("vector.pdf") + "' -").find("File: box.qvm"), std::string::npos);
  // Neither the metafile nor its "kspnt_" placeholder stays behind.
  WCHAR temporary[MAX_PATH] = {};
  // The snapshot goes to the user's temporary folder when the control has no snapshot folder of
  // its own, so that is where leftovers would lie.
  GetTempPathW(MAX_PATH, temporary);
  // Only three letters are compared, because that is all of the prefix that a temporary name
  // keeps. Searching backwards from position 0 finds them at the start of a name and nowhere else.
  for (const auto& entry : std::filesystem::directory_iterator(ks::ToUtf8(temporary)))
    EXPECT_NE(entry.path().filename().string().rfind("ksp", 0), 0u) << entry.path();
}

}  // namespace
