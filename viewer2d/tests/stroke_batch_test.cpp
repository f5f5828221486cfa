// PlvStrokeBatch: lines stroked together land on the same pixels as the
// same lines drawn one by one, overlapping or not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdiplus/graphics.h"
#include "viewer2d/src/painting/plv_stroke_batch.h"

namespace {

constexpr int kWidth = 72, kHeight = 40;

struct Line {
  size_t pen;
  float x1, y1, x2, y2;
  bool flushAfter;  // a label follows
};

// The ruler's two tick pens, opaque or not.
struct TickPens {
  explicit TickPens(uint32_t alpha)
      : light(Gdiplus::Color((alpha << 24) | 0xF0F0F0), 1.5f), dark(Gdiplus::Color((alpha << 24) | 0x555555), 1.0f) {}
  Gdiplus::Pen light, dark;
};

class PlvStrokeBatchTest : public ::testing::Test {
 protected:
  // The pixels of the lines drawn through the batch or one by one.
  std::vector<COLORREF> Draw(const std::vector<Line>& lines, const TickPens& pens, bool batched,
                             Gdiplus::SmoothingMode smoothing = Gdiplus::SmoothingModeHighSpeed) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, kWidth, kHeight);
    HGDIOBJ old = SelectObject(dc, bitmap);
    {
      Gdiplus::Graphics g(dc);
      g.Clear(Gdiplus::Color(0xFFCFCFDDu));
      g.SetSmoothingMode(smoothing);
      const Gdiplus::Pen* byIndex[2] = {&pens.light, &pens.dark};
      if (batched) {
        plover::PlvStrokeBatch batch(g, {byIndex[0], byIndex[1]});
        for (const Line& l : lines) {
          batch.Line(l.pen, l.x1, l.y1, l.x2, l.y2);
          if (l.flushAfter) batch.Flush();
        }
      } else {
        for (const Line& l : lines) g.DrawLine(byIndex[l.pen], l.x1, l.y1, l.x2, l.y2);
      }
    }
    std::vector<COLORREF> pixels;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) pixels.push_back(GetPixel(dc, x, y));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
  }
};

// Ticks as the rulers draw them: a light line beside a dark one, along the
// top edge or down the left one, from `start` every `step` pixels (a step
// under 3 makes them overlap), a label every fourth tick. Lines run past
// the bitmap's edges too.
std::vector<Line> Ticks(bool horizontal, float start, float step) {
  std::vector<Line> lines;
  const float t = 22;
  for (int i = 0; i < 30; ++i) {
    const float p = start + step * float(i), length = i % 4 == 0 ? 8.0f : (i % 2 ? 2.4f : 6.0f);
    if (horizontal) {
      lines.push_back({0, p + 1, t, p + 1, t - length, false});
      lines.push_back({1, p, t + 2, p, t - length, i % 4 == 0});
    } else {
      lines.push_back({0, t, p - 1, t - length, p - 1, false});
      lines.push_back({1, t + 2, p, t - length, p, i % 4 == 0});
    }
  }
  lines.push_back({1, -3, 20, float(kWidth) + 3, 20, false});  // across them all, then a light one over it
  lines.push_back({0, 10, -2, 10, float(kHeight) + 2, false});
  return lines;
}

TEST_F(PlvStrokeBatchTest, TicksLandOnTheSamePixelsAsLinesDrawnOneByOne) {
  const TickPens opaque(0xFF);
  for (const bool horizontal : {true, false})
    for (const float start : {-1.0f, 0.0f, 0.25f, 0.5f, 0.75f, 3.125f})
      for (const float step : {0.0f, 0.3f, 0.5f, 1.0f, 1.5f, 2.25f, 3.0f, 6.4f, 7.5f}) {
        const std::vector<Line> lines = Ticks(horizontal, start, step);
        EXPECT_EQ(Draw(lines, opaque, true), Draw(lines, opaque, false))
            << (horizontal ? "top" : "left") << " from " << start << " every " << step;
      }
}

TEST_F(PlvStrokeBatchTest, TranslucentOrSmoothedLinesAreDrawnOneByOne) {
  const std::vector<Line> lines = Ticks(true, 0.5f, 1.0f);
  const TickPens translucent(0x80), opaque(0xFF);
  EXPECT_EQ(Draw(lines, translucent, true), Draw(lines, translucent, false));
  EXPECT_EQ(Draw(lines, opaque, true, Gdiplus::SmoothingModeAntiAlias),
            Draw(lines, opaque, false, Gdiplus::SmoothingModeAntiAlias));
}

}  // namespace
