// The EMF half of a dual file draws what its EMF+ half draws, a metafile
// drawn inside it included, so that readers of plain EMF show the page; and
// its EMF+ end of file comes right before the EMF one.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/emf_player.h"
#include "platform/gdi/emf_reader.h"
#include "platform/gdiplus/graphics.h"
#include "testing/file_bytes.h"
#include "testing/outside_readers.h"
#include "testing/scratch_folder.h"

namespace {

using namespace Gdiplus;

std::vector<uint8_t> Bytes(const std::string& path) {
  const std::string s = ks::testing::FileBytes(path);
  return {s.begin(), s.end()};
}

// The file without its EMF+ records: what a reader of plain EMF sees.
std::vector<uint8_t> PlainHalf(const std::vector<uint8_t>& bytes) {
  std::vector<ks::EmfRecord> records;
  std::string error;
  EXPECT_TRUE(ks::ReadEmfRecords(bytes, records, error)) << error;
  std::vector<uint8_t> out;
  uint32_t count = 0;
  for (const ks::EmfRecord& r : records) {
    if (ks::IsEmfPlusComment(r)) continue;
    out.insert(out.end(), r.bytes.begin(), r.bytes.end());
    ++count;
  }
  auto* h = reinterpret_cast<ks::emf::Header*>(out.data());
  h->bytes = uint32_t(out.size()), h->records = count;
  return out;
}

// The blue of the pixel at (x, y) once the bytes are played onto 200 x 150.
uint32_t PixelAt(const std::vector<uint8_t>& bytes, int x, int y) {
  ks::MetafileDoc doc;
  std::string error;
  EXPECT_TRUE(ks::ReadMetafile(bytes, doc, error)) << error;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200, 150);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  ks::PlayMetafile(cr, doc, {0, 0, 200, 150});
  cairo_destroy(cr);
  cairo_surface_flush(s);
  uint32_t v = 0;
  std::memcpy(&v, cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s) + 4 * x, 4);
  cairo_surface_destroy(s);
  return v & 0xFFFFFF;
}

TEST(DualFallback, AMetafileDrawnInsideADualFileIsInItsPlainHalf) {
  ks::testing::ScratchFolder dir;
  HDC dc = CreateCompatibleDC(nullptr);
  {  // the layer: a blue square over its 40 x 40 picture, in a transform of its own
    Metafile layer(dir.Wide("layer.emf").c_str(), dc, EmfTypeEmfPlusDual, nullptr, MetafileFrameUnitGdi, nullptr);
    Graphics g(&layer);
    g.ScaleTransform(2, 2);
    const SolidBrush blue(Color(255, 0, 0, 200));
    g.FillRectangle(&blue, 0.0f, 0.0f, 20.0f, 20.0f);
  }
  Metafile layer(dir.Wide("layer.emf").c_str());
  ASSERT_EQ(layer.GetLastStatus(), Ok);
  {  // the page: white over 200 x 150, the layer over (100, 50) to (160, 90)
    Metafile page(dir.Wide("page.emf").c_str(), dc, EmfTypeEmfPlusDual, nullptr, MetafileFrameUnitGdi, nullptr);
    Graphics g(&page);
    const SolidBrush white(Color(255, 255, 255, 255));
    g.FillRectangle(&white, 0.0f, 0.0f, 200.0f, 150.0f);
    g.TranslateTransform(50, 0);
    ASSERT_EQ(g.DrawImage(&layer, Gdiplus::RectF{50, 50, 60, 40}), Ok);
  }
  DeleteDC(dc);
  const std::vector<uint8_t> page = Bytes(dir.File("page.emf")), plain = PlainHalf(page);
  for (const auto* bytes : {&page, &plain}) {
    SCOPED_TRACE(bytes == &page ? "EMF+" : "plain EMF");
    EXPECT_EQ(PixelAt(*bytes, 130, 70), 0x0000C8u);
    EXPECT_EQ(PixelAt(*bytes, 90, 70), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(*bytes, 170, 70), 0xFFFFFFu);
  }
  // The EMF+ end of file in the record before the EMF one.
  std::vector<ks::EmfRecord> records;
  std::vector<ks::EmfPlusRecord> plus;
  std::string error;
  ASSERT_TRUE(ks::ReadEmfRecords(page, records, error) && ks::ReadEmfPlusRecords(records, plus, error)) << error;
  EXPECT_EQ(plus.back().type, ks::emfplus::kEndOfFile);
  EXPECT_EQ(plus.back().emfIndex, records.size() - 2);

  if (!ks::testing::HaveTool("emf2svg-conv")) GTEST_SKIP() << "emf2svg (scripts/install-deps) is not installed";
  const ks::testing::ReaderRun svg = ks::testing::Emf2Svg(dir.File("page.emf"), dir.File("page.svg"));
  ASSERT_TRUE(svg.ok) << svg.log;
  const std::string text = ks::testing::FileBytes(svg.output);
  EXPECT_TRUE(text.find("#0000C8") != std::string::npos || text.find("#0000c8") != std::string::npos)
      << "the layer's blue in what emf2svg draws";
}

}  // namespace
