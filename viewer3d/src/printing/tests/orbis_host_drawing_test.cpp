// A host drawing the control into a printer DC at a zoom of 2: the picture
// at the control's size stretched to twice it, the notice at 20 pixels;
// and into a metafile DC, with vectors: the scene's lines projected onto
// the host's rectangle at the raster picture's scale in both axes, and no
// bitmap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "kernel/iscenegraph3.h"
#include "kernel/vantre_ids.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/emf_reader.h"
#include "platform/gdi/emf_records.h"
#include "platform/gdi/enh_metafile.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/metafile_dc.h"
#include "platform/gdi/virtual_printer.h"
#include "testing/box_model.h"
#include "testing/tool_output.h"
#include "viewer3d/gl/gl_camera.h"
#include "viewer3d/tests/orbis_fixture.h"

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
  ASSERT_TRUE(ks::testing::WriteBoxQvm(dir.File("box.qvm")));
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


// One polyline part: a bent line of three points, written as a QVM file.
bool WriteLineQvm(const std::string& path) {
  ks::ComPtr<ISceneGraph3> scene;
  if (FAILED(CoCreateInstance(CLSID_SceneGraph3, nullptr, CLSCTX_INPROC_SERVER, IID_ISceneGraph3, scene.PutVoid())))
    return false;
  int part = 0, err = 0, element = 0;
  ks::Bstr instance;
  double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  scene->CreatePartInstanceWithProperties(ks::Bstr(u"0"), instance.Out(), ks::Bstr(u"Line"), nullptr, m, VARIANT_TRUE,
                                          &err);
  scene->CreatePart(instance, &part, &err);
  scene->BeginPolyLine(part, &err);
  float points[3][3] = {{0, 0, 0}, {4, 0, 0}, {4, 2, 0}};
  for (float* p : points) scene->AddPolyLinePoint(part, p, &err);
  scene->EndPolyLine(part, &element, &err);
  err = 0;
  scene->WriteQWDM(ks::Bstr(ks::ToUtf16(path)), &err);
  return err == 1;
}

// The points of every EMR_POLYLINE of a metafile, and how many bitmap
// records it holds.
struct MetafileLines {
  std::vector<std::vector<POINT>> lines;
  int bitmaps = 0;
};

MetafileLines LinesOf(HENHMETAFILE metafile) {
  std::vector<uint8_t> bytes(GetEnhMetaFileBits(metafile, 0, nullptr));
  GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), bytes.data());
  std::vector<ks::EmfRecord> records;
  std::string error;
  MetafileLines out;
  if (!ks::ReadEmfRecords(bytes, records, error)) return out;
  for (const auto& r : records) {
    if (r.type == ks::emf::kStretchDiBits) ++out.bitmaps;
    if (r.type != ks::emf::kPolyline || r.bytes.size() < sizeof(ks::emf::PolyHead)) continue;
    ks::emf::PolyHead head;
    std::memcpy(&head, r.bytes.data(), sizeof head);
    std::vector<POINT> line(head.count);
    for (uint32_t i = 0; i < head.count && sizeof head + (i + 1) * 8 <= r.bytes.size(); ++i)
      std::memcpy(&line[i], r.bytes.data() + sizeof head + i * 8, 8);
    out.lines.push_back(line);
  }
  return out;
}

// The picture of a raster metafile's one bitmap record, read back as the
// box of the pixels that differ from the top-left corner's colour (rows
// from `noticeTop` down left out: the product's notice sits there), and
// whether a pixel within `reach` of (x, y) differs.
struct RasterInk {
  std::vector<uint32_t> pixels;  // top row first, 0xRRGGBB
  int width = 0, height = 0;
  int left = 0, top = 0, right = -1, bottom = -1;
  bool Ink(int x, int y) const { return pixels[size_t(y) * width + x] != pixels[0]; }
  bool InkNear(int x, int y, int reach) const {
    for (int v = std::max(0, y - reach); v <= std::min(height - 1, y + reach); ++v)
      for (int u = std::max(0, x - reach); u <= std::min(width - 1, x + reach); ++u)
        if (Ink(u, v)) return true;
    return false;
  }
};

RasterInk RasterOf(HENHMETAFILE metafile, int noticeTop) {
  RasterInk ink;
  std::vector<uint8_t> bytes(GetEnhMetaFileBits(metafile, 0, nullptr));
  GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), bytes.data());
  std::vector<ks::EmfRecord> records;
  std::string error;
  if (!ks::ReadEmfRecords(bytes, records, error)) return ink;
  for (const auto& r : records) {
    ks::emf::StretchDiBits head;
    BITMAPINFOHEADER bmi{};
    if (r.type != ks::emf::kStretchDiBits || !r.As(head) || head.offBmi + sizeof bmi > r.bytes.size()) continue;
    std::memcpy(&bmi, r.bytes.data() + head.offBmi, sizeof bmi);
    const int w = bmi.biWidth, h = bmi.biHeight < 0 ? -bmi.biHeight : bmi.biHeight, step = bmi.biBitCount / 8;
    const size_t stride = (size_t(w) * step + 3) / 4 * 4;
    if (w <= 0 || h <= 0 || (step != 3 && step != 4) || head.offBits + stride * h > r.bytes.size()) continue;
    ink.width = w, ink.height = h;
    ink.pixels.resize(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
      const uint8_t* row = r.bytes.data() + head.offBits + stride * size_t(bmi.biHeight < 0 ? y : h - 1 - y);
      for (int x = 0; x < w; ++x)
        ink.pixels[size_t(y) * w + x] = uint32_t(row[x * step + 2]) << 16 | row[x * step + 1] << 8 | row[x * step];
    }
    break;
  }
  ink.left = ink.width, ink.top = ink.height;
  for (int y = 0; y < std::min(ink.height, noticeTop); ++y)
    for (int x = 0; x < ink.width; ++x)
      if (ink.Ink(x, y)) {
        ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
      }
  return ink;
}

class OrbisHostVectors : public orbis_test::OrbisFixture {
 protected:
  // A control of 200 x 150 showing the line in a plane view.
  Orbis* StartWithLine() {
    prepare = PlainDisplay;
    Orbis* control = Start(u"errorevent:on", RECT{0, 0, 200, 150});
    EXPECT_TRUE(WriteLineQvm(dir.File("line.qvm")));
    LONG result = -2;
    control->SceneImportFile(ks::Bstr(ks::ToUtf16(dir.File("line.qvm")).c_str()), &result);
    EXPECT_GE(result, 0);
    control->ActiveViewport()->GetCamera()->SetViewType(GL_Camera::kStandard2D);
    return control;
  }
  // The control drawn by its host into a metafile over `bounds`.
  HENHMETAFILE DrawInto(Orbis* control, const RECTL& bounds, const std::string& file = "") {
    HDC dc = CreateEnhMetaFileW(nullptr, file.empty() ? nullptr : ks::ToUtf16(file).c_str(), nullptr, nullptr);
    EXPECT_EQ(control->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, &bounds, nullptr, nullptr, 0), S_OK);
    return CloseEnhMetaFile(dc);
  }
  ks::testing::ScratchFolder dir;
};

TEST_F(OrbisHostVectors, AVectorMetafileHoldsTheLinesProjectedOntoTheHostRectangle) {
  Orbis* control = StartWithLine();
  control->SetPrintOptions(ks::Bstr(u"mode:vector"));
  HENHMETAFILE natural = DrawInto(control, RECTL{0, 0, 200, 150}, dir.File("natural.emf"));
  HENHMETAFILE zoomed = DrawInto(control, RECTL{100, 50, 500, 350});
  const MetafileLines one = LinesOf(natural), two = LinesOf(zoomed);
  ASSERT_EQ(one.lines.size(), 1u);
  ASSERT_EQ(one.lines[0].size(), 3u);
  EXPECT_EQ(one.bitmaps, 0);
  EXPECT_EQ(two.bitmaps, 0);
  ASSERT_EQ(two.lines.size(), 1u);
  ASSERT_EQ(two.lines[0].size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const POINT p = one.lines[0][i], q = two.lines[0][i];
    EXPECT_GE(p.x, 0);
    EXPECT_LT(p.x, 200);
    EXPECT_GE(p.y, 0);
    EXPECT_LT(p.y, 150);
    EXPECT_NEAR(q.x, 100 + 2 * p.x, 2) << i;
    EXPECT_NEAR(q.y, 50 + 2 * p.y, 2) << i;
  }
  // The line runs along x, then turns up the screen (y down in the DC).
  EXPECT_GT(one.lines[0][1].x, one.lines[0][0].x + 20);
  EXPECT_LT(one.lines[0][2].y, one.lines[0][1].y - 10);

  // The raster picture of the same control is one bitmap.
  control->SetPrintOptions(ks::Bstr(u"mode:raster"));
  HENHMETAFILE raster = DrawInto(control, RECTL{0, 0, 200, 150});
  EXPECT_EQ(LinesOf(raster).bitmaps, 1);
  EXPECT_TRUE(LinesOf(raster).lines.empty());

  // Vectors and picture map the scene alike in both axes: the picture's
  // line spans what the vector line spans (4 units across, 2 up), and it
  // runs through the vector line's corners.
  const RasterInk picture = RasterOf(raster, 130);
  ASSERT_EQ(picture.width, 200);
  ASSERT_EQ(picture.height, 150);
  ASSERT_GE(picture.right, picture.left);
  const std::vector<POINT>& v = one.lines[0];
  EXPECT_NEAR(picture.right - picture.left, v[1].x - v[0].x, 3);
  EXPECT_NEAR(picture.bottom - picture.top, v[1].y - v[2].y, 3);
  for (size_t i = 0; i < 3; ++i)
    EXPECT_TRUE(picture.InkNear(v[i].x, v[i].y, 2)) << i << ": " << v[i].x << ", " << v[i].y;

  if (ks::testing::HaveTool("printemf") && ks::testing::HaveTool("emf2svg-conv")) {
    const std::string listing = ToolOutput("printemf '" + dir.File("natural.emf") + "'");
    EXPECT_NE(listing.find("*POLYLINE*"), std::string::npos) << listing;
    EXPECT_NE(listing.find("*EOF*"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("STRETCHDIBITS"), std::string::npos) << listing;
    ToolOutput("emf2svg-conv -i '" + dir.File("natural.emf") + "' -o '" + dir.File("natural.svg") + "'");
    EXPECT_NE(ToolOutput("cat '" + dir.File("natural.svg") + "'").find("<path"), std::string::npos);
  }
  for (HENHMETAFILE h : {natural, zoomed, raster}) DeleteEnhMetaFile(h);
}

}  // namespace
