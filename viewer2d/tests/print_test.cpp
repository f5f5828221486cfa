// Printing the current page: the print options object, pure black and
// white, and pages printed on the virtual printer read back by poppler's
// tools (pdfinfo, pdfimages, pdftotext, pdftoppm): the fit to Letter, the
// 3000-pixel raster, black and white on light and dark pages, centring,
// the comment slots, the print region's scale, the fit test's answers and
// the temporary metafile left behind by no print.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "platform/gdi/device_caps.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/virtual_printer.h"
#include "platform/ui/dialog.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/print_dialog.h"
#include "testing/scratch_folder.h"
#include "testing/tool_output.h"
#include "viewer2d/iks_plover_print_options.h"
#include "viewer2d/plover_ids.h"
#include "viewer2d/src/printing/plover_print_options.h"
#include "viewer2d/src/printing/plv_black_and_white.h"
#include "viewer2d/tests/plover_site.h"

namespace plover_test {
namespace {

namespace fs = std::filesystem;
using ks::testing::ToolOutput;

// The outputs start at values other than the expected defaults, so a GetOptions that left one
// untouched would fail here.
TEST(PlvPrintOptions, StartAsSpecifiedAndStoreWhatTheyAreGiven) {
  ks::ComPtr<plover::PloverPrintOptions> options = ks::MakeComObject<plover::PloverPrintOptions>();
  int type = -5, resolution = -5;
  VARIANT_BOOL bw = VARIANT_TRUE, fit = VARIANT_FALSE;
  double scale = 0;
  ASSERT_EQ(options->GetOptions(&type, &resolution, &bw, &fit, &scale), S_OK);
  EXPECT_EQ(type, 0);
  EXPECT_EQ(resolution, 1);
  EXPECT_EQ(bw, VARIANT_FALSE);
  EXPECT_EQ(fit, VARIANT_TRUE);
  EXPECT_EQ(scale, 1.0);
  // Only -1 is true.
  ASSERT_EQ(options->SetOptions(1, 300, static_cast<VARIANT_BOOL>(1), VARIANT_TRUE, 0.5), S_OK);
  options->GetOptions(&type, &resolution, &bw, &fit, &scale);
  EXPECT_EQ(type, 1);
  EXPECT_EQ(resolution, 300);
  EXPECT_EQ(bw, VARIANT_FALSE);
  EXPECT_EQ(fit, VARIANT_TRUE);
  EXPECT_EQ(scale, 0.5);
  // A null for one output is enough to be refused, even when the other four pointers are good.
  EXPECT_EQ(options->GetOptions(nullptr, &resolution, &bw, &fit, &scale), E_POINTER);

  using Getter = HRESULT (STDMETHODCALLTYPE IKSPloverPrintOptions::*)(VARIANT_BOOL*, int*, int*);
  using Setter = HRESULT (STDMETHODCALLTYPE IKSPloverPrintOptions::*)(VARIANT_BOOL, int, int);
  // Member pointers let one loop check five getter and setter pairs. The two numbers are the
  // location and justification a new object must report, and they double as the slot layout the
  // comment printing test relies on.
  const struct {
    Getter get;
    Setter set;
    int location, justification;
  } comments[] = {
      {&IKSPloverPrintOptions::GetFilenameComment, &IKSPloverPrintOptions::SetFilenameComment, 0, 0},
      {&IKSPloverPrintOptions::GetDocnameComment, &IKSPloverPrintOptions::SetDocnameComment, 0, 1},
      {&IKSPloverPrintOptions::GetDateTimeComment, &IKSPloverPrintOptions::SetDateTimeComment, 0, 2},
      {&IKSPloverPrintOptions::GetUserComment, &IKSPloverPrintOptions::SetUserComment, 1, 0},
      {&IKSPloverPrintOptions::GetScalingComment, &IKSPloverPrintOptions::SetScalingComment, 1, 2},
  };
  IKSPloverPrintOptions* face = options.Get();
  for (const auto& c : comments) {
    VARIANT_BOOL show = VARIANT_FALSE;
    int location = -9, justification = -9;
    ASSERT_EQ((face->*c.get)(&show, &location, &justification), S_OK);
    EXPECT_EQ(show, VARIANT_TRUE);
    EXPECT_EQ(location, c.location);
    EXPECT_EQ(justification, c.justification);
    // The comment setters do not normalise their flag as SetOptions does with its own: there a 1
    // reads back as false, here a 7 reads back as 7.
    ASSERT_EQ((face->*c.set)(static_cast<VARIANT_BOOL>(7), 2, 9), S_OK);  // kept as given
    (face->*c.get)(&show, &location, &justification);
    EXPECT_EQ(show, static_cast<VARIANT_BOOL>(7));
    EXPECT_EQ(location, 2);
    EXPECT_EQ(justification, 9);
    EXPECT_EQ((face->*c.get)(&show, nullptr, &justification), E_POINTER);
  }
}

TEST(PlvBlackAndWhite, LuminanceDecidesAndAlphaStays) {
  // The rows straddle the threshold of each kind of page. On a light page 249 is black and 252
  // white; on a dark page the result is inverted, so 29 becomes white and 33 black. The top byte
  // is the alpha and passes through: 0x80FF0000 becomes 0x80000000, and even a fully transparent
  // black gets its colour changed to 0x00FFFFFF.
  const struct {
    Gdiplus::ARGB in;
    bool dark;
    Gdiplus::ARGB out;
  } cases[] = {
      {0xFFFCFCFC, false, 0xFFFFFFFF},  // 252: white
      {0xFFF9F9F9, false, 0xFF000000},  // 249: black
      {0x80FF0000, false, 0x80000000},  // red, half transparent
      {0xFF1D1D1D, true, 0xFFFFFFFF},   // 29 on a dark page: white
      {0xFF212121, true, 0xFF000000},   // 33: black
      {0x00000000, true, 0x00FFFFFF},
  };
  Gdiplus::Bitmap bitmap(static_cast<INT>(std::size(cases)), 1, PixelFormat32bppARGB);
  for (bool dark : {false, true}) {
    // The conversion works in place, so the pixels are written afresh before each pass. Each pass
    // converts the whole table, but just the rows meant for that kind of page are compared.
    for (size_t i = 0; i < std::size(cases); ++i) bitmap.SetPixel(static_cast<INT>(i), 0, Gdiplus::Color(cases[i].in));
    ASSERT_TRUE(plover::PlvConvertToBlackAndWhite(bitmap, dark));
    for (size_t i = 0; i < std::size(cases); ++i) {
      if (cases[i].dark != dark) continue;
      Gdiplus::Color got;
      bitmap.GetPixel(static_cast<INT>(i), 0, &got);
      EXPECT_EQ(got.GetValue(), cases[i].out) << i;
    }
  }
}

// A P6, P5 or P4 file of pdfimages or pdftoppm, one byte a channel (a P4
// bit becomes 0 for black, 255 for white).
struct Pixmap {
  int width = 0, height = 0, channels = 0;
  std::vector<unsigned char> bytes;
  // Rows are packed without padding. In an RGB image 3000 wide, At(1, 1, 2) reads byte (1 * 3000 +
  // 1) * 3 + 2 = 9005. The coordinates must lie inside the image; there is no range check, so
  // tests that read fixed points assert the width first.
  unsigned char At(int x, int y, int c = 0) const {
    return bytes[(static_cast<size_t>(y) * width + x) * channels + c];
  }
};

// Returns an empty Pixmap when the file is missing or cut short, has another magic, or has a
// maximum value other than 255. A failed tool run therefore shows up as width 0 in the caller.
Pixmap ReadPixmap(const std::string& path) {
  Pixmap p;
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxval = 0;
  in >> magic >> p.width >> p.height;
  if (magic == "P4") {
    // One whitespace byte separates the header from the pixels. The stream operator stops before
    // it, and without this read the pixel data would start one byte early.
    in.get();
    // P4 rows are padded to whole bytes: 3000 pixels take 375 bytes, 10 pixels take 2.
    const size_t stride = (static_cast<size_t>(p.width) + 7) / 8;
    std::vector<unsigned char> bits(stride * p.height);
    in.read(reinterpret_cast<char*>(bits.data()), static_cast<std::streamsize>(bits.size()));
    if (!in) return {};
    p.channels = 1;
    // The leftmost pixel is the highest bit of its byte, so x = 9 tests mask 0x40 in the row's
    // second byte. A set bit means black.
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x)
        p.bytes.push_back(bits[y * stride + x / 8] & (0x80 >> (x % 8)) ? 0 : 255);
    return p;
  }
  in >> maxval;
  // P5 and P6 have a maximum value after the size, which P4 lacks; the separator byte to skip
  // comes after that one here.
  in.get();
  // Zero channels marks a magic this reader does not know and is refused on the next line.
  p.channels = magic == "P6" ? 3 : magic == "P5" ? 1 : 0;
  if (!in || p.channels == 0 || maxval != 255) return {};
  p.bytes.resize(static_cast<size_t>(p.width) * p.height * p.channels);
  in.read(reinterpret_cast<char*>(p.bytes.data()), static_cast<std::streamsize>(p.bytes.size()));
  return in ? p : Pixmap{};
}

constexpr char kPrintNs[] = "xmlns:ks=\"http://www.orvane.com/kestrane\"";

// Tests load a page, set the options, print to a PDF in the scratch folder and measure that PDF
// with the tools. SetUp gives them upright Letter paper at 600 dpi; a test that wants other paper
// changes the settings itself and leaves the restoring to TearDown.
class PlvPrint : public SitedPlover {
 protected:
  void SetUp() override {
    SitedPlover::SetUp();
    if (!ks::testing::HaveTool("pdfimages") || !ks::testing::HaveTool("pdftoppm"))
      GTEST_SKIP() << "poppler-utils is not installed";
    // The printer settings live outside the fixture, so they are kept here and put back in
    // TearDown; otherwise one test's paper would carry over into the next.
    settings_ = ks::ui::GetPrinterSettings();
    ks::ui::SetPrinterSettings({DMPAPER_LETTER, DMORIENT_PORTRAIT, 600});
    Site();
    control_->SetUnit(1);
  }
  void TearDown() override {
    ks::ui::SetPrinterSettings(settings_);
    SitedPlover::TearDown();
  }
  // A one-page document of width x height mm in the colour, holding a
  // cross of two lines corner to corner, loaded and shown.
  void Load(double width, double height, const char* colour = "#ffffff") {
    // to_string writes six decimals, so 279.4 becomes 279.400000 and the tiny page's 0.01 survives
    // as 0.010000.
    const std::string w = std::to_string(width), h = std::to_string(height);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before LoadDocument opens it.
    std::ofstream(dir_.File("plan.xml"))
        << "<ks:PLVDOC " << kPrintNs << "><ks:PAGE_FORMAT><ks:WIDTH>" << w << "</ks:WIDTH><ks:HEIGHT>" << h
        << "</ks:HEIGHT></ks:PAGE_FORMAT><ks:PAGE COLOR=\"" << colour << "\">"
        << "<ks:MARKUP TYPE=\"LineMarkup\" LTYPE=\"single\"><ks:PEN COLOR=\"#000000\" WIDTH=\"1\"/>"
        << "<ks:POINTS><ks:PT>0 0</ks:PT><ks:PT>" << w << " " << h << "</ks:PT></ks:POINTS></ks:MARKUP>"
        << "<ks:MARKUP TYPE=\"LineMarkup\" LTYPE=\"single\"><ks:PEN COLOR=\"#000000\" WIDTH=\"1\"/>"
        << "<ks:POINTS><ks:PT>0 " << h << "</ks:PT><ks:PT>" << w << " 0</ks:PT></ks:POINTS></ks:MARKUP>"
        << "</ks:PAGE></ks:PLVDOC>";
    // The ASSERT macros return from the function they stand in, which is why Load returns void.
    // Without a page on display the print helpers would have nothing to work on.
    VARIANT_BOOL read = VARIANT_FALSE;
    ASSERT_EQ(control_->LoadDocument(ks::Bstr(dir_.Wide("plan.xml").c_str()), VARIANT_FALSE, &read), S_OK);
    ASSERT_EQ(read, VARIANT_TRUE);
    ASSERT_EQ(control_->DisplayPageNumber(1), S_OK);
  }
  // Fetches the options anew on each call. The other helpers count on a change made through one
  // result being seen by the next call and by the print. The result is null when the control hands
  // out no object.
  ks::ComPtr<IKSPloverPrintOptions> Options() {
    ks::ComPtr<IUnknown> unknown;
    EXPECT_EQ(control_->GetPrintOptions(unknown.Put()), S_OK);
    return unknown ? unknown.As<IKSPloverPrintOptions>() : nullptr;
  }
  // Takes the texts off the sheet, so that the dark pixels DarkBox finds belong to the page's
  // cross alone. It also overwrites the default slots with 0, 0, so a test that needs those slots
  // must not call it.
  void HideComments() {
    auto o = Options();
    for (auto set : {&IKSPloverPrintOptions::SetFilenameComment, &IKSPloverPrintOptions::SetDocnameComment,
                     &IKSPloverPrintOptions::SetDateTimeComment, &IKSPloverPrintOptions::SetUserComment,
                     &IKSPloverPrintOptions::SetScalingComment})
      ((*o).*set)(VARIANT_FALSE, 0, 0);
  }
  // Print through the dialog answered with the PDF's name; `shown` counts
  // the dialogs that came up.
  bool Print(const std::string& pdf) {
    // The dialog is modal and Print does not return until it closes, so its answers are queued
    // beforehand. The file name has to be filled in before OK is clicked. The script must stay
    // alive through the call.
    ks::ui::ModalScript script;
    script.Inspect([&](HWND d) { SetDlgItemTextW(d, kPrintOutputField, ks::ToUtf16(pdf).c_str()); }).Click(IDOK);
    VARIANT_BOOL res = VARIANT_FALSE;
    EXPECT_EQ(control_->Print(VARIANT_FALSE, 600, &res), S_OK);
    // The call answers S_OK even when nothing was printed; whether a sheet came out is told by the
    // flag alone.
    return res == VARIANT_TRUE;
  }
  // Runs the fit test with `in` as the answer of the previous call and returns the new answer. The
  // dialog count tells whether the control asked for a printer or used the one it had; pass null
  // when it does not matter.
  int FitPage(float factor, int in, const std::string& pdf, int* dialogs) {
    int shown = 0;
    ks::ui::ModalScript script;
    script
        .Inspect([&](HWND d) {
          // This step runs when a dialog comes up. With none the count stays 0 and the PDF name
          // given to FitPage goes unused.
          ++shown;
          SetDlgItemTextW(d, kPrintOutputField, ks::ToUtf16(pdf).c_str());
        })
        .Click(IDOK);
    // The same variable carries the earlier answer in and the new one out.
    int result = in;
    EXPECT_EQ(control_->PrintFitPage(VARIANT_FALSE, 600, factor, &result), S_OK);
    if (dialogs) *dialogs = shown;
    return result;
  }
  std::string Text(const std::string& pdf) { return ToolOutput("pdftotext -raw '" + pdf + "' -"); }
  // The first image's pixel size as pdfimages lists it ("" for none).
  std::string ImageSize(const std::string& pdf) {
    std::smatch m;
    // The match keeps iterators into this string, so it needs a name and must outlive m. A row
    // that starts with page 1, an image number, the type image, then 3000 and 2318 gives
    // "3000x2318"; rows of another type, such as smask, are passed over.
    const std::string list = ToolOutput("pdfimages -list '" + pdf + "'");
    return std::regex_search(list, m, std::regex("\\n\\s*1\\s+\\d+\\s+image\\s+(\\d+)\\s+(\\d+)"))
               ? m[1].str() + "x" + m[2].str()
               : "";
  }
  // The sheet as a grey pixmap at 30 dpi.
  Pixmap Sheet(const std::string& pdf) {
    // With -singlefile the tool adds no page number, and -gray gives the extension .pgm, hence the
    // name read below. At 30 dpi an upright Letter sheet is 255 x 330 pixels, and 20 printer
    // pixels at 600 dpi make one.
    ToolOutput("pdftoppm -r 30 -gray -singlefile '" + pdf + "' '" + dir_.File("sheet") + "'");
    return ReadPixmap(dir_.File("sheet.pgm"));
  }
  // The box of the pixels darker than mid grey.
  static RECT DarkBox(const Pixmap& p) {
    // The box starts inside out so that the first dark pixel sets all four sides. A blank 255 x
    // 330 sheet returns {255, 330, -1, -1}. Right and bottom are the last dark pixels themselves,
    // not one past them as is usual for a RECT.
    RECT box{p.width, p.height, -1, -1};
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x)
        if (p.At(x, y) < 128) {
          box.left = std::min<LONG>(box.left, x), box.right = std::max<LONG>(box.right, x);
          box.top = std::min<LONG>(box.top, y), box.bottom = std::max<LONG>(box.bottom, y);
        }
    return box;
  }
  // Replaces all five values at once, so a test has to restate those it wants to keep. The comment
  // slots are set by their own calls.
  void SetOptions(int type, int resolution, bool bw, bool fit, double scale) {
    Options()->SetOptions(type, resolution, ks::ToVariantBool(bw), ks::ToVariantBool(fit), scale);
  }
  // After a fitted print this reads the scale the print worked out and stored in the options.
  double Scale() {
    // The other values are not used, but GetOptions refuses a null pointer, so each output needs a
    // real variable.
    int type, resolution;
    VARIANT_BOOL bw, fit;
    double scale = 0;
    Options()->GetOptions(&type, &resolution, &bw, &fit, &scale);
    return scale;
  }

  ks::testing::ScratchFolder dir_;
  ks::ui::PrinterSettings settings_;
};

TEST_F(PlvPrint, ALetterPageFitsUprightLetterPaperAsVectorsCentred) {
  Load(279.4, 215.9);
  HideComments();
  const std::string pdf = dir_.File("fit.pdf");
  ASSERT_TRUE(Print(pdf));
  // The page is 11 x 8.5 inches, 6600 x 5100 pixels at 600 dpi. Upright Letter is 5100 wide, less
  // 150 for the quarter inch margin on each side: 4800. The width is the tighter side, since the
  // height becomes 3709 of the 6300 available.
  EXPECT_NEAR(Scale(), 4800.0 / 6600.0, 1e-9);
  const std::string info = ToolOutput("pdfinfo '" + pdf + "'");
  EXPECT_TRUE(std::regex_search(info, std::regex("Title:\\s+Kestrane Print\\n"))) << info;
  EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+1\\n"))) << info;
  EXPECT_TRUE(std::regex_search(info, std::regex("Page size:\\s+612 x 792 pts"))) << info;
  EXPECT_EQ(ImageSize(pdf), "") << "a page of markups prints as vectors";
  // 4800 x 3709 device pixels in the middle of 5100 x 6600: at 30 dpi the
  // page spans x 7.5 to 247.5 and y 72.25 to 257.7.
  const Pixmap sheet = Sheet(pdf);
  ASSERT_EQ(sheet.width, 255);
  ASSERT_EQ(sheet.height, 330);
  const RECT box = DarkBox(sheet);
  EXPECT_NEAR(box.left, 7, 2);
  EXPECT_NEAR(box.right, 247, 2);
  EXPECT_NEAR(box.top, 72, 2);
  EXPECT_NEAR(box.bottom, 257, 2);
  EXPECT_EQ(sheet.At(3, 165), 255) << "the margin stays white";

  // A preview's device pixels start at the sheet's corner: on a printer
  // the page then lands a quarter inch (7.5 pixels at 30 dpi) further, for
  // that one print only.
  for (bool preview : {true, false}) {
    // The preview pass has to come first. The second pass does not make this call, so its
    // unshifted page shows that the first print used the mark up.
    if (preview) {
      ASSERT_EQ(control_->UsingPrintPreviewForPrintJob(), S_OK);
    }
    const ks::gdi::VirtualPage letter{215.9, 279.4, 600, 0.25};
    HDC printer = ks::gdi::CreateVirtualPrinterDC(dir_.Wide("preview.pdf").c_str(), &letter);
    DOCINFOW doc{sizeof(DOCINFOW), u"Kestrane Print", nullptr, nullptr, 0};
    // PrintToDevice draws on a page that is already open. Starting and ending the document and the
    // page, and deleting the device context, stay with the caller.
    ASSERT_GT(StartDocW(printer, &doc), 0);
    ASSERT_GT(StartPage(printer), 0);
    VARIANT_BOOL res = VARIANT_FALSE;
    EXPECT_EQ(control_->PrintToDevice(reinterpret_cast<LONG_PTR>(printer), &res), S_OK);
    EXPECT_EQ(res, VARIANT_TRUE);
    EndPage(printer);
    // The document is ended before Sheet runs, so that the tool reads a finished PDF.
    EndDoc(printer);
    DeleteDC(printer);
    const RECT shifted = DarkBox(Sheet(dir_.File("preview.pdf")));
    EXPECT_NEAR(shifted.left, preview ? 15 : 7, 2) << preview;
    // The unshifted top of 72.25 plus 7.5 gives 79.75.
    EXPECT_NEAR(shifted.top, preview ? 80 : 72, 2) << preview;
  }
}

TEST_F(PlvPrint, ARasterStopsAt3000PixelsAndBlackAndWhiteFollowsThePage) {
  ks::ui::SetPrinterSettings({DMPAPER_LETTER, DMORIENT_LANDSCAPE, 600});
  HideComments();
  // 11 inches at 600 dpi would be 6600 pixels, so the longer side is held at 3000 and the shorter
  // follows: 3000 * 215.9 / 279.4 = 2318. With black and white on, #c0c0c0 must give a white page
  // although a grey of 249 already turns black in the conversion test, so that white cannot come
  // from the pixel threshold. On #202020 the page goes black and the black cross turns white.
  const struct {
    const char* colour;
    bool bw;
    int centre;  // the image's middle pixel
  } cases[] = {{"#c0c0c0", false, 0xC0}, {"#c0c0c0", true, 255}, {"#202020", true, 0}};
  for (const auto& c : cases) {
    Load(279.4, 215.9, c.colour);
    SetOptions(1, 600, c.bw, false, 1.0);
    const std::string pdf = dir_.File("raster.pdf");
    ASSERT_TRUE(Print(pdf)) << c.colour;
    EXPECT_EQ(ImageSize(pdf), "3000x2318");
    // pdfimages numbers its files from 000 in each run. Emptying the folder keeps a picture of the
    // previous case from being read as this one's.
    fs::remove_all(dir_.File("images"));
    fs::create_directories(dir_.File("images"));
    ToolOutput("pdfimages '" + pdf + "' '" + dir_.File("images/i") + "'");
    // A pure black-and-white picture comes out as a bitmap of one bit.
    const Pixmap image = ReadPixmap(dir_.File(c.bw ? "images/i-000.pbm" : "images/i-000.ppm"));
    // An unreadable picture comes back with width 0 and no bytes, so the test must stop before At
    // is called.
    ASSERT_EQ(image.width, 3000) << c.colour;
    int grey = 0;
    for (unsigned char v : image.bytes) grey += v != 0 && v != 255;
    if (c.bw) {
      EXPECT_EQ(grey, 0) << c.colour;
    }
    // At row 1000 the diagonals pass near columns 1294 and 1706, so column 1500 shows the bare
    // page. Row 1159 below is half of 2318, where the two lines cross.
    EXPECT_NEAR(image.At(1500, 1000), c.centre, 2) << c.colour;
    EXPECT_NEAR(image.At(1500, 1159), c.bw && c.centre == 0 ? 255 : 0, 2) << "the cross " << c.colour;
  }
}

// The raster a print promises is the picture the sheet holds, pixel for
// pixel, whatever the paper and the scale: nothing padded around it.
class RasterPrintResolution : public PlvPrint {};

TEST_F(RasterPrintResolution, TheSheetHoldsTheRasterWhole) {
  HideComments();
  // A4 is 297 mm long, 7016 pixels at 600 dpi, so it is held at 3000 and the width becomes 3000 *
  // 210 / 297 = 2121. At 150 dpi the limit is not reached: 1753.9 x 1240.2 pixels, cut down to
  // 1753 x 1240. Fitting the page to the paper must not change the raster's size.
  const struct {
    const char* what;
    short paper, orientation;
    double width, height;  // of the page, mm
    int resolution;
    bool fit;
    const char* size;
  } cases[] = {
      {"A4 upright", DMPAPER_A4, DMORIENT_PORTRAIT, 210, 297, 600, false, "2121x3000"},
      {"A4 upright, fitted", DMPAPER_A4, DMORIENT_PORTRAIT, 210, 297, 600, true, "2121x3000"},
      {"A4 across at 150 dpi", DMPAPER_A4, DMORIENT_LANDSCAPE, 297, 210, 150, false, "1753x1240"},
      {"Letter across", DMPAPER_LETTER, DMORIENT_LANDSCAPE, 279.4, 215.9, 600, false, "3000x2318"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ks::ui::SetPrinterSettings({c.paper, c.orientation, 600});
    Load(c.width, c.height);
    SetOptions(1, c.resolution, false, c.fit, 1.0);
    const std::string pdf = dir_.File("raster.pdf");
    ASSERT_TRUE(Print(pdf));
    EXPECT_EQ(ImageSize(pdf), c.size);
  }
}

TEST_F(RasterPrintResolution, ARegionHoldsOnlyTheRasterPixelsItShows) {
  ks::ui::SetPrinterSettings({DMPAPER_A4, DMORIENT_PORTRAIT, 600});
  HideComments();
  Load(210, 297);
  SetOptions(1, 600, false, false, 1.0);
  // The upper right quarter of the page's raster of 2121 x 3000 pixels
  // (10.1 a millimetre): x from 1060.5 to 2121, so the columns 1060 to
  // 2120, and y from 0 to 1500. One of the page's diagonals is the
  // quarter's, the other meets it at a corner.
  control_->SetPrintRegion({105, 0, 210, 148.5});
  ASSERT_EQ(control_->UsePrintRegion(VARIANT_TRUE), S_OK);
  const std::string pdf = dir_.File("region.pdf");
  ASSERT_TRUE(Print(pdf));
  EXPECT_EQ(ImageSize(pdf), "1061x1500");
  fs::create_directories(dir_.File("images"));
  ToolOutput("pdfimages '" + pdf + "' '" + dir_.File("images/i") + "'");
  const Pixmap image = ReadPixmap(dir_.File("images/i-000.ppm"));
  ASSERT_EQ(image.width, 1061);
  EXPECT_LT(image.At(530, 750), 128) << "the diagonal through the middle";
  // The diagonal runs from the lower left to the upper right. At row 100 it is near column 990 and
  // at row 1400 near column 71, so this point and the next lie well clear of it on either side.
  EXPECT_EQ(image.At(100, 100), 255);
  EXPECT_EQ(image.At(960, 1400), 255);
}

TEST_F(PlvPrint, CommentsFillTheirSlotsJoinedAndLocationTwoIsNowhere) {
  Load(279.4, 215.9);
  control_->SetPrintCommentData(ks::Bstr(u"plan.xml"), ks::Bstr(u"Ground floor"));
  SetOptions(0, 1, false, false, 0.5);
  const std::string pdf = dir_.File("comments.pdf");
  ASSERT_TRUE(Print(pdf));
  std::string text = Text(pdf);
  // A dot in the pattern does not match a line break, so the three texts must come out on one line
  // and in this order, as their default justifications 0, 1 and 2 ask.
  EXPECT_TRUE(std::regex_search(text, std::regex("File: plan.xml.*Document: Ground floor.*Printed on: \\S"))) << text;
  // Below full size the scale is written as its reciprocal, 1 / 0.5 = 2.00, on the right; at 2.0
  // the number stands on the left, as checked further down.
  EXPECT_TRUE(std::regex_search(text, std::regex("Printed by: .*Scaling: 1 : 2.00"))) << text;

  auto o = Options();
  o->SetUserComment(VARIANT_TRUE, 0, 0);    // joins the file's slot
  // The comment is still switched on, so its absence from the text comes from the location and not
  // from the flag.
  o->SetDocnameComment(VARIANT_TRUE, 2, 1);  // nowhere
  SetOptions(0, 1, false, false, 2.0);
  ASSERT_TRUE(Print(pdf));
  text = Text(pdf);
  EXPECT_TRUE(std::regex_search(text, std::regex("File: plan.xml, Printed by: "))) << text;
  EXPECT_EQ(text.find("Document:"), std::string::npos) << text;
  EXPECT_NE(text.find("Scaling: 2.00 : 1"), std::string::npos) << text;
}

TEST_F(PlvPrint, TheLeftHalfRegionDoublesTheScale) {
  Load(200, 100);
  // The region is 100 of the page's 200 mm wide, so a scale of 0.5 is expected to print as 0.5 * 2
  // = 1.00. The comments stay visible because the scaling text is what the test reads.
  SetOptions(0, 1, false, false, 0.5);
  control_->SetPrintRegion({0, 0, 100, 100});
  ASSERT_EQ(control_->UsePrintRegion(VARIANT_TRUE), S_OK);
  const std::string pdf = dir_.File("region.pdf");
  ASSERT_TRUE(Print(pdf));
  EXPECT_NE(Text(pdf).find("Scaling: 1.00 : 1"), std::string::npos) << Text(pdf);
  // Type 0 prints a whole page of markups as vectors, as the first printing test shows; with a
  // region the same type must give an image.
  EXPECT_NE(ImageSize(pdf), "") << "a region prints as a raster";
}

TEST_F(PlvPrint, TheFitTestAnswersAndKeepsThePrinterForTheRetry) {
  ks::ui::SetPrinterSettings({DMPAPER_A4, DMORIENT_PORTRAIT, 600});
  Load(279.4, 215.9);
  const std::string pdf = dir_.File("fit.pdf");
  int dialogs = 0;
  // The page is 279.4 mm wide and the upright A4 sheet 210, so at factor 1 nothing is printed. The
  // answer is handed back in the next call.
  EXPECT_EQ(FitPage(1, 0, pdf, &dialogs), 1002);
  EXPECT_EQ(dialogs, 1);
  EXPECT_FALSE(fs::exists(pdf));
  // No dialog came up to receive a file name, yet the file appears: the printer kept from the
  // first call still has the name typed there.
  EXPECT_EQ(FitPage(0, 1002, pdf, &dialogs), 0);
  EXPECT_EQ(dialogs, 0) << "the printer chosen before";
  EXPECT_TRUE(fs::exists(pdf));
  // Removed so that the later check for the file speaks of the later calls.
  fs::remove(pdf);
  EXPECT_EQ(FitPage(-1, 0, pdf, &dialogs), 1001);
  EXPECT_EQ(dialogs, 1) << "a printed page needs the dialog again";
  EXPECT_EQ(FitPage(5, 1001, pdf, &dialogs), 1001) << "five times the page is larger than the paper";
  EXPECT_EQ(dialogs, 0);
  EXPECT_FALSE(fs::exists(pdf));
  {
    // The block ends this script before FitPage sets up its own.
    ks::ui::ModalScript script;
    script.Click(IDCANCEL);
    int result = 0;
    EXPECT_EQ(control_->PrintFitPage(VARIANT_FALSE, 600, 0.5f, &result), S_OK);
    EXPECT_EQ(result, -1);
  }
  // At half size the page is 139.7 x 107.95 mm and fits the sheet.
  EXPECT_EQ(FitPage(0.5f, -1, pdf, &dialogs), 0);
  EXPECT_EQ(dialogs, 1) << "a cancelled dialog is shown again";
  EXPECT_EQ(control_->PrintFitPage(VARIANT_FALSE, 600, 0, nullptr), E_INVALIDARG);
}

TEST_F(PlvPrint, NothingPrintsForATinyPageABadScaleOrASheetWithoutPrintableArea) {
  // At 600 dpi 0.01 mm is about 0.24 of a pixel.
  Load(0.01, 0.01);
  const std::string pdf = dir_.File("tiny.pdf");
  EXPECT_FALSE(Print(pdf));
  EXPECT_FALSE(fs::exists(pdf)) << "no empty sheet either";
  EXPECT_EQ(FitPage(0, 0, pdf, nullptr), 1001);
  Load(100, 100);
  // Scales the options cannot mean print nothing either.
  for (double scale : {std::nan(""), 1e12, -2.0}) {
    // Fitting is switched off so that the given scale is the one that counts.
    SetOptions(0, 1, false, false, scale);
    EXPECT_FALSE(Print(pdf)) << scale;
    EXPECT_FALSE(fs::exists(pdf)) << scale;
  }
  EXPECT_EQ(FitPage(std::nanf(""), 0, pdf, nullptr), 1001);
  HDC screen = CreateCompatibleDC(nullptr);
  // Starts true, so the call has to write the false itself. The device is a memory context and not
  // a printer's.
  VARIANT_BOOL res = VARIANT_TRUE;
  EXPECT_EQ(control_->PrintToDevice(reinterpret_cast<LONG_PTR>(screen), &res), S_OK);
  EXPECT_EQ(res, VARIANT_FALSE);
  DeleteDC(screen);
}

TEST_F(PlvPrint, TheTemporaryMetafileIsGoneAfterEveryPrint) {
  Load(200, 100);
  // Points the control's working folder at the scratch folder, where leftovers can see a temporary
  // file that stayed behind.
  ASSERT_EQ(control_->put_WorkingFolder(ks::Bstr(dir_.Wide("").c_str())), S_OK);
  auto leftovers = [&] {
    int n = 0;
    // Searching backwards from position 0 makes this a test for the prefix ksp, and the comparison
    // adds 1 for a match. The document and the PDFs in the same folder do not begin that way.
    for (const auto& entry : fs::directory_iterator(dir_.File("")))
      n += entry.path().filename().string().rfind("ksp", 0) == 0;
    return n;
  };
  ASSERT_TRUE(Print(dir_.File("vector.pdf")));
  EXPECT_EQ(leftovers(), 0);
  // The second print goes through the raster, black and white and fitted, so the cleanup is
  // checked on both kinds of output.
  SetOptions(1, 100, true, true, 1.0);
  ASSERT_TRUE(Print(dir_.File("raster.pdf")));
  EXPECT_EQ(leftovers(), 0);
}

TEST_F(PlvPrint, SelectPrintRegionEntersTheBandModeOnce) {
  Load(200, 100);
  // Starts from another mode, so reaching mode 3 is a real change. The second call below must
  // leave it there and not switch it back.
  ASSERT_EQ(control_->put_SelectionMode(2), S_OK);
  ASSERT_EQ(control_->SelectPrintRegion(), S_OK);
  LONG mode = -1;
  control_->get_SelectionMode(&mode);
  EXPECT_EQ(mode, 3);
  ASSERT_EQ(control_->SelectPrintRegion(), S_OK);
  control_->get_SelectionMode(&mode);
  EXPECT_EQ(mode, 3);
  const plover::PlvPrintRegion region = control_->PrintRegion();
  // The page is 200 mm wide, so an x1 of 100 also shows that entering the mode does not stretch
  // the region to the page.
  EXPECT_EQ(region.x1, 100.0f) << "the region is the band's to change";
  EXPECT_EQ(region.y1, 100.0f);
}

TEST_F(PlvPrint, SetPrintBWWritesTheOptionsAndPrintingLeavesTheSelectionMode) {
  Load(200, 100);
  ASSERT_EQ(control_->SetPrintBW(VARIANT_TRUE), S_OK);
  int type, resolution;
  // Both flags start false, so the true values below must come from the options object.
  VARIANT_BOOL bw = VARIANT_FALSE, fit = VARIANT_FALSE;
  double scale = 0;
  Options()->GetOptions(&type, &resolution, &bw, &fit, &scale);
  EXPECT_EQ(bw, VARIANT_TRUE);
  EXPECT_EQ(fit, VARIANT_TRUE) << "the other fields written back";
  // A mode is chosen before printing so that a print that reset it would be noticed.
  ASSERT_EQ(control_->put_SelectionMode(2), S_OK);
  ASSERT_TRUE(Print(dir_.File("mode.pdf")));
  LONG mode = -1;
  control_->get_SelectionMode(&mode);
  EXPECT_EQ(mode, 2);
}

}  // namespace
}  // namespace plover_test
