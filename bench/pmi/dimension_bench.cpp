// What laying out and drawing PMI dimensions costs, each beside its peer in
// the same run:
//   BM_InitializeDimensions/N  N linear dimensions with tolerances and
//                              symbols laid out headless through the
//                              annotations collection (value text drawn into
//                              its cell, geometry from two leaders), against
//                              cairo drawing the same formatted runs with the
//                              same FreeType faces into 512 × 256 surfaces
//                              (counter cairo_ratio; goal at most 3).
//   BM_RenderDimensions/N      one frame of N linear dimensions with arrow
//                              heads drawn by the dimensions into a 1024 × 768
//                              off-screen view of a hosted 3D control, against
//                              the same segments, triangles and quads sent
//                              through IKSGraphics directly (counter
//                              line_ratio; goal at most 1.5).
// The control comes from the build's registry (run from the build's bin
// folder).
#include <benchmark/benchmark.h>
#include <cairo-ft.h>
#include <cairo.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/brief_run.h"
#include "bench/common/build_tree_environment.h"
#include "bench/common/host_window.h"
#include "bench/common/warm_heap.h"
#include "platform/com/com.h"
#include "platform/com/control_site.h"
#include "platform/com/variant.h"
#include "platform/gdi/font_face.h"
#include "platform/gdiplus/font_stand_ins.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "pmi/pmi_ids.h"
#include "pmi/src/annotations/ks_annotations.h"
#include "pmi/src/annotations/ks_leader.h"
#include "pmi/src/kinds/ks_dimension.h"
#include "renderer/iks_graphics.h"
#include "viewer3d/iorbis.h"
#include "viewer3d/orbis3d_ids.h"

namespace {

using DimensionClock = std::chrono::steady_clock;
double Since(DimensionClock::time_point from) {
  return std::chrono::duration<double>(DimensionClock::now() - from).count();
}

// MakeDimension picks by i % 5, so every fifth dimension has no symbol.
constexpr DimensionSymbol kSymbols[] = {DimSymbDiameter, DimSymbDepth, DimSymbRadius, DimSymbCounterBore, NoSymbol};

// Adds one two-point leader to the dimension's own collection. MakeDimension calls it twice, first
// for the start of the measured distance and then for its end.
void AddDimensionLeader(pmi::KS_Dimension& dimension, _KS_PointStruct p0, _KS_PointStruct p1) {
  ks::ComPtr<IKS_Leaders> leaders;
  dimension.get_Leaders(leaders.Put());
  auto leader = ks::MakeComObject<pmi::KS_Leader>();
  _KS_PointStruct points[2] = {p0, p1};
  leader->AddLeader(points, 2);
  // The cast through IKS_Leader names which interface base supplies IUnknown before the pointer is
  // wrapped in a Variant.
  leaders->Add(ks::Variant(static_cast<IUnknown*>(static_cast<IKS_Leader*>(leader.Get()))));
}

// Dimension i: a distance of 10 to 40 between two leaders at (x, y) and
// (x + length, y), with deviations +0.1/−0.05 and a symbol before it.
ks::ComPtr<pmi::KS_Dimension> MakeDimension(int i, double x, double y, double length) {
  auto dimension = ks::MakeComObject<pmi::KS_Dimension>();
  dimension->put_type(DimTypeDistance);
  // The shown value runs from 10 at i = 0 to 39.9 at i = 299 and then starts over. It does not
  // depend on length, which only places the geometry.
  dimension->put_Value(10 + (i % 300) * 0.1);
  dimension->put_Symbol(kSymbols[i % std::size(kSymbols)]);
  DimValueData data{};
  data.accuracy = 2;
  data.m_TolHigh = 0.1;
  data.m_TolLow = -0.05;
  data.m_pToleranceFormat.mTolFormatType = SingleLineValueDualLineTolDisp;
  dimension->put_MainValueData(data);
  DimLineData line{};
  line.m_Symbol1 = line.m_Symbol2 = LineSymbFilledArrow;
  line.m_usReversal = 3;
  dimension->put_LineData(line);
  dimension->put_ExtremityData1({VARIANT_TRUE, 0.5, 1.0});
  dimension->put_ExtremityData2({VARIANT_TRUE, 0.5, 1.0});
  // The text position is the middle of the span: x = 12 with length 8 gives 16.
  dimension->put_Position(_KS_PointStruct{x + length / 2, y, 0});
  AddDimensionLeader(*dimension, {x, y, 0}, {x, y - 4, 0});
  AddDimensionLeader(*dimension, {x + length, y, 0}, {x + length, y - 4, 0});
  return dimension;
}

// The cairo face drawing a run's font, as the label resolves it.
class PeerFaces {
 public:
  PeerFaces() { FT_Init_FreeType(&library_); }
  ~PeerFaces() {
    // Each cairo face refers to its FreeType face, which belongs to the library, so they are
    // released in that order and the library last.
    for (auto& [name, face] : faces_) {
      cairo_font_face_destroy(face.cairo);
      FT_Done_Face(face.ft);
    }
    FT_Done_FreeType(library_);
  }
  // Opens a font on its first request and caches it under the run's name. The returned face stays
  // owned by this object and must not be destroyed by the caller or used after PeerFaces is gone.
  cairo_font_face_t* For(const std::u16string& font) {
    auto found = faces_.find(font);
    if (found != faces_.end()) return found->second.cairo;
    const std::u16string family = font == pmi::kValueTextFont ? u"Arial Unicode MS" : font;
    const std::u16string face = Gdiplus::FaceForFamily(family);
    LOGFONTW lf{};
    // A negative lfHeight asks for a character height rather than a cell height. Only the file
    // path of the opened face is used; the drawn size is set per run in CairoPeer.
    lf.lfHeight = -28;
    lf.lfWeight = font == u"Symbol" ? FW_BOLD : FW_NORMAL;
    // lfFaceName holds 32 characters. At most 31 are copied, and the zeroed structure supplies the
    // terminator.
    std::copy_n(face.c_str(), std::min<size_t>(face.size(), 31), lf.lfFaceName);
    std::string error;
    auto opened = ks::gdi::FontFace::Open(lf, &error);
    Face made{};
    if (opened) FT_New_Face(library_, opened->FilePath().c_str(), 0, &made.ft);
    made.cairo = cairo_ft_font_face_create_for_ft_face(made.ft, 0);
    return faces_.emplace(font, made).first->second.cairo;
  }

 private:
  struct Face {
    FT_Face ft = nullptr;
    cairo_font_face_t* cairo = nullptr;
  };
  FT_Library library_ = nullptr;
  std::map<std::u16string, Face> faces_;
};

// One piece of text ready for cairo. The face is borrowed from PeerFaces, so the runs must not
// outlive it.
struct PeerRun {
  cairo_font_face_t* face;
  float size, y;
  std::string text;
};

// The runs of each dimension's picture, formatted once, untimed.
std::vector<std::vector<PeerRun>> PeerRuns(int n, PeerFaces& faces) {
  std::vector<std::vector<PeerRun>> all;
  for (int i = 0; i < n; ++i) {
    // Only the text matters here, so position and length are arbitrary. The index i is the one
    // LaidOutDimensions uses, which gives both sides the same value and symbol.
    auto dimension = MakeDimension(i, 0, 0, 10);
    // Added even when every run turns out empty, so CairoPeer still makes one surface per
    // dimension.
    std::vector<PeerRun>& runs = all.emplace_back();
    for (const pmi::ValueTextRun& run : dimension->ComposePicture().runs)
      if (!run.text.empty())
        runs.push_back({faces.For(run.font), run.size, run.y,
                        ks::ToUtf8(Gdiplus::TextForFamily(run.font == pmi::kValueTextFont ? u"Arial Unicode MS" : run.font,
                                                          run.text))});
  }
  return all;
}

// Draws each picture on a new surface and returns the seconds taken. Making and freeing the
// surface is part of the time, while formatting and font loading were done beforehand.
double CairoPeer(const std::vector<std::vector<PeerRun>>& pictures) {
  const auto start = DimensionClock::now();
  for (const auto& runs : pictures) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 512, 256);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    // Sets a current point, from which the first run takes its x.
    cairo_move_to(cr, 0, 0);
    for (const PeerRun& run : runs) {
      double x = 0, y = 0;
      // cairo_show_text leaves the current point after the last glyph, so x carries over and the
      // runs follow one another along the line. The y is replaced by each run's own baseline: y 0
      // with size 28 gives 28.
      cairo_get_current_point(cr, &x, &y);
      cairo_set_font_face(cr, run.face);
      cairo_set_font_size(cr, run.size);
      cairo_move_to(cr, x, run.y + run.size);
      cairo_show_text(cr, run.text.c_str());
    }
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  return Since(start);
}

// Builds n dimensions, then times only InitializeRendering on the whole collection. Handing the
// objects back means their release falls outside the measured seconds.
std::vector<ks::ComPtr<pmi::KS_Dimension>> LaidOutDimensions(int n, double* seconds) {
  std::vector<ks::ComPtr<pmi::KS_Dimension>> dimensions;
  auto collection = ks::MakeComObject<pmi::KS_Annotations>();
  for (int i = 0; i < n; ++i) {
    // Places 100 to a row, 40 apart across and 20 between rows: i = 250 lands at (2000, 40).
    dimensions.push_back(MakeDimension(i, (i % 100) * 40.0, (i / 100) * 20.0, 30));
    collection->Add(ks::Variant(static_cast<IUnknown*>(static_cast<IKS_Dimension*>(dimensions.back().Get()))), nullptr);
  }
  const auto start = DimensionClock::now();
  collection->InitializeRendering(nullptr, nullptr, {1, 0, 0}, {0, 1, 0}, PMIAlignCenter, PMIAlignCenter);
  *seconds = Since(start);
  return dimensions;
}

void BM_InitializeDimensions(benchmark::State& state) {
  ks::ComInit com;
  ks::bench::WarmHeap warm;
  const int n = int(state.range(0));
  // Declared before the pictures, whose runs point at its faces, and so destroyed after them.
  PeerFaces faces;
  const auto pictures = PeerRuns(n, faces);
  // Once untimed: faces loaded and pages touched for both sides.
  double cold = 0;
  LaidOutDimensions(n, &cold);
  CairoPeer(pictures);
  double ours = 0, peer = 0;
  for (auto _ : state) {
    double seconds = 0;
    LaidOutDimensions(n, &seconds);
    ours += seconds;
    peer += CairoPeer(pictures);
    // With UseManualTime only these seconds are reported; building the dimensions and the cairo
    // peer are left out.
    state.SetIterationTime(seconds);
  }
  state.counters["cairo_ratio"] = peer > 0 ? ours / peer : 0;
}

constexpr int kDimensionFrameWidth = 1024, kDimensionFrameHeight = 768;

struct RenderSession {
  // Each step needs the one before it. On a problem the constructor leaves a message in failure
  // instead of throwing, so an empty failure is the sign that renderer may be used.
  RenderSession() {
    // Has to come before CoCreateInstance, which finds the control through the registry this
    // environment selects.
    ks::bench::UseBuildTreeEnvironment();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    host = ks::bench::NewHostWindow(kDimensionFrameWidth, kDimensionFrameHeight);
    if (FAILED(CoCreateInstance(CLSID_Orbis, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IUnknown>(), control.PutVoid()))) {
      failure = "the 3D control is missing from the registry";
      return;
    }
    site = ks::MakeComObject<ks::ControlSite>(host, RECT{0, 0, kDimensionFrameWidth, kDimensionFrameHeight});
    site->Attach(control.Get());
    // Handles the messages queued while siting the control, so they are not left waiting when
    // frames are timed. PeekMessageW returns at once when the queue is empty.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    ks::ComPtr<IOrbis> orbis;
    ks::ComPtr<IDispatch> graphics;
    control->QueryInterface(ks::IidOf<IOrbis>(), orbis.PutVoid());
    // A missing interface leaves the next pointer null, so the single check of renderer at the end
    // covers the whole chain.
    if (orbis) orbis->get_KSGraphics(graphics.Put());
    if (graphics) graphics->QueryInterface(ks::IidOf<IKSGraphics>(), renderer.PutVoid());
    if (!renderer) failure = "the control has no renderer";
  }
  ks::ComPtr<IUnknown> control;
  ks::ComPtr<ks::ControlSite> site;
  ks::ComPtr<IKSGraphics> renderer;
  HWND host = nullptr;
  std::string failure;
};

// What the direct side sends for one dimension.
struct DimensionPrimitives {
  ULONG texture = 0;
  pmi::Point corners[4];
  float uv[4][2];
  std::vector<std::pair<pmi::Point, pmi::Point>> segments;
  std::vector<std::array<pmi::Point, 3>> heads;
};

// Builds an arrow head as a triangle: the tip, then two base corners kArrowLength behind it, each
// half of kArrowWidth to one side. The sideways vector is the direction turned a quarter turn
// about z. Direction must have unit length, or the head's length scales with it.
std::array<pmi::Point, 3> Head(const pmi::Point& tip, const pmi::Vector& direction) {
  const pmi::Vector p = pmi::NormalizedOrZero(pmi::Turned(direction, {0, 0, 1}, 1.570796325));
  const pmi::Point base = tip - direction * pmi::KS_Dimension::kArrowLength;
  const double half = pmi::KS_Dimension::kArrowWidth / 2;
  return {tip, base - p * half, base + p * half};
}

// The dimension's lines as its drawing makes them (arrows inside).
DimensionPrimitives PrimitivesOf(pmi::KS_Dimension& dimension) {
  DimensionPrimitives d;
  const pmi::DimensionLayout& L = dimension.Layout();
  const pmi::KS_AnnotationLabel* cell = dimension.FirstCell();
  d.texture = cell->TextureHandle();
  const auto uv = cell->TextureCoordinates();
  // Pairs the two u and two v limits so that the coordinates go round the quad in the order of the
  // corners.
  const float corners[4][2] = {{uv[0], uv[3]}, {uv[1], uv[3]}, {uv[1], uv[2]}, {uv[0], uv[2]}};
  for (int i = 0; i < 4; ++i) {
    d.corners[i] = cell->Corners()[size_t(i)];
    d.uv[i][0] = corners[i][0];
    d.uv[i][1] = corners[i][1];
  }
  d.segments = {{L.d, L.e}, {L.g, L.h}};
  if (L.textInside) {
    const double half = L.labelWidth * 0.5, gap = -0.4;
    // Signed distance of the text's centre along the line's direction. With labelWidth 4 and p =
    // -5, the first piece ends at -3.4 and the second starts at -6.6. The opening is 3.2 wide,
    // since the negative gap takes 0.4 off each side.
    const double p = (cell->Centre() - L.d).Dot(L.v3);
    d.segments.push_back({L.a, L.a + L.v3 * (p + gap + half)});
    d.segments.push_back({L.a + L.v3 * (p - half - gap), L.b});
  } else {
    d.segments.push_back({L.a, L.b});
  }
  d.heads = {Head(L.a, L.v3), Head(L.b, L.n)};
  // Text outside the line needs no opening, but gets a leader segment of its own.
  if (!L.textInside) d.segments.push_back({L.textLeaderStart, L.textLeaderEnd});
  return d;
}

// Start shared by both kinds of frame, so its cost is the same on each side. The clear colour is
// set before the clear that uses it. Each call must be matched by EndDimensionFrame.
void BeginDimensionFrame(IKSGraphics& r) {
  VARIANT_BOOL begun = VARIANT_FALSE;
  r.BeginScene(VARIANT_FALSE, &begun);
  r.SetViewport(0, 0, kDimensionFrameWidth, kDimensionFrameHeight);
  r.SetClearColor(0, 0, 0, 1);
  r.ClearBuffer(KSG_COLOR_BUFFER | KSG_DEPTH_BUFFER);
  r.EnableScreenSpace(VARIANT_FALSE);
}

void EndDimensionFrame(IKSGraphics& r) {
  r.DisableScreenSpace();
  uint8_t pixel[3];
  r.FlushBuffers();
  // Both frames end with the flush and this read of one pixel, three bytes, inside the timed span.
  r.GetFrontBuffer(0, 0, 1, 1, pixel);
  r.EndScene(VARIANT_FALSE);
}

double DimensionsFrame(IKSGraphics& r, std::vector<ks::ComPtr<pmi::KS_Dimension>>& dimensions,
                       const PMIRenderOptions& options) {
  const auto start = DimensionClock::now();
  BeginDimensionFrame(r);
  // The point passed lies above the middle of the 1024 x 768 view, at x 512 and y 384.
  for (auto& dimension : dimensions) dimension->Render({512, 384, 1000}, {0, 1, 0}, options);
  EndDimensionFrame(r);
  return Since(start);
}

// Sends every line as a strip of its own instead of batching them, which makes the number of begin
// and end calls grow with the number of segments.
void Segment(IKSGraphics& r, const pmi::Point& a, const pmi::Point& b) {
  r.BeginPrimitives(KSG_LINE_STRIP);
  r.AddVertex(float(a.x), float(a.y), float(a.z));
  r.AddVertex(float(b.x), float(b.y), float(b.z));
  r.EndPrimitives();
}

// The same quads, lines and triangles, with the state changes the
// dimensions make.
double DirectDimensionFrame(IKSGraphics& r, const std::vector<DimensionPrimitives>& all) {
  const auto start = DimensionClock::now();
  BeginDimensionFrame(r);
  for (const DimensionPrimitives& d : all) {
    // The states are set again for each dimension although they do not differ between them. Moving
    // them out of the loop would make this side cheaper and change what line_ratio compares.
    r.DisableRenderState(KSG_LIGHTING);
    r.DisableRenderState(KSG_DEPTH_MASK);
    r.EnableRenderState(KSG_DEPTH_TEST);
    r.LoadTextureHandle(d.texture);
    r.EnableRenderState(KSG_TEXTURE_2D);
    r.SetPolygonRasterMode(KSG_FRONT_AND_BACK, KSG_FILL);
    r.EnableRenderState(KSG_BLEND);
    // A source factor of one adds the texture's colour unscaled, as for colours already multiplied
    // by their alpha. The lines below switch to scaling by source alpha.
    r.SetBlendFunction(KSG_ONE, KSG_ONE_MINUS_SRC_ALPHA);
    r.BeginPrimitives(KSG_QUADS);
    for (int i = 0; i < 4; ++i) {
      r.AddTextureCoordinate(d.uv[i][0], d.uv[i][1]);
      // Coordinate and colour are sent ahead of the vertex they apply to.
      r.SetColor(1, 0, 0, 1);
      r.AddVertex(float(d.corners[i].x), float(d.corners[i].y), float(d.corners[i].z));
    }
    r.EndPrimitives();
    r.DisableRenderState(KSG_BLEND);
    r.DisableRenderState(KSG_TEXTURE_2D);
    r.SetLineWidth(1.0f);
    r.SetBlendFunction(KSG_SRC_ALPHA, KSG_ONE_MINUS_SRC_ALPHA);
    r.EnableRenderState(KSG_BLEND);
    r.EnableRenderState(KSG_LINE_SMOOTH);
    r.SetColor(1, 0, 0, 1);
    for (const auto& [a, b] : d.segments) Segment(r, a, b);
    for (const auto& head : d.heads) {
      // Set once per head, so twice for each dimension, again to match the calls being compared.
      r.DisableRenderState(KSG_TEXTURE_2D);
      r.SetPolygonRasterMode(KSG_FRONT_AND_BACK, KSG_FILL);
      r.EnableRenderState(KSG_BLEND);
      r.SetBlendFunction(KSG_ONE, KSG_ONE_MINUS_SRC_ALPHA);
      r.BeginPrimitives(KSG_TRIANGLES);
      for (const pmi::Point& v : head) {
        r.SetColor(1, 0, 0, 1);
        r.AddVertex(float(v.x), float(v.y), float(v.z));
      }
      r.EndPrimitives();
    }
    // Switched off so that the next dimension's quad starts without line smoothing.
    r.DisableRenderState(KSG_LINE_SMOOTH);
  }
  EndDimensionFrame(r);
  return Since(start);
}

void BM_RenderDimensions(benchmark::State& state) {
  // Static, so repeated calls of this function share one control and window. It is never deleted,
  // so no COM or window teardown runs at process exit.
  static RenderSession* session = new RenderSession();  // outlives the run
  if (!session->failure.empty()) {
    state.SkipWithError(session->failure.c_str());
    return;
  }
  IKSGraphics& r = *session->renderer.Get();
  const int n = int(state.range(0));
  std::vector<ks::ComPtr<pmi::KS_Dimension>> dimensions;
  for (int i = 0; i < n; ++i) {
    // The grid keeps 10000 dimensions within 1024 x 768: the last, i = 9999, starts at x = 1002,
    // ends at 1010 and lies at y = 723.
    auto dimension = MakeDimension(i, 12 + (i % 100) * 10.0, 30 + (i / 100) * 7.0, 8);
    dimension->SetOrbisLink(session->control.Get());
    _KS_PointStruct position{};
    // The position is read back from the dimension and handed to its layout, which is called per
    // dimension here rather than through a collection. The link to the control is set before that.
    dimension->get_Position(&position);
    dimension->InitializeRendering(position, {1, 0, 0}, {0, 1, 0}, PMIAlignCenter, PMIAlignCenter);
    dimensions.push_back(dimension);
  }
  PMIRenderOptions options{};
  options.lAnnotationColor = 0x0000FF;
  // One frame untimed: the cells' textures are made on their first draw.
  DimensionsFrame(r, dimensions, options);
  // Collected only after the first frame, since PrimitivesOf copies texture handles. The textures
  // belong to cells in dimensions, which therefore has to stay alive while direct is drawn.
  std::vector<DimensionPrimitives> direct;
  for (auto& dimension : dimensions)
    if (dimension->FirstCell()) direct.push_back(PrimitivesOf(*dimension));
  DirectDimensionFrame(r, direct);
  double ours = 0, peer = 0;
  for (auto _ : state) {
    const double seconds = DimensionsFrame(r, dimensions, options);
    state.SetIterationTime(seconds);
    ours += seconds;
    // The peer's frame runs in the same iteration, so both sides meet similar machine conditions,
    // but only the dimensions' own seconds are reported.
    peer += DirectDimensionFrame(r, direct);
  }
  state.counters["line_ratio"] = peer > 0 ? ours / peer : 0;
  // Counts what the direct side drew. A value below n shows that some dimensions had no cell and
  // were left out of it.
  state.counters["dimensions"] = double(direct.size());
}

}  // namespace

// The iteration count is fixed rather than chosen by the library, which bounds the untimed setup
// and peer work that each iteration adds.
BENCHMARK(BM_InitializeDimensions)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(ks::bench::Brief(3));
BENCHMARK(BM_RenderDimensions)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(ks::bench::Brief(5));
