// Image export of the current page: the file-name rule, the printable
// area's size and resolution, JPEG quality, the metafile, the snapshots'
// backgrounds and the camera put back, and failures keeping the old file.
// Outside readers (identify, file, emf2svg-conv) check what was written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gdiplus/bitmap.h"
#include "platform/gdiplus/metafile.h"
#include "testing/file_bytes.h"
#include "testing/tool_output.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/drawings/plv_query.h"
#include "viewer2d/src/export/plv_export_name.h"
#include "viewer2d/tests/document_host.h"

namespace plover_test {
namespace {

namespace fs = std::filesystem;
using plover::PlvDispatchVariant;

// An ending is accepted in either letter case and kept as typed. Any other name gets the first
// accepted ending, so "a" becomes "a.jpg" while "a.JPEG" stays. A dot in a folder name is no
// extension, with forward or back slashes, and an empty name stays empty instead of turning into a
// bare ".bmp".
TEST(PlvExportName, KeepsAnAcceptedExtensionAndAppendsOtherwise) {
  using plover::PlvExportName;
  const struct {
    const char16_t* in;
    std::initializer_list<std::u16string_view> accepted;
    const char16_t* out;
  } cases[] = {
      {u"/o/plan", {u".bmp"}, u"/o/plan.bmp"},
      {u"/o/plan.BMP", {u".bmp"}, u"/o/plan.BMP"},
      {u"/o/plan.png", {u".bmp"}, u"/o/plan.png.bmp"},
      {u"/o.d/plan", {u".bmp"}, u"/o.d/plan.bmp"},
      {u"C:\\o.d\\plan", {u".emf"}, u"C:\\o.d\\plan.emf"},
      {u"a.JPEG", {u".jpg", u".jpeg"}, u"a.JPEG"},
      {u"a.jpeg", {u".jpg", u".jpeg"}, u"a.jpeg"},
      {u"a", {u".jpg", u".jpeg"}, u"a.jpg"},
      {u"", {u".bmp"}, u""},
  };
  for (const auto& c : cases) EXPECT_EQ(PlvExportName(c.in, c.accepted), c.out) << ks::ToUtf8(c.in);
  // The 257 characters and the four of ".bmp" make 261. The rule then gives an empty name, never a
  // shortened one.
  EXPECT_EQ(PlvExportName(std::u16string(257, u'a'), {u".bmp"}), u"");  // would pass 260
  EXPECT_EQ(PlvExportName(std::u16string(261, u'a'), {u".bmp"}), u"");
}

class PlvExport : public DocumentHost {
 protected:
  void SetUp() override {
    DocumentHost::SetUp();
    control_->SetUnit(1);
  }
  // A page of 100 x 80 mm, borders 5, 10, 5, 10 (left, right, top, bottom),
  // with red.png at (20, 20), shown.
  void ShowPage() {
    // The order matters: the page has to be in the control's collection before
    // DisplayPageNumber(1) can find it, and the drawing goes in before the page is shown.
    ks::ComPtr<IPlvDocPages> pages;
    control_->get_Pages(pages.Put());
    ASSERT_EQ(control_->CreatePage(page_.Put()), S_OK);
    ASSERT_EQ(pages->Add(PlvDispatchVariant(page_.Get())), S_OK);
    control_->put_PageWidth(100);
    control_->put_PageHeight(80);
    control_->put_LeftBorder(5);
    control_->put_RightBorder(10);
    control_->put_TopBorder(5);
    control_->put_BottomBorder(10);
    ks::ComPtr<IKS_PaperSpace> drawing;
    ASSERT_EQ(control_->CreateImage(ks::Bstr(ks::wstring_view(Path("red.png"))), drawing.Put()), S_OK);
    ks::ComPtr<IPlvDrawings> drawings;
    page_->get_Drawings(drawings.Put());
    ASSERT_EQ(drawings->Add(PlvDispatchVariant(drawing.Get())), S_OK);
    plover::PlvQuery<IPlvDrawing>(drawing.Get())->MoveTo(20, 20);
    ASSERT_EQ(control_->DisplayPageNumber(1), S_OK);
  }
  // %x is the horizontal resolution in dots per inch, rounded.
  std::string Identify(const std::string& path, std::string format) {
    // Each search starts again at the front of the string. That ends because the replacement holds
    // no "%x" itself.
    for (size_t at = format.find("%x"); at != std::string::npos; at = format.find("%x"))
      format.replace(at, 2, "%[fx:round(resolution.x)]");
    // A BMP header stores whole pixels per metre, so the tool is told to answer per inch. 96 dpi
    // is kept as about 3780 a metre, which reads back as roughly 96.01, and that is why the format
    // rounds.
    return ks::testing::ToolOutput("identify -units PixelsPerInch -format '" + format + "' '" + path + "'");
  }
  // The string is returned by value. Calls that write Name(...).Get() pass a pointer that lives
  // only until the end of that statement.
  static ks::Bstr Name(const std::string& path) { return ks::Bstr(ks::wstring_view(ks::ToUtf16(path))); }

  ks::ComPtr<IPlvDocPage> page_;
};

TEST_F(PlvExport, ThePrintableAreaAtItsResolution) {
  ShowPage();
  VARIANT_BOOL done = VARIANT_FALSE;
  // The name has no extension, so the checks below also show that the export put ".bmp" on the
  // file it wrote.
  const std::string base = scratch_.File("area");
  ASSERT_EQ(control_->SaveAsBMP(Name(base).Get(), 254, &done), S_OK);
  ASSERT_EQ(done, VARIANT_TRUE);
  // (100 - 5 - 10) mm at 10 pixels a millimetre, (80 - 5 - 10) likewise.
  EXPECT_EQ(Identify(base + ".bmp", "%w %h %x"), "850 650 254");
  EXPECT_NE(ks::testing::ToolOutput("file '" + base + ".bmp'").find("PC bitmap"), std::string::npos);
  // The drawing's red at (20, 20) mm lands at (150, 150) pixels.
  std::unique_ptr<Gdiplus::Bitmap> image(Gdiplus::Bitmap::FromFile(ks::ToUtf16(base + ".bmp").c_str()));
  ASSERT_TRUE(image);
  Gdiplus::Color pixel;
  // The drawing starts 20 - 5 = 15 mm inside the printable area on both axes, 150 pixels at this
  // resolution. The sample sits a few pixels past that edge, so rounding can't upset it, but a
  // drawing shifted by the border's 50 pixels to the right would miss it.
  image->GetPixel(155, 152, &pixel);
  // The mask drops the alpha byte, so only the colour is compared.
  EXPECT_EQ(pixel.GetValue() & 0x00FFFFFFu, 0x00FF0000u) << std::hex << pixel.GetValue();
  // This point is 0.2 mm from the area's corner, well before the drawing begins.
  image->GetPixel(2, 2, &pixel);
  EXPECT_NE(pixel.GetValue() & 0x00FFFFFFu, 0x00FF0000u);

  // The flag is cleared before each export so that an earlier success can't stand in for this one.
  done = VARIANT_FALSE;
  ASSERT_EQ(control_->SaveAsJPG(Name(base + ".JPEG").Get(), 300, &done), S_OK);
  ASSERT_EQ(done, VARIANT_TRUE);
  EXPECT_EQ(Identify(base + ".JPEG", "%m %Q %x"), "JPEG 90 300");
  // 85 / 25.4 * 300 is 1003.9, so rounding to the nearest pixel would give 1004 and fail here.
  EXPECT_EQ(Identify(base + ".JPEG", "%w"), "1003");  // 85 mm at 300 dpi, truncated
  done = VARIANT_FALSE;
  // For this member ".png" is just part of the name, so the file must appear with ".jpg" after it
  // and not under the name passed in.
  ASSERT_EQ(control_->SaveAsJPG(Name(base + ".png").Get(), 96, &done), S_OK);
  EXPECT_EQ(done, VARIANT_TRUE);
  EXPECT_TRUE(fs::exists(base + ".png.jpg"));
  EXPECT_FALSE(fs::exists(base + ".png"));
}

TEST_F(PlvExport, TheMetafileIsTheSameThroughEitherMember) {
  ShowPage();
  const std::string a = scratch_.File("a.emf"), b = scratch_.File("b");
  VARIANT_BOOL done = VARIANT_FALSE;
  ASSERT_EQ(control_->SaveAsEMF(Name(a).Get(), &done), S_OK);
  ASSERT_EQ(done, VARIANT_TRUE);
  done = VARIANT_FALSE;
  ASSERT_EQ(control_->VectorSnapshot(Name(b).Get(), &done), S_OK);
  ASSERT_EQ(done, VARIANT_TRUE);
  // Equal bytes mean more than equal pictures: the writer may put nothing in the file that differs
  // from one export to the next, such as a time.
  EXPECT_EQ(ks::testing::FileBytes(a), ks::testing::FileBytes(b + ".emf"));
  // Both exports are over by now, so the control must be back in its normal drawing state, with
  // fast maps allowed and the metafile flag off.
  EXPECT_TRUE(control_->FastMapsAllowed());
  EXPECT_FALSE(control_->MetafileExport());
  const std::string svg = scratch_.File("a.svg");
  // The converter's own output is ignored. Its result is judged by the SVG file read on the next
  // line.
  ks::testing::ToolOutput("emf2svg-conv -i '" + a + "' -o '" + svg + "'");
  EXPECT_NE(ks::testing::FileBytes(svg).find("<svg"), std::string::npos);
  EXPECT_NE(ks::testing::ToolOutput("printemf '" + a + "'").find("EOF"), std::string::npos);
}

// The page's metafile is framed at the page's size (100 x 80 mm), so that
// other programs and the control itself show it at that size; it used to
// come out at about a quarter of it.
using MetafileSizeOfThePage = PlvExport;

// The alias reuses the fixture but gives this test a suite name of its own.
TEST_F(MetafileSizeOfThePage, ThePageMetafileHasThePagesPhysicalSize) {
  ShowPage();
  const std::string path = scratch_.File("page.emf");
  VARIANT_BOOL done = VARIANT_FALSE;
  ASSERT_EQ(control_->SaveAsEMF(Name(path).Get(), &done), S_OK);
  ASSERT_EQ(done, VARIANT_TRUE);
  Gdiplus::Metafile picture(ks::ToUtf16(path).c_str());
  Gdiplus::SizeF size;
  ASSERT_EQ(picture.GetPhysicalDimension(&size), Gdiplus::Ok);
  // GetPhysicalDimension answers in hundredths of a millimetre, so the full page width is about
  // 10000. The printable area would give only 85 by 65 mm.
  EXPECT_NEAR(size.Width / 100, 100, 0.05);
  EXPECT_NEAR(size.Height / 100, 80, 0.05);
}

TEST_F(PlvExport, SnapshotsClearToTheirBackgroundsAndPutTheCameraBack) {
  ShowPage();
  // RGB packs red into the low byte, while the pixel read back is ARGB with red above green and
  // blue. The colour set here therefore comes back as 0xFF204060.
  page_->put_Color(RGB(0x20, 0x40, 0x60));
  plover::PlvCamera& camera = control_->Camera();
  // These are copies. The camera is held by reference and changes in place, so its values have to
  // be taken before the first snapshot.
  const float zoom = camera.Dpm(), x = camera.GetPosition().X, y = camera.GetPosition().Y;
  const float width = camera.WindowWidth(), height = camera.WindowHeight();
  const struct {
    const char* name;
    int member;  // 0 RasterSnapshot, 1 RasterSnapshotWithoutPage, 2 SnapshotForOffice
    VARIANT_BOOL sheet;
    Gdiplus::ARGB corner;
  } cases[] = {
      {"sheet", 0, VARIANT_TRUE, 0xFF708090},   {"sheet-off", 0, VARIANT_FALSE, 0xFF204060},
      {"without", 1, VARIANT_TRUE, 0xFF204060}, {"office", 2, VARIANT_TRUE, 0xFF708090},
  };
  for (const auto& c : cases) {
    // With the sheet drawn, RasterSnapshot and SnapshotForOffice clear to 0xFF708090, and with it
    // off RasterSnapshot clears to the page's colour. RasterSnapshotWithoutPage uses the page's
    // colour even though the sheet is on.
    page_->put_DrawPage(c.sheet);
    const std::string path = scratch_.File(c.name);
    VARIANT_BOOL done = VARIANT_FALSE;
    const ks::Bstr name = Name(path);
    if (c.member == 0) control_->RasterSnapshot(name.Get(), 320, 200, 96, &done);
    if (c.member == 1) control_->RasterSnapshotWithoutPage(name.Get(), 320, 200, 96, &done);
    if (c.member == 2) control_->SnapshotForOffice(name.Get(), 320, 200, 96, &done);
    ASSERT_EQ(done, VARIANT_TRUE) << c.name;
    EXPECT_EQ(Identify(path + ".bmp", "%w %h %x"), "320 200 96") << c.name;
    std::unique_ptr<Gdiplus::Bitmap> image(Gdiplus::Bitmap::FromFile(ks::ToUtf16(path + ".bmp").c_str()));
    ASSERT_TRUE(image) << c.name;
    Gdiplus::Color pixel;
    image->GetPixel(0, 0, &pixel);
    EXPECT_EQ(pixel.GetValue(), c.corner) << c.name << std::hex << " " << pixel.GetValue();
    EXPECT_FLOAT_EQ(camera.WindowWidth(), width) << c.name;
    EXPECT_FLOAT_EQ(camera.WindowHeight(), height) << c.name;
    // The zoom may differ by one part in ten thousand, whereas the window size and the position
    // must match to within float rounding.
    EXPECT_NEAR(camera.Dpm(), zoom, zoom * 1e-4) << c.name;
    EXPECT_FLOAT_EQ(camera.GetPosition().X, x) << c.name;
    EXPECT_FLOAT_EQ(camera.GetPosition().Y, y) << c.name;
    EXPECT_FALSE(control_->OffscreenExport());
  }
}

// A failed export still returns S_OK and reports the failure through the flag alone. The flag is
// therefore set to true before most calls, to show that the control itself clears it.
TEST_F(PlvExport, AFailedExportWritesNothingAndKeepsTheOldFile) {
  const std::string kept = scratch_.File("kept.bmp");
  // The stream is a temporary and closes at the end of the statement, so the old content is on
  // disk before any export runs.
  std::ofstream(kept) << "old";
  VARIANT_BOOL done = VARIANT_TRUE;
  // No page is current yet.
  EXPECT_EQ(control_->SaveAsBMP(Name(kept).Get(), 96, &done), S_OK);
  EXPECT_EQ(done, VARIANT_FALSE);
  EXPECT_EQ(control_->SaveAsEMF(Name(scratch_.File("none.emf")).Get(), &done), S_OK);
  EXPECT_EQ(done, VARIANT_FALSE);
  EXPECT_FALSE(fs::exists(scratch_.File("none.emf")));

  ShowPage();
  done = VARIANT_TRUE;
  // A zero width, a zero resolution and a folder that doesn't exist are each refused after a page
  // is shown, so the missing page can't be the cause.
  EXPECT_EQ(control_->SnapshotForOffice(Name(kept).Get(), 0, 100, 96, &done), S_OK);
  EXPECT_EQ(done, VARIANT_FALSE);
  done = VARIANT_TRUE;
  EXPECT_EQ(control_->SaveAsBMP(Name(kept).Get(), 0, &done), S_OK);
  EXPECT_EQ(done, VARIANT_FALSE);
  done = VARIANT_TRUE;
  EXPECT_EQ(control_->SaveAsEMF(Name(scratch_.File("no/such/folder/x.emf")).Get(), &done), S_OK);
  EXPECT_EQ(done, VARIANT_FALSE);
  // Checked once after all the refusals, two of which named this very file after the page was
  // shown.
  EXPECT_EQ(ks::testing::FileBytes(kept), "old");
  // A working export replaces it whole.
  done = VARIANT_FALSE;
  EXPECT_EQ(control_->SnapshotForOffice(Name(kept).Get(), 10, 10, 96, &done), S_OK);
  EXPECT_EQ(done, VARIANT_TRUE);
  EXPECT_EQ(Identify(kept, "%w %h"), "10 10");
  // No file ending in ".part" may stay in the folder after either the failed or the successful
  // exports.
  for (const auto& entry : fs::directory_iterator(scratch_.File("")))
    EXPECT_NE(entry.path().extension(), ".part") << entry.path();
}

}  // namespace
}  // namespace plover_test
