// Metafile playback: the drawing's pixels from EMF, WMF and EMF+ dual
// files, the dual file's fallback rule, skipped records, recolouring, and
// agreement with outside renderers (emf2svg-conv, then rsvg-convert).
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/base/wstr.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/enh_metafile.h"
#include "platform/gdi/surface_dc.h"
#include "platform/gdi/wmf_reader.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/image.h"
#include "platform/gdiplus/image_attributes.h"
#include "testing/fuzz_findings.h"
#include "testing/metafile_fixtures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using ks::testing::Bytes;
using ks::testing::EmfBuilder;

struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // ARGB, opaque on white
  uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x] & 0xFFFFFF; }
};

Picture FromSurface(cairo_surface_t* s) {
  cairo_surface_flush(s);
  Picture p;
  p.width = cairo_image_surface_get_width(s), p.height = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      uint32_t v;
      std::memcpy(&v, cairo_image_surface_get_data(s) + size_t(y) * stride + 4 * x, 4);
      p.pixels.push_back(v);
    }
  return p;
}

BOOL PlayOne(Gdiplus::EmfPlusRecordType type, UINT flags, UINT size, const BYTE* data, void* metafile) {
  static_cast<const Gdiplus::Metafile*>(metafile)->PlayRecord(type, flags, size, data);
  return TRUE;
}

// Enumerated onto white as the 2D control does on screen.
Picture Play(const Gdiplus::Metafile& m, int w, int h, const Gdiplus::ImageAttributes* attributes = nullptr) {
  cairo_surface_t* s = ks::gdi::CreateWindowSurface(w, h);
  HDC dc = ks::gdi::CreateSurfaceDC(s);
  {
    Gdiplus::Graphics g(dc);
    EXPECT_EQ(g.EnumerateMetafile(&m, Gdiplus::RectF{0, 0, float(w), float(h)}, PlayOne, (void*)&m, attributes),
              Gdiplus::Ok);
  }
  DeleteDC(dc);
  Picture p = FromSurface(s);
  ks::gdi::ReleaseSurface(s);
  return p;
}

Picture Play(const std::vector<uint8_t>& bytes, int w = 200, int h = 150) {
  Gdiplus::Metafile m(bytes.data(), bytes.size());
  EXPECT_EQ(m.GetLastStatus(), Gdiplus::Ok);
  return Play(m, w, h);
}

bool Ink(uint32_t rgb) {
  return ((rgb >> 16) & 0xFF) < 200 || ((rgb >> 8) & 0xFF) < 200 || (rgb & 0xFF) < 200;
}

// The share of a's ink pixels with ink in b within `reach` pixels.
double InkFound(const Picture& a, const Picture& b, int reach = 2) {
  size_t ink = 0, found = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      if (!Ink(a.At(x, y))) continue;
      ++ink;
      bool near = false;
      for (int dy = -reach; dy <= reach && !near; ++dy)
        for (int dx = -reach; dx <= reach && !near; ++dx) {
          const int u = x + dx, v = y + dy;
          near = u >= 0 && v >= 0 && u < b.width && v < b.height && Ink(b.At(u, v));
        }
      found += near;
    }
  return ink ? double(found) / ink : 1.0;
}

size_t InkCount(const Picture& p) {
  size_t n = 0;
  for (uint32_t v : p.pixels) n += Ink(v & 0xFFFFFF);
  return n;
}

bool Near(uint32_t rgb, uint32_t want) {
  for (int s : {0, 8, 16})
    if (std::abs(int((rgb >> s) & 0xFF) - int((want >> s) & 0xFF)) > 40) return false;
  return true;
}

// Text in red on a transparent background, in a font `height` logical
// units high (negative: the em), with its reference point at (x, y).
void RedText(EmfBuilder& b, int32_t height, int32_t x, int32_t y, std::u16string_view text, bool opaque = false) {
  b.Record(ks::emf::kSetTextColor, Bytes().Put(ks::testing::kRed));
  b.Record(ks::emf::kSetBkMode, Bytes().Put(opaque ? uint32_t{2} : ks::emf::kBkTransparent));  // 2: OPAQUE
  ks::emf::ExtCreateFont font;
  font.index = 2, font.height = height;
  Bytes fb;
  fb.data.assign(reinterpret_cast<const uint8_t*>(&font) + 8, reinterpret_cast<const uint8_t*>(&font) + sizeof font);
  b.Record(ks::emf::kExtCreateFontIndirectW, fb);
  b.Record(ks::emf::kSelectObject, Bytes().Put(2u));
  ks::emf::ExtTextOutW t;
  t.reference = {x, y}, t.chars = static_cast<uint32_t>(text.size()), t.offString = sizeof t;
  Bytes tb;
  tb.data.assign(reinterpret_cast<const uint8_t*>(&t) + 8, reinterpret_cast<const uint8_t*>(&t) + sizeof t);
  for (char16_t c : text) tb.Put(c);
  b.Record(ks::emf::kExtTextOutW, tb);
}

struct Fixture {
  const char* name;
  std::vector<uint8_t> (*make)();
};
const Fixture kDrawings[] = {
    {"emf", ks::testing::GdiDrawingEmf},
    {"wmf", ks::testing::GdiDrawingWmf},
    {"dual", [] { return ks::testing::DualDrawingEmf(); }},
};

TEST(EmfPlay, EachFormOfTheDrawingPutsItsColoursInPlace) {
  struct Probe {
    int x, y;
    uint32_t rgb;
  };
  const Probe probes[] = {
      {60, 50, 0x0000FF},    // the rectangle's blue inside
      {20, 50, 0xFF0000},    // its red edge
      {60, 112, 0x008000},   // the green triangle
      {145, 55, 0xFFFFFF},   // the circle's white middle
      {150, 130, 0xFFFFFF},  // below the line
      {100, 120, 0x000000},  // on the thick line
  };
  for (const auto& f : kDrawings) {
    const Picture p = Play(f.make());
    for (const auto& q : probes)
      EXPECT_TRUE(Near(p.At(q.x, q.y), q.rgb)) << f.name << " at " << q.x << "," << q.y << ": " << std::hex
                                                << p.At(q.x, q.y);
    // The circle's thin ring has ink at its top.
    bool ring = false;
    for (int y = 18; y <= 22; ++y) ring = ring || Ink(p.At(145, y));
    EXPECT_TRUE(ring) << f.name;
  }
}

TEST(EmfPlay, ADualFilesFallbackIsPassedOverAndCountedUnlessAfterGetDc) {
  const auto bytes = ks::testing::DualDrawingEmf(true);
  Gdiplus::Metafile dual(bytes.data(), bytes.size());
  const Picture p = Play(dual, 200, 150);
  EXPECT_FALSE(Ink(p.At(60, 95))) << "the fallback rectangle, 40 pixels lower, was played";
  const ks::MetafileCounts c = dual.GetPlayCounts();
  EXPECT_EQ(c.played, 13u);    // EMF header and end, 11 EMF+ records
  EXPECT_EQ(c.fallback, 18u);  // the transform and the 17 GDI records
  EXPECT_EQ(c.skipped, 0u);

  // After an EMF+ GetDC record the GDI records are the drawing.
  EmfBuilder b(100, 100);
  b.Plus(ks::emfplus::kHeader, ks::emfplus::kFlagDual, Bytes().Put(ks::emfplus::kVersion).Put(1u).Put(96u).Put(96u));
  b.Record(ks::emf::kCreateBrushIndirect, Bytes().Put(1u).Put(0u).Put(ks::testing::kBlue).Put(0u));
  b.Record(ks::emf::kSelectObject, Bytes().Put(1u));
  b.Plus(ks::kEmfPlusGetDc, 0, Bytes());
  b.Record(ks::emf::kRectangle, Bytes().I32({10, 10, 90, 90}));
  b.Plus(ks::emfplus::kEndOfFile, 0, Bytes());
  const auto getDc = b.Finish();
  Gdiplus::Metafile handed(getDc.data(), getDc.size());
  const Picture q = Play(handed, 100, 100);
  EXPECT_TRUE(Near(q.At(50, 50), 0xFFFFFF)) << "the brush was fallback, so the rectangle has the white brush";
  EXPECT_TRUE(Ink(q.At(10, 50))) << "the rectangle after GetDC was played";
  EXPECT_EQ(handed.GetPlayCounts().fallback, 2u);
}

void PutPolyline(EmfBuilder& b, std::initializer_list<int32_t> xy) {
  b.Record(ks::emf::kPolyline, Bytes().I32({0, 0, 0, 0}).Put(uint32_t(xy.size() / 2)).I32(xy));
}

// A pen one device pixel wide draws as GDI draws it, without antialiasing:
// each point on its nearest pixel, one pixel per step of the longer axis,
// each segment from its first pixel up to but not including its last, in a
// clip of whole pixels. A thicker pen keeps the antialiased stroker.
TEST(EmfPlay, ThinGdiPensLightWholePixelsAsGdiDoes) {
  using Pixels = std::vector<std::pair<int, int>>;  // (x, y), row after row
  struct Case {
    const char* name;
    std::function<void(EmfBuilder&)> records;
    Pixels lit;
  };
  const Case cases[] = {
      {"level", [](EmfBuilder& b) { PutPolyline(b, {2, 3, 8, 3}); }, {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}}},
      {"corner", [](EmfBuilder& b) { PutPolyline(b, {1, 1, 1, 4, 4, 4}); },
       {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 4}, {3, 4}}},
      {"slope", [](EmfBuilder& b) { PutPolyline(b, {0, 0, 6, 3}); }, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}}},
      {"clipped",
       [](EmfBuilder& b) {
         b.Record(ks::emf::kIntersectClipRect, Bytes().I32({0, 0, 5, 12}));
         PutPolyline(b, {2, 6, 9, 6});
       },
       {{2, 6}, {3, 6}, {4, 6}}},
      {"line to",
       [](EmfBuilder& b) {
         b.Record(ks::emf::kMoveToEx, Bytes().I32({10, 2}));
         b.Record(ks::emf::kLineTo, Bytes().I32({10, 6}));
       },
       {{10, 2}, {10, 3}, {10, 4}, {10, 5}}},
  };
  for (const auto& c : cases) {
    EmfBuilder b(20, 12);
    b.Record(ks::emf::kCreatePen, Bytes().Put(1u).Put(0u).I32({0, 0}).Put(ks::testing::kBlack));
    b.Record(ks::emf::kSelectObject, Bytes().Put(1u));
    c.records(b);
    const Picture p = Play(b.Finish(), 20, 12);
    Pixels lit;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x)
        if (p.At(x, y) != 0xFFFFFF) {
          lit.push_back({x, y});
          EXPECT_EQ(p.At(x, y), 0u) << c.name << " at " << x << "," << y << ": whole black pixels only";
        }
    Pixels want = c.lit;
    std::sort(want.begin(), want.end(), [](auto u, auto v) { return std::tie(u.second, u.first) < std::tie(v.second, v.first); });
    EXPECT_EQ(lit, want) << c.name;
  }
  // Three pixels wide: cairo's edges, partly covered pixels beside the line.
  EmfBuilder b(20, 12);
  b.Record(ks::emf::kCreatePen, Bytes().Put(1u).Put(0u).I32({3, 0}).Put(ks::testing::kBlack));
  b.Record(ks::emf::kSelectObject, Bytes().Put(1u));
  PutPolyline(b, {2, 6, 18, 6});
  const Picture thick = Play(b.Finish(), 20, 12);
  EXPECT_EQ(thick.At(10, 6), 0u);
  EXPECT_NE(thick.At(10, 4), 0u);
  EXPECT_NE(thick.At(10, 4), 0xFFFFFFu);
}

// A pen scaled to 10^15 pixels, as a damaged file can make it: drawn at
// a width past any surface, so the picture is covered, not left blank, and
// its round joins take a few thousand vertices instead of gigabytes.
TEST(EmfPlay, APenWiderThanAnySurfaceCoversThePicture) {
  EmfBuilder b(20, 12);
  b.Record(ks::emf::kSetMapMode, Bytes().Put(ks::emf::kMapAnisotropic));
  b.Record(ks::emf::kSetWindowExtEx, Bytes().I32({1, 1}));
  b.Record(ks::emf::kSetViewportExtEx, Bytes().I32({1000000, 1000000}));
  b.Record(ks::emf::kCreatePen, Bytes().Put(1u).Put(0u).I32({2000000000, 0}).Put(ks::testing::kBlack));
  b.Record(ks::emf::kSelectObject, Bytes().Put(1u));
  b.Record(ks::emf::kSelectObject, Bytes().Put(ks::emf::kStockNullBrush));
  b.Record(ks::emf::kRectangle, Bytes().I32({0, 0, 1, 1}));
  const Picture p = Play(b.Finish(), 20, 12);
  EXPECT_EQ(std::count_if(p.pixels.begin(), p.pixels.end(), [](uint32_t v) { return (v & 0xFFFFFF) == 0; }),
            long(p.pixels.size()))
      << "every pixel black";
}

// Shapes reaching a billion pixels off the surface, as a deep zoom of a
// drawing or a damaged file's scale puts them: past cairo's fixed point,
// where their points wrapped around (and curves took seconds to flatten),
// and past the span within which cairo draws a slanted edge right. They are
// drawn where they cross the surface, as on an unbounded one.
TEST(EmfPlay, ShapesBeyondTheDevicesReachAreDrawnWhereTheyCrossIt) {
  using namespace ks::emfplus;
  constexpr int32_t kFar = 1000000000;
  constexpr float kFarF = 1e9f;
  const auto plusPen = [](EmfBuilder& b) {
    b.Plus(kHeader, 0, Bytes().Put(kVersion).Put(kHeaderVideoDisplay).Put(96u).Put(96u));
    b.Plus(kObject, uint16_t(kObjectPen << 8), ks::testing::PlusPen(2, 0xFF000000));
  };
  const auto blackBrush = [](EmfBuilder& b) { b.Record(ks::emf::kSelectObject, Bytes().Put(0x80000004u)); };
  struct Point {
    int x, y;
  };
  const struct {
    const char* name;
    std::function<void(EmfBuilder&)> shape;
    std::vector<Point> ink, blank;  // ink on or next to the pixel, or none there
  } cases[] = {
      {"EMF diagonal polyline",
       [](EmfBuilder& b) {
         b.Record(ks::emf::kPolyline, Bytes().I32({0, 0, 100, 100}).Put(2u).I32({-kFar, -kFar, kFar, kFar}));
       },
       {{30, 30}, {70, 70}},
       {{30, 70}, {70, 30}}},
      {"EMF line to", [](EmfBuilder& b) {
         b.Record(ks::emf::kMoveToEx, Bytes().I32({-kFar, 50}));
         b.Record(ks::emf::kLineTo, Bytes().I32({kFar, 50}));
       },
       {{10, 50}, {90, 50}},
       {{50, 30}}},
      {"EMF filled ellipse with its top across the surface",
       [&](EmfBuilder& b) {
         blackBrush(b);
         b.Record(ks::emf::kEllipse, Bytes().I32({-kFar, 50, kFar, 50 + 2 * kFar}));
       },
       {{50, 70}, {5, 95}},
       {{50, 30}}},
      {"EMF rectangle", [&](EmfBuilder& b) {
         blackBrush(b);
         b.Record(ks::emf::kRectangle, Bytes().I32({20, -kFar, kFar, kFar}));
       },
       {{50, 50}, {90, 10}},
       {{10, 50}}},
      {"EMF Bezier along a row",
       [](EmfBuilder& b) {
         b.Record(ks::emf::kPolyBezier,
                  Bytes().I32({0, 0, 100, 100}).Put(4u).I32({-kFar, 50, -kFar / 3, 50, kFar / 3, 50, kFar, 50}));
       },
       {{10, 50}, {90, 50}},
       {{50, 30}}},
      {"EMF path bracket filled",
       [&](EmfBuilder& b) {
         blackBrush(b);
         b.Record(ks::emf::kBeginPath, Bytes());
         b.Record(ks::emf::kPolyline, Bytes().I32({0, 0, 100, 100}).Put(3u).I32({-kFar, 50, 50, -kFar, kFar, 50}));
         b.Record(ks::emf::kEndPath, Bytes());
         b.Record(ks::emf::kFillPath, Bytes().I32({0, 0, 100, 100}));
       },
       {{50, 40}, {5, 45}},
       {{50, 60}}},
      {"EMF path bracket stroked, a curve in it",
       [](EmfBuilder& b) {
         b.Record(ks::emf::kBeginPath, Bytes());
         b.Record(ks::emf::kPolyBezier,
                  Bytes().I32({0, 0, 100, 100}).Put(4u).I32({-kFar, 50, -kFar / 3, 50, kFar / 3, 50, kFar, 50}));
         b.Record(ks::emf::kEndPath, Bytes());
         b.Record(ks::emf::kStrokePath, Bytes().I32({0, 0, 100, 100}));
       },
       {{10, 50}, {90, 50}},
       {{50, 30}}},
      {"EMF+ ellipse with its top across the surface",
       [&](EmfBuilder& b) {
         plusPen(b);
         b.Plus(kDrawEllipse, 0, Bytes().F({-kFarF, 50, 2 * kFarF, 2 * kFarF}));
       },
       {{10, 50}, {90, 50}},
       {{50, 70}, {50, 30}}},
      {"EMF+ diagonal lines",
       [&](EmfBuilder& b) {
         plusPen(b);
         b.Plus(kDrawLines, 0, Bytes().Put(2u).F({-kFarF, -kFarF, kFarF, kFarF}));
       },
       {{30, 30}, {70, 70}},
       {{30, 70}}},
      {"EMF+ Bezier along a row",
       [&](EmfBuilder& b) {
         plusPen(b);
         b.Plus(0x4019, 0, Bytes().Put(4u).F({-kFarF, 50, -kFarF / 3, 50, kFarF / 3, 50, kFarF, 50}));
       },
       {{10, 50}, {90, 50}},
       {{50, 30}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EmfBuilder b(100, 100);
    c.shape(b);
    const auto bytes = b.Finish();
    Gdiplus::Metafile m(bytes.data(), bytes.size());
    const Picture p = Play(m, 100, 100);
    for (const Point& at : c.ink) {
      bool ink = false;
      for (int dy = -1; dy <= 1; ++dy) ink = ink || Ink(p.At(at.x, at.y + dy));
      EXPECT_TRUE(ink) << "ink at (" << at.x << ", " << at.y << ")";
    }
    for (const Point& at : c.blank) EXPECT_FALSE(Ink(p.At(at.x, at.y))) << "none at (" << at.x << ", " << at.y << ")";
    EXPECT_EQ(m.GetPlayCounts().skipped, 0u);
  }
}

// A dashed line from far off the surface, as a deep zoom puts a drawing's
// centre line: its dashes stand where the whole line puts them, so they
// stay in place on the drawing as the view pans, and a path bracket's
// stroke keeps them too.
TEST(EmfPlay, AFarDashedLineKeepsItsPhase) {
  using namespace ks::emfplus;
  constexpr int32_t kOut = 1000000;
  // A flat-ended geometric dashed pen 3 pixels wide: dashes of 54 and gaps
  // of 18 pixels.
  const auto pen = [](EmfBuilder& b) {
    b.Record(ks::emf::kCreatePen, Bytes().Put(1u).Put(0x00010201u).I32({3, 0}).Put(ks::testing::kBlack));
    b.Record(ks::emf::kSelectObject, Bytes().Put(1u));
  };
  const auto line = [](EmfBuilder& b) {
    b.Record(ks::emf::kPolyline, Bytes().I32({0, 0, 100, 100}).Put(2u).I32({-kOut - 5, 50, kOut, 50}));
  };
  const struct {
    const char* name;
    std::function<void(EmfBuilder&)> draw;
    double dash, period;
  } cases[] = {
      {"polyline",
       [&](EmfBuilder& b) {
         pen(b);
         line(b);
       },
       54, 72},
      {"path bracket stroked",
       [&](EmfBuilder& b) {
         pen(b);
         b.Record(ks::emf::kBeginPath, Bytes());
         line(b);
         b.Record(ks::emf::kEndPath, Bytes());
         b.Record(ks::emf::kStrokePath, Bytes().I32({0, 0, 100, 100}));
       },
       54, 72},
      {"EMF+ lines, a dashed pen 3 pixels wide",
       [](EmfBuilder& b) {
         b.Plus(kHeader, 0, Bytes().Put(kVersion).Put(kHeaderVideoDisplay).Put(96u).Put(96u));
         b.Plus(kObject, uint16_t(kObjectPen << 8),
                Bytes().Put(kVersion).Put(0u).Put(uint32_t{kPenLineStyle}).Put(0u).F({3}).Put(int32_t{kLineDash})
                    .Put(kVersion).Put(0u).Put(0xFF000000u));
         b.Plus(kDrawLines, 0, Bytes().Put(2u).F({-float(kOut) - 5, 50, float(kOut), 50}));
       },
       9, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EmfBuilder b(100, 100);
    c.draw(b);
    const Picture p = Play(b.Finish(), 100, 100);
    for (int x = 0; x < 100; ++x) {
      const double phase = std::fmod(x + 0.5 + kOut + 5, c.period);
      if (phase > 1 && phase < c.dash - 1) {
        EXPECT_TRUE(Ink(p.At(x, 50))) << "a dash at column " << x;
      }
      if (phase > c.dash + 1 && phase < c.period - 1) {
        EXPECT_FALSE(Ink(p.At(x, 50))) << "a gap at column " << x;
      }
    }
  }
}

// Clip rectangles reaching far off the surface keep or leave out the part
// of the surface they cover. Cairo crashed clipping to the first one, an
// exclusion whose corners lie at its fixed-point limit.
TEST(EmfPlay, ClipsBeyondTheDevicesReachCutWhatTheyCover) {
  constexpr int32_t kFar = 1 << 30;
  const struct {
    const char* name;
    uint32_t type;
    std::array<int32_t, 4> clip;
    bool inkInside, inkOutside;  // at (50, 50), in the clip, and at (15, 50), outside it
  } cases[] = {
      {"exclusion at cairo's limit", ks::emf::kExcludeClipRect, {-kFar, -8388608, 400000000, -8388528}, true, true},
      {"intersection reaching far out", ks::emf::kIntersectClipRect, {20, 20, kFar, kFar}, true, false},
      {"exclusion reaching far out", ks::emf::kExcludeClipRect, {20, 20, kFar, kFar}, false, true},
      {"intersection far away", ks::emf::kIntersectClipRect, {kFar / 2, kFar / 2, kFar, kFar}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EmfBuilder b(100, 100);
    b.Record(c.type, Bytes().I32({c.clip[0], c.clip[1], c.clip[2], c.clip[3]}));
    b.Record(ks::emf::kSelectObject, Bytes().Put(0x80000004u));  // the black stock brush
    b.Record(ks::emf::kRectangle, Bytes().I32({10, 10, 90, 90}));
    const auto bytes = b.Finish();
    Gdiplus::Metafile m(bytes.data(), bytes.size());
    const Picture p = Play(m, 100, 100);
    EXPECT_EQ(Ink(p.At(50, 50)), c.inkInside);
    EXPECT_EQ(Ink(p.At(15, 50)), c.inkOutside);
  }
}

// An EMF+ polygon filled with the alternate (even-odd) rule keeps it under
// a clip: a square gone round twice leaves its inside empty.
TEST(EmfPlay, APlusPolygonKeepsItsFillRuleUnderAClip) {
  using namespace ks::emfplus;
  for (const bool clipped : {false, true}) {
    SCOPED_TRACE(clipped ? "clipped" : "not clipped");
    EmfBuilder b(100, 100);
    b.Plus(kHeader, 0, Bytes().Put(kVersion).Put(kHeaderVideoDisplay).Put(96u).Put(96u));
    if (clipped) b.Plus(0x4032, 0, Bytes().F({5, 5, 90, 90}));  // SetClipRect, replacing
    b.Plus(kFillPolygon, kFlagBrushIsColor,
           Bytes().Put(0xFF000000u).Put(8u).F({10, 10, 90, 10, 90, 90, 10, 90, 10, 10, 90, 10, 90, 90, 10, 90}));
    const auto bytes = b.Finish();
    const Picture p = Play(bytes, 100, 100);
    EXPECT_FALSE(Ink(p.At(50, 50)));
  }
}

// The inputs fuzz runs of playback found faults with, played again.
TEST(EmfPlayFuzzFindings, StayFixed) {
  ks::testing::ReplayFuzzFindings(std::string(KESTRANE_TEST_DATA_DIR) + "/fuzz/gdiplus_metafile",
                                  LLVMFuzzerTestOneInput);
}

TEST(EmfPlay, UnknownAndDamagedRecordsAreSkippedAndCountedByType) {
  EmfBuilder b(100, 100);
  b.Record(200, Bytes().Put(0u));                                                 // unknown EMF type
  b.Record(ks::emf::kPolygon16, Bytes().I32({0, 0, 0, 0}).Put(1000u).I16({1, 2}));  // count past the record
  b.Record(ks::emf::kSelectObject, Bytes().Put(7u));                              // no such object
  b.Record(ks::emf::kRestoreDc, Bytes().I32({-1}));                               // nothing saved
  b.Record(ks::emf::kRectangle, Bytes().I32({10, 10, 90, 90}));
  const auto bytes = b.Finish();
  Gdiplus::Metafile m(bytes.data(), bytes.size());
  const Picture p = Play(m, 100, 100);
  EXPECT_TRUE(Ink(p.At(10, 50))) << "drawing goes on after skipped records";
  const auto c = m.GetPlayCounts();
  EXPECT_EQ(c.skipped, 4u);
  EXPECT_EQ(c.played, 3u);
  EXPECT_EQ(c.skippedTypes.at(200), 1u);
  EXPECT_EQ(c.skippedTypes.at(ks::emf::kPolygon16), 1u);
}

// An EMF+ file of 10 x 10 pixels drawing `inner` (a metafile) over itself,
// or, without one, filled green.
std::vector<uint8_t> Nested(const std::vector<uint8_t>* inner) {
  using namespace ks::emfplus;
  EmfBuilder b(10, 10);
  b.Plus(kHeader, 0, Bytes().Put(kVersion).Put(kHeaderVideoDisplay).Put(96u).Put(96u));
  if (inner) {
    b.Plus(kObject, uint16_t(kObjectImage << 8),
           Bytes().Put(kVersion).Put(uint32_t{kImageMetafile}).Put(uint32_t{kMetafileEmfPlusOnly})
               .Put(uint32_t(inner->size())).Append(*inner));
    b.Plus(kDrawImage, 0, Bytes().Put(0u).Put(2u).F({0, 0, 10, 10}).F({0, 0, 10, 10}));
  } else {
    b.Plus(0x400A, kFlagBrushIsColor, Bytes().Put(0xFF00FF00u).Put(1u).F({0, 0, 10, 10}));
  }
  b.Plus(kEndOfFile, 0, Bytes());
  return b.Finish();
}

TEST(EmfPlay, EmbeddedMetafilesPlayUpToEightLevelsAndContinuedObjectsAreJoined) {
  std::vector<uint8_t> m = Nested(nullptr);
  for (int levels = 1; levels <= 8; ++levels) {
    m = Nested(&m);
    Gdiplus::Metafile file(m.data(), m.size());
    const Picture p = Play(file, 10, 10);
    if (levels < ks::kMetafileMaxDepth) {
      EXPECT_TRUE(Near(p.At(5, 5), 0x00FF00)) << levels << " levels";
    } else {
      EXPECT_FALSE(Ink(p.At(5, 5))) << "the eighth level is not played";
      EXPECT_EQ(file.GetPlayCounts().skippedTypes.at(ks::emfplus::kDrawImage), 1u);
    }
  }
  // A pen object in two records, the first marked continued with the total size.
  using namespace ks::emfplus;
  const std::vector<uint8_t> pen = ks::testing::PlusPen(4, 0xFFFF0000).data;
  const std::vector<uint8_t> head(pen.begin(), pen.begin() + 12), tail(pen.begin() + 12, pen.end());
  EmfBuilder b(40, 20);
  b.Plus(kHeader, 0, Bytes().Put(kVersion).Put(kHeaderVideoDisplay).Put(96u).Put(96u));
  b.Plus(kObject, uint16_t(0x8000 | (kObjectPen << 8)), Bytes().Put(uint32_t(pen.size())).Append(head));
  b.Plus(kObject, uint16_t(kObjectPen << 8), Bytes().Append(tail));
  b.Plus(kDrawLines, 0, Bytes().Put(2u).F({0, 10, 40, 10}));
  b.Plus(kEndOfFile, 0, Bytes());
  const Picture p = Play(b.Finish(), 40, 20);
  EXPECT_TRUE(Near(p.At(20, 10), 0xFF0000));
  EXPECT_TRUE(Near(p.At(20, 11), 0xFF0000)) << "four pixels wide";
}

TEST(EmfPlay, MappingClipsTextAndBitmapsFollowTheDeviceContext) {
  EmfBuilder b(200, 150);
  // Logical units ten times finer than the pixels.
  b.Record(ks::emf::kSetMapMode, Bytes().Put(ks::emf::kMapAnisotropic));
  b.Record(ks::emf::kSetWindowExtEx, Bytes().I32({2000, 1500}));
  b.Record(ks::emf::kSetViewportExtEx, Bytes().I32({200, 150}));
  b.Record(ks::emf::kIntersectClipRect, Bytes().I32({0, 0, 1000, 1500}));
  b.Record(ks::emf::kCreateBrushIndirect, Bytes().Put(1u).Put(0u).Put(ks::testing::kBlue).Put(0u));
  b.Record(ks::emf::kSelectObject, Bytes().Put(1u));
  b.Record(ks::emf::kSelectObject, Bytes().Put(ks::emf::kStockNullPen));
  b.Record(ks::emf::kRectangle, Bytes().I32({200, 200, 1800, 600}));  // cut at x = 100 pixels
  // A 2 x 2 bottom-up DIB (red, green / blue, white rows) stretched over 40 x 40 pixels.
  ks::emf::StretchDiBits s;
  s.xDest = 200, s.yDest = 800, s.cxDest = 400, s.cyDest = 400, s.cxSrc = 2, s.cySrc = 2;
  s.offBmi = sizeof s, s.cbBmi = 40, s.offBits = sizeof s + 40, s.cbBits = 16;
  ks::emf::BitmapInfoHeader bh;
  bh.width = 2, bh.height = 2, bh.bitCount = 24;
  Bytes dib;
  dib.Put(bh);
  const uint8_t rows[16] = {0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0,  // bottom: blue, white
                            0, 0, 0xFF, 0, 0xFF, 0, 0, 0};       // top: red, green
  for (uint8_t v : rows) dib.Put(v);
  Bytes body;
  body.data.assign(reinterpret_cast<const uint8_t*>(&s) + 8, reinterpret_cast<const uint8_t*>(&s) + sizeof s);
  body.Append(dib.data);
  b.Record(ks::emf::kStretchDiBits, body);
  // Text in red at its top-left corner.
  RedText(b, -200, 700, 800, u"HHHH");
  const Picture p = Play(b.Finish());
  EXPECT_TRUE(Near(p.At(50, 40), 0x0000FF));
  EXPECT_FALSE(Ink(p.At(120, 40))) << "clipped away";
  EXPECT_TRUE(Near(p.At(30, 90), 0xFF0000));   // top-left texel
  EXPECT_TRUE(Near(p.At(50, 90), 0x00FF00));
  EXPECT_TRUE(Near(p.At(30, 110), 0x0000FF));
  EXPECT_TRUE(Near(p.At(50, 110), 0xFFFFFF));
  int red = 0;
  for (int y = 80; y < 100; ++y)
    for (int x = 70; x < 100; ++x) red += Near(p.At(x, y), 0xFF0000);
  EXPECT_GT(red, 20) << "the text's ink below and right of its reference point";
}

// Text and pixels far off the surface, as a deep zoom puts a drawing's
// labels, are drawn where they are: past cairo's fixed point they wrapped
// round onto the surface. Text is drawn as a far shape is, by its box.
TEST(EmfPlay, TextAndPixelsBeyondTheDevicesReachAreDrawnWhereTheyAre) {
  using namespace ks::emfplus;
  constexpr int32_t kWrap = 1 << 24;  // where cairo's 24.8 fixed point comes round to 0
  const auto plusRedText = [](EmfBuilder& b, float x) {
    b.Plus(kHeader, 0, Bytes().Put(kVersion).Put(kHeaderVideoDisplay).Put(96u).Put(96u));
    Bytes font;
    font.Put(kVersion).F({30}).Put(2u).Put(0u).Put(0u).Put(5u);  // 30 pixels, regular
    for (char16_t c : std::u16string_view(u"Arial")) font.Put(c);
    b.Plus(kObject, uint16_t(kObjectFont << 8), font);
    Bytes text;
    text.Put(0xFFFF0000u).Put(0xFFFFFFFFu).Put(3u).F({x, 20, 0, 0});
    for (char16_t c : std::u16string_view(u"HHH")) text.Put(c);
    text.Put(char16_t{0});  // to a whole number of 32-bit words
    b.Plus(kDrawString, kFlagBrushIsColor, text);
  };
  const struct {
    const char* name;
    std::function<void(EmfBuilder&)> draw;
    bool covered;  // every pixel drawn on, or none
  } cases[] = {
      {"EMF text past the wrap", [](EmfBuilder& b) { RedText(b, -30, kWrap + 20, 20, u"HHH"); }, false},
      {"EMF+ text past the wrap", [&](EmfBuilder& b) { plusRedText(b, float(kWrap + 20)); }, false},
      {"EMF pixels past the wrap",
       [](EmfBuilder& b) {
         for (int32_t x = 0; x < 10; ++x)
           b.Record(ks::emf::kSetPixelV, Bytes().I32({kWrap + x, 5}).Put(ks::testing::kRed));
       },
       false},
      {"EMF text whose background box reaches over the surface from past the wrap",
       [](EmfBuilder& b) { RedText(b, -900000, -9000000, -500000, u"HHHHHHHHHHHHHHH", true); },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EmfBuilder b(100, 100);
    if (c.covered) {
      b.Record(ks::emf::kSetBkColor, Bytes().Put(ks::testing::kBlue));
    }
    c.draw(b);
    const Picture p = Play(b.Finish(), 100, 100);
    int drawn = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) drawn += Ink(p.At(x, y));
    EXPECT_EQ(drawn, c.covered ? 100 * 100 : 0);
  }
}

// A red 1 x 1 bitmap stretched over the destination rectangle.
void RedPixelStretched(EmfBuilder& b, int32_t x, int32_t y, int32_t width, int32_t height) {
  ks::emf::StretchDiBits s;
  s.xDest = x, s.yDest = y, s.cxDest = width, s.cyDest = height, s.cxSrc = 1, s.cySrc = 1;
  s.offBmi = sizeof s, s.cbBmi = 40, s.offBits = sizeof s + 40, s.cbBits = 4;
  ks::emf::BitmapInfoHeader bh;
  bh.width = 1, bh.height = 1, bh.bitCount = 24;
  Bytes body;
  body.data.assign(reinterpret_cast<const uint8_t*>(&s) + 8, reinterpret_cast<const uint8_t*>(&s) + sizeof s);
  body.Put(bh);
  for (uint8_t v : {0, 0, 0xFF, 0}) body.Put(v);
  b.Record(ks::emf::kStretchDiBits, body);
}

// A bitmap turned by the world transform, its far corners past cairo's
// fixed point, covers what it covers near its corner on the surface: the
// wrapped corners filled some three times as much.
TEST(EmfPlay, ATurnedBitmapBeyondTheDevicesReachIsDrawnWhereItIs) {
  const auto redPixels = [](int32_t side) {
    EmfBuilder b(100, 100);
    // Turned by about 37 degrees about its corner, at the middle of the surface.
    b.Record(ks::emf::kSetWorldTransform, Bytes().F({0.8f, 0.6f, -0.6f, 0.8f, 50, 50}));
    RedPixelStretched(b, 0, 0, side, side);
    const Picture p = Play(b.Finish(), 100, 100);
    int red = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) red += Near(p.At(x, y), 0xFF0000);
    return red;
  };
  const int near = redPixels(2000);
  EXPECT_GT(near, 1000);
  EXPECT_EQ(redPixels(8000000), near);
}

// Text within a path bracket adds its outline to the path, which the
// path's record then fills with the brush: the text is not drawn on its
// own, and the shapes already in the path stay.
TEST(EmfPlay, TextInAPathJoinsThePath) {
  EmfBuilder b(100, 100);
  b.Record(ks::emf::kSelectObject, Bytes().Put(0x80000004u));  // the black stock brush
  b.Record(ks::emf::kBeginPath, Bytes());
  b.Record(ks::emf::kRectangle, Bytes().I32({10, 10, 40, 40}));
  RedText(b, -30, 50, 20, u"H");
  b.Record(ks::emf::kEndPath, Bytes());
  b.Record(ks::emf::kFillPath, Bytes().I32({0, 0, 100, 100}));
  const auto bytes = b.Finish();
  Gdiplus::Metafile m(bytes.data(), bytes.size());
  const Picture p = Play(m, 100, 100);
  EXPECT_TRUE(Near(p.At(25, 25), 0x000000)) << "the rectangle stays in the path";
  int black = 0, red = 0;
  for (int y = 20; y < 55; ++y)
    for (int x = 50; x < 85; ++x) black += Near(p.At(x, y), 0x000000), red += Near(p.At(x, y), 0xFF0000);
  EXPECT_GT(black, 20) << "the letter filled with the brush";
  EXPECT_EQ(red, 0) << "and not drawn in the text colour";
}

TEST(EmfPlay, ARecolouringMatrixLeavesOnlyItsColour) {
  const auto bytes = ks::testing::DualDrawingEmf();
  Gdiplus::Metafile m(bytes.data(), bytes.size());
  Gdiplus::ImageAttributes green;
  const Gdiplus::ColorMatrix matrix = Gdiplus::ReplacementColorMatrix(0xFF00FF00);
  ASSERT_EQ(green.SetColorMatrix(&matrix), Gdiplus::Ok);
  const Picture p = Play(m, 200, 150, &green);
  for (uint32_t v : p.pixels) {
    const int r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
    ASSERT_EQ(r, b) << std::hex << v;
    ASSERT_GE(g, r) << std::hex << v;
  }
  EXPECT_GT(InkCount(p), 2000u);
  EXPECT_EQ(green.Apply(0x80123456), 0x8000FF00u);
}

// Drawn whole or in part through DrawImage with its attributes.
Picture Draw(const Gdiplus::Metafile& m, const Gdiplus::RectF& source, const Gdiplus::ImageAttributes* attributes) {
  cairo_surface_t* s = ks::gdi::CreateWindowSurface(200, 150);
  HDC dc = ks::gdi::CreateSurfaceDC(s);
  {
    Gdiplus::Graphics g(dc);
    EXPECT_EQ(g.DrawImage(&m, Gdiplus::RectF{0, 0, 200, 150}, source.X, source.Y, source.Width, source.Height,
                          Gdiplus::UnitPixel, attributes),
              Gdiplus::Ok);
  }
  DeleteDC(dc);
  Picture p = FromSurface(s);
  ks::gdi::ReleaseSurface(s);
  return p;
}

TEST(EmfPlay, ARemapTableReplacesExactColoursBeforeTheMatrix) {
  for (const auto& f : kDrawings) {
    const auto bytes = f.make();
    Gdiplus::Metafile m(bytes.data(), bytes.size());
    Gdiplus::ImageAttributes remap;
    const Gdiplus::ColorMap table[] = {{Gdiplus::Color(0xFF0000FF), Gdiplus::Color(0x00000000)},   // blue left out
                                       {Gdiplus::Color(0xFFFF0000), Gdiplus::Color(0xFF00FF00)}};  // red to green
    ASSERT_EQ(remap.SetRemapTable(2, table), Gdiplus::Ok);
    const Picture whole = Draw(m, {0, 0, 200, 150}, &remap);
    EXPECT_TRUE(Near(whole.At(60, 50), 0xFFFFFF)) << f.name << std::hex << whole.At(60, 50);
    EXPECT_TRUE(Near(whole.At(20, 50), 0x00FF00)) << f.name << std::hex << whole.At(20, 50);
    EXPECT_TRUE(Near(whole.At(60, 112), 0x008000)) << f.name;  // not in the table
    // The left half stretched over the whole target: the edge moves right.
    const Picture half = Draw(m, {0, 0, 100, 150}, &remap);
    EXPECT_TRUE(Near(half.At(40, 50), 0x00FF00)) << f.name << std::hex << half.At(40, 50);
  }
  // Recorded into a metafile: the remapped colours as the pixels they play to.
  {
    const auto bytes = ks::testing::GdiDrawingEmf();
    const Gdiplus::Metafile m(bytes.data(), bytes.size());
    Gdiplus::ImageAttributes remap;
    const Gdiplus::ColorMap table[] = {{Gdiplus::Color(0xFF0000FF), Gdiplus::Color(0x00000000)},
                                       {Gdiplus::Color(0xFFFF0000), Gdiplus::Color(0xFF00FF00)}};
    ASSERT_EQ(remap.SetRemapTable(2, table), Gdiplus::Ok);
    HDC reference = CreateCompatibleDC(nullptr);
    Gdiplus::Metafile recording(reference, Gdiplus::EmfTypeEmfPlusOnly);
    {
      Gdiplus::Graphics g(&recording);
      EXPECT_EQ(g.DrawImage(&m, Gdiplus::RectF{0, 0, 200, 150}, 0, 0, 200, 150, Gdiplus::UnitPixel, &remap),
                Gdiplus::Ok);
    }
    HENHMETAFILE h = recording.GetHENHMETAFILE();
    ASSERT_NE(h, nullptr);
    const Gdiplus::Metafile played(h, TRUE);
    const Picture p = Draw(played, {0, 0, float(played.GetWidth()), float(played.GetHeight())}, nullptr);
    EXPECT_TRUE(Near(p.At(60, 50), 0xFFFFFF)) << std::hex << p.At(60, 50);
    EXPECT_TRUE(Near(p.At(20, 50), 0x00FF00)) << std::hex << p.At(20, 50);
    DeleteDC(reference);
  }
  Gdiplus::ImageAttributes both;
  const Gdiplus::ColorMap one = {Gdiplus::Color(0xFF102030), Gdiplus::Color(0xFFFF0000)};
  ASSERT_EQ(both.SetRemapTable(1, &one), Gdiplus::Ok);
  const Gdiplus::ColorMatrix green = Gdiplus::ReplacementColorMatrix(0xFF00FF00);
  ASSERT_EQ(both.SetColorMatrix(&green), Gdiplus::Ok);
  EXPECT_EQ(both.Apply(0x80102030), 0x8000FF00u);  // alpha differs: no remap, the matrix only
  ASSERT_EQ(both.ClearColorMatrix(), Gdiplus::Ok);
  EXPECT_EQ(both.Apply(0xFF102030), 0xFFFF0000u);
  EXPECT_EQ(both.SetRemapTable(0, &one), Gdiplus::InvalidParameter);
  EXPECT_EQ(both.SetRemapTable(1, nullptr), Gdiplus::InvalidParameter);
  ASSERT_EQ(both.ClearRemapTable(), Gdiplus::Ok);
  EXPECT_FALSE(both.Adjusts());
}

TEST(EmfPlay, ReadingFailsWithAReasonForDamagedFiles) {
  const auto good = ks::testing::GdiDrawingWmf();
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"wmf cut in a record", std::vector<uint8_t>(good.begin(), good.begin() + 60)},
      {"not a metafile", {'B', 'M', 0, 0, 0, 0}},
      {"emf cut", [] {
         auto e = ks::testing::GdiDrawingEmf();
         e.resize(e.size() - 20);
         return e;
       }()},
  };
  for (const auto& c : cases) {
    ks::MetafileDoc doc;
    std::string error;
    EXPECT_FALSE(ks::ReadMetafile(c.bytes, doc, error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    Gdiplus::Metafile m(c.bytes.data(), c.bytes.size());
    EXPECT_NE(m.GetLastStatus(), Gdiplus::Ok) << c.name;
  }
}

TEST(WmfRead, AWmfIsReadAsTheEnhancedMetafileThatDrawsIt) {
  const auto wmf = ks::testing::GdiDrawingWmf();
  ks::WmfFile file;
  std::string error;
  ASSERT_TRUE(ks::ReadWmfRecords(wmf, file, error)) << error;
  EXPECT_TRUE(file.placeable);
  EXPECT_EQ(file.right, 200);
  EXPECT_EQ(file.unitsPerInch, 96);
  EXPECT_EQ(file.records.size(), 20u);
  // Through the image reader it comes out as EMF of the same size and drawing.
  std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromMemory(wmf.data(), wmf.size()));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Format(), Gdiplus::ImageFormat::Emf);
  EXPECT_EQ(image->GetWidth(), 200u);
  EXPECT_EQ(image->GetHeight(), 150u);
  const Picture viaEmf = Play(image->MetafileBytes()), direct = Play(wmf), twin = Play(ks::testing::GdiDrawingEmf());
  EXPECT_GE(InkFound(viaEmf, direct), 0.99);
  EXPECT_GE(InkFound(direct, twin), 0.95);
  EXPECT_GE(InkFound(twin, direct), 0.95);
}

TEST(EnhMetaFile, HandlesHoldWholePicturesAndAreChecked) {
  const auto emf = ks::testing::GdiDrawingEmf();
  HENHMETAFILE h = SetEnhMetaFileBits(UINT(emf.size()), emf.data());
  ASSERT_TRUE(h);
  EXPECT_EQ(GetEnhMetaFileBits(h, 0, nullptr), emf.size());
  std::vector<BYTE> back(emf.size());
  EXPECT_EQ(GetEnhMetaFileBits(h, UINT(back.size()), back.data()), emf.size());
  EXPECT_EQ(back, emf);
  ENHMETAHEADER header{};
  EXPECT_EQ(GetEnhMetaFileHeader(h, sizeof header, &header), 108u);
  EXPECT_EQ(header.bounds.right, 199);
  // A copy into a folder that does not exist fails and leaves no file.
  const std::filesystem::path missing = std::filesystem::temp_directory_path() / "no-such-folder-9f3" / "x.emf";
  EXPECT_FALSE(CopyEnhMetaFileW(h, ks::ToUtf16(missing.string()).c_str()));
  // A GDI+ metafile copies the picture and leaves the handle to its owner.
  {
    Gdiplus::Metafile m(h, FALSE);
    ASSERT_EQ(m.GetLastStatus(), Gdiplus::Ok);
    EXPECT_EQ(m.GetWidth(), 200u);
    HENHMETAFILE detached = m.GetHENHMETAFILE();
    ASSERT_TRUE(detached);
    EXPECT_EQ(m.GetLastStatus(), Gdiplus::WrongState);
    EXPECT_TRUE(DeleteEnhMetaFile(detached));
  }
  EXPECT_TRUE(DeleteEnhMetaFile(h));
  EXPECT_FALSE(DeleteEnhMetaFile(h)) << "a stale handle";
  EXPECT_EQ(GetEnhMetaFileBits(h, 0, nullptr), 0u);
  const std::vector<uint8_t> garbage(64, 7);
  EXPECT_FALSE(SetEnhMetaFileBits(UINT(garbage.size()), garbage.data()));
  // A WMF comes in as the EMF that draws it.
  const auto wmf = ks::testing::GdiDrawingWmf();
  HENHMETAFILE fromWmf = SetWinMetaFileBits(UINT(wmf.size()), wmf.data(), nullptr, nullptr);
  ASSERT_TRUE(fromWmf);
  EXPECT_EQ(GetEnhMetaFileHeader(fromWmf, sizeof header, &header), 108u);
  EXPECT_EQ(header.bounds.right, 199);
  DeleteEnhMetaFile(fromWmf);
}

// Cut at every length and with single bytes turned, the fixtures go
// through the fuzz target's checks.
TEST(EmfPlay, CutAndDamagedFixturesReadOrFailWithoutHarm) {
  for (const auto& f : kDrawings) {
    const std::vector<uint8_t> whole = f.make();
    for (size_t n = 0; n <= whole.size(); n += 3) LLVMFuzzerTestOneInput(whole.data(), n);
    for (size_t at = 0; at < whole.size(); ++at) {
      std::vector<uint8_t> turned = whole;
      turned[at] ^= 0xA5;
      LLVMFuzzerTestOneInput(turned.data(), turned.size());
    }
  }
}

// ---- outside renderers -------------------------------------------------------

namespace fs = std::filesystem;

bool Have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

// emf2svg-conv, then rsvg-convert at the same size onto white.
bool Outside(const std::vector<uint8_t>& emf, bool plus, int w, int h, Picture& out, std::string& why) {
  const fs::path dir = fs::temp_directory_path() / ("emf-play-oracle-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path in = dir / "in.emf", svg = dir / "out.svg", png = dir / "out.png";
  std::ofstream(in, std::ios::binary).write(reinterpret_cast<const char*>(emf.data()), std::streamsize(emf.size()));
  const std::string conv = std::string("emf2svg-conv ") + (plus ? "-p " : "") + "-i '" + in.string() + "' -o '" +
                           svg.string() + "' -w " + std::to_string(w) + " -h " + std::to_string(h) + " >/dev/null 2>&1";
  const std::string raster = "rsvg-convert -w " + std::to_string(w) + " -h " + std::to_string(h) +
                             " -b white -o '" + png.string() + "' '" + svg.string() + "' >/dev/null 2>&1";
  if (std::system(conv.c_str()) != 0) return why = "emf2svg-conv failed", false;
  if (std::system(raster.c_str()) != 0) return why = "rsvg-convert failed", false;
  cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
  const bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
  if (ok) out = FromSurface(s);
  cairo_surface_destroy(s);
  fs::remove_all(dir);
  return ok || (why = "the PNG could not be read", false);
}

std::vector<uint8_t> RecordedDual() {
  const fs::path file = fs::temp_directory_path() / ("emf-play-recorded-" + std::to_string(::getpid()) + ".emf");
  HDC reference = CreateCompatibleDC(nullptr);
  Gdiplus::RectF frame{0, 0, 200 * 2540.0f / 96, 150 * 2540.0f / 96};
  {
    Gdiplus::Metafile m(ks::ToUtf16(file.string()).c_str(), reference, Gdiplus::EmfTypeEmfPlusDual, &frame);
    Gdiplus::Graphics g(&m);
    Gdiplus::Pen red(Gdiplus::Color(255, 255, 0, 0), 3);
    Gdiplus::Pen black(Gdiplus::Color(255, 0, 0, 0), 1);
    Gdiplus::SolidBrush blue(Gdiplus::Color(255, 0, 0, 255));
    g.FillEllipse(&blue, 20.0f, 20.0f, 80.0f, 60.0f);
    g.DrawLine(&red, 10.0f, 140.0f, 190.0f, 100.0f);
    g.DrawArc(&black, 110.0f, 20.0f, 70.0f, 70.0f, 0.0f, 270.0f);
    const Gdiplus::PointF tri[] = {{30, 100}, {60, 140}, {90, 100}};
    g.FillPolygon(&blue, tri, 3);
    g.DrawPolygon(&black, tri, 3);
  }
  DeleteDC(reference);
  std::ifstream f(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  fs::remove(file);
  return bytes;
}

TEST(EmfPlayOracle, OurPicturesAgreeWithEmf2SvgAndRsvgWithinTwoPixels) {
  if (!Have("emf2svg-conv") || !Have("rsvg-convert"))
    GTEST_SKIP() << "emf2svg-conv and rsvg-convert (scripts/install-deps) are needed to compare";
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool plus;
  } cases[] = {
      {"GDI records", ks::testing::GdiDrawingEmf(), false},
      {"EMF+ dual", ks::testing::DualDrawingEmf(), true},
      {"recorded dual", RecordedDual(), true},
  };
  for (const auto& c : cases) {
    ASSERT_FALSE(c.bytes.empty()) << c.name;
    Picture theirs;
    std::string why;
    ASSERT_TRUE(Outside(c.bytes, c.plus, 400, 300, theirs, why)) << c.name << ": " << why;
    const Picture ours = Play(c.bytes, 400, 300);
    EXPECT_GT(InkCount(ours), 8000u) << c.name;
    EXPECT_GT(InkCount(theirs), 8000u) << c.name;
    EXPECT_GE(InkFound(ours, theirs), 0.95) << c.name;
    EXPECT_GE(InkFound(theirs, ours), 0.95) << c.name;
  }
}

}  // namespace
