// A string drawn at a point with its format's alignments (the measurement
// markups' labels: centred, above the point) stands in a recording where
// it stands on the screen: the EMF+ record keeps the alignments and the
// fallback's text carries them as its text alignment. Without them the
// vector print and every exported metafile set the labels a text height
// lower and to the right.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/emf_reader.h"
#include "platform/gdi/emf_records.h"
#include "platform/gdiplus/bitmap.h"
#include "platform/gdiplus/brush.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/metafile.h"
#include "platform/gdiplus/text.h"
#include "testing/file_bytes.h"
#include "testing/scratch_folder.h"

namespace {

constexpr int kLabelW = 240, kLabelH = 120;

struct InkBox {
  int left = kLabelW, top = kLabelH, right = -1, bottom = -1;
};

void DrawLabel(Gdiplus::Graphics& g) {
  const Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255)), black(Gdiplus::Color(255, 0, 0, 0));
  g.FillRectangle(&white, 0.0f, 0.0f, float(kLabelW), float(kLabelH));
  const Gdiplus::FontFamily family(u"DejaVu Sans");
  const Gdiplus::Font font(&family, 20, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
  Gdiplus::StringFormat format;
  format.SetAlignment(Gdiplus::StringAlignmentCenter);
  format.SetLineAlignment(Gdiplus::StringAlignmentFar);
  const std::u16string text = u"50.00 mm";
  g.DrawString(text.c_str(), INT(text.size()), &font, Gdiplus::RectF{120, 60, 0, 0}, &format, &black);
}

InkBox Ink(Gdiplus::Bitmap& bitmap) {
  InkBox box;
  for (int y = 0; y < kLabelH; ++y)
    for (int x = 0; x < kLabelW; ++x) {
      Gdiplus::Color c;
      bitmap.GetPixel(x, y, &c);
      if (c.GetR() > 128) continue;
      box.left = std::min(box.left, x), box.right = std::max(box.right, x);
      box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
    }
  return box;
}

TEST(RecordedLabels, AStringAtAPointStandsWhereTheScreenShowsIt) {
  Gdiplus::Bitmap screen(kLabelW, kLabelH, PixelFormat32bppARGB);
  {
    Gdiplus::Graphics g(&screen);
    DrawLabel(g);
  }
  const InkBox drawn = Ink(screen);
  ASSERT_LT(drawn.bottom, 62) << "the label stands above its point";

  ks::testing::ScratchFolder dir;
  HDC reference = CreateCompatibleDC(nullptr);
  {
    Gdiplus::Metafile recording(dir.Wide("label.emf").c_str(), reference, Gdiplus::EmfTypeEmfPlusDual, nullptr,
                                Gdiplus::MetafileFrameUnitGdi, nullptr);
    Gdiplus::Graphics g(&recording);
    DrawLabel(g);
  }
  DeleteDC(reference);
  Gdiplus::Metafile picture(dir.Wide("label.emf").c_str());
  Gdiplus::Bitmap played(kLabelW, kLabelH, PixelFormat32bppARGB);
  {
    Gdiplus::Graphics g(&played);
    const Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
    g.FillRectangle(&white, 0.0f, 0.0f, float(kLabelW), float(kLabelH));
    ASSERT_EQ(g.DrawImage(&picture, Gdiplus::RectF{0, 0, float(kLabelW), float(kLabelH)}), Gdiplus::Ok);
  }
  const InkBox again = Ink(played);
  EXPECT_NEAR(again.left, drawn.left, 3);
  EXPECT_NEAR(again.right, drawn.right, 3);
  EXPECT_NEAR(again.top, drawn.top, 3);
  EXPECT_NEAR(again.bottom, drawn.bottom, 3);

  // The fallback for readers of plain EMF: centred on its baseline.
  const std::string s = ks::testing::FileBytes(dir.File("label.emf"));
  const std::vector<uint8_t> bytes(s.begin(), s.end());
  std::vector<ks::EmfRecord> records;
  std::string error;
  ASSERT_TRUE(ks::ReadEmfRecords(bytes, records, error)) << error;
  bool centred = false;
  for (const ks::EmfRecord& r : records) {
    uint32_t value = 0;
    if (r.type == ks::emf::kSetTextAlign && r.bytes.size() >= 12) std::memcpy(&value, r.bytes.data() + 8, 4);
    centred = centred || value == (ks::emf::kTextAlignBaseline | ks::emf::kTextAlignCenter);
  }
  EXPECT_TRUE(centred);
}

}  // namespace
