// The 2D control's drawings against peers doing the same job in the same
// run (CPU time of the calling thread, where all the work runs).
//
//   BM_CreateFastMap/N  a drawing's CreateFastMap: 400 x 300 mm, one EMF
//                       layer of N short polylines of 8 points, the default
//                       budget (a 1144 x 858 map)
//     fill_ratio        over BM_CairoFill's time (goal: at most 4 at 100)
//     cairo_ratio       over cairo drawing the same polylines into such a
//                       surface (goal: at most 2 at 10 000)
//   BM_CairoFill/1144x858  cairo making a surface of the map's size and
//                       filling it
//   BM_FullFrame/20x5000  a 1920 x 1080 back-buffer frame of a page of 20
//                       drawings, each one EMF layer of 5,000 polylines, at
//                       rest (the layers drawn, no fast maps)
//     cairo_ratio       over cairo drawing the same polylines with the same
//                       transforms into a surface of that size (goal: at
//                       most 2.5)
//   BM_CairoFrame/20x5000  that cairo frame alone
//   BM_FullFrameMoving/20x5000  the same frame while the view moves and the
//                       frame rate is slow, so the fast maps are drawn
//     fastmap_ratio     over BM_FullFrame's time (goal: at most 0.1)
//   BM_OverlayPaint/1920x1080  an overlay frame (the cached frame copied,
//                       the selected drawing drawn over it with its editing
//                       frame, the overlays) with fast maps allowed, as the
//                       control starts
//     overlay_ratio     over BM_FullFrame's time (goal: at most 0.05)
//     overlay_layers_ratio  the same with the drawing's layers drawn
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <time.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/common/bench_folder.h"
#include "bench/common/brief_run.h"
#include "bench/common/host_window.h"
#include "platform/base/wholefile.h"
#include "platform/com/apartment.h"
#include "platform/com/bstr.h"
#include "platform/com/control_site.h"
#include "platform/gdi/emf_records.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "testing/fake_unknown.h"
#include "viewer2d/iplv_doc_page.h"
#include "viewer2d/plv_doc_page_not_implemented.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/drawings/plv_creators.h"
#include "viewer2d/src/drawings/plv_drawing.h"
#include "viewer2d/src/drawings/plv_query.h"

namespace {

constexpr int kMapWidth = 1144, kMapHeight = 858;
constexpr int kPictureWidth = 2000, kPictureHeight = 1500;

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

const ks::bench::BenchFolder& Folder() {
  static const ks::bench::BenchFolder folder;
  return folder;
}

// N polylines of 8 points over a 2000 x 1500 pixel picture, as EMF bytes
// and as the points cairo draws.
struct Polylines {
  std::vector<uint8_t> emf;
  std::vector<std::vector<ks::emf::PointL>> lines;
};

Polylines MakePolylines(size_t count) {
  Polylines p;
  auto put = [&p](const void* data, size_t n) {
    const size_t at = p.emf.size();
    p.emf.resize(at + n);
    std::memcpy(p.emf.data() + at, data, n);
  };
  ks::emf::Header h;
  h.bounds = {0, 0, kPictureWidth - 1, kPictureHeight - 1};
  h.frame = {0, 0, 52917, 39687};
  put(&h, sizeof h);
  uint32_t seed = 12345;
  for (size_t i = 0; i < count; ++i) {
    // A short run of strokes, as a sheet's detail is: each point within
    // 16 pixels of the one before.
    std::vector<ks::emf::PointL> line(8);
    seed = seed * 1103515245u + 12345u;
    int32_t x = int32_t((seed >> 8) % (kPictureWidth - 200)) + 100, y = int32_t((seed >> 18) % (kPictureHeight - 200)) + 100;
    for (ks::emf::PointL& pt : line) {
      seed = seed * 1103515245u + 12345u;
      x += int32_t((seed >> 8) % 33) - 16;
      y += int32_t((seed >> 18) % 33) - 16;
      pt = {x, y};
    }
    ks::emf::PolyHead head;
    head.head = {ks::emf::kPolyline, static_cast<uint32_t>(sizeof head + 8 * line.size())};
    head.bounds = h.bounds;
    head.count = static_cast<uint32_t>(line.size());
    put(&head, sizeof head);
    put(line.data(), 8 * line.size());
    p.lines.push_back(std::move(line));
  }
  ks::emf::Eof eof;
  put(&eof, sizeof eof);
  h.bytes = static_cast<uint32_t>(p.emf.size());
  h.records = static_cast<uint32_t>(count + 2);
  std::memcpy(p.emf.data(), &h, sizeof h);
  return p;
}

// A page that gives the default budget's share to its one drawing.
class BenchPage final
    : public ks::PlvDocPageNotImplemented<
          ks::testing::FakeUnknown<ks::testing::NoDispatch<IPlvDocPage>, IPlvDocPagePrivate>> {
 public:
  HRESULT STDMETHODCALLTYPE GetFastMapResolution(float* res) override {
    *res = 1144.9f;  // the square root of the default 1310720-pixel budget
    return S_OK;
  }
};

struct SitedControl {
  ks::ComInit com;
  HWND host = nullptr;
  ks::ComPtr<plover::CPlover> control;
  ks::ComPtr<ks::ControlSite> site;

  SitedControl() {
    host = ks::bench::NewHostWindow(640, 480);
    control = ks::MakeComObject<plover::CPlover>();
    site = ks::MakeComObject<ks::ControlSite>(host, RECT{0, 0, 640, 480});
    site->Attach(static_cast<IPlover*>(control.Get()));
  }
  ~SitedControl() {
    site->Detach();
    site = nullptr;
    control = nullptr;
    DestroyWindow(host);
  }
};

// Cairo drawing the polylines into a new surface of the map's size, with
// the picture's pixels scaled onto it.
void CairoLines(const Polylines& p) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kMapWidth, kMapHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, double(kMapWidth) / kPictureWidth, double(kMapHeight) / kPictureHeight);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1.0);
  for (const auto& line : p.lines) {
    cairo_move_to(cr, line[0].x, line[0].y);
    for (size_t i = 1; i < line.size(); ++i) cairo_line_to(cr, line[i].x, line[i].y);
    cairo_stroke(cr);
  }
  cairo_surface_flush(surface);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

void CairoFill() {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kMapWidth, kMapHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgba(cr, 0, 0, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_surface_flush(surface);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

void BM_CreateFastMap(benchmark::State& state) {
  const Polylines p = MakePolylines(static_cast<size_t>(state.range(0)));
  const std::string file = Folder().File("layer_" + std::to_string(state.range(0)) + ".emf");
  if (!ks::WriteFileAtomically(file, std::string(p.emf.begin(), p.emf.end()))) {
    state.SkipWithError("the layer file could not be written");
    return;
  }
  SitedControl sited;
  BenchPage page;
  ks::ComPtr<IKS_PaperSpace> made = plover::PlvCreateDrawing(sited.control.Get());
  auto* drawing = static_cast<plover::PlvDrawing*>(made.Get());
  VARIANT_BOOL ok = VARIANT_FALSE;
  const std::u16string wide = ks::ToUtf16(file);
  drawing->LoadImageW(ks::Bstr(ks::wstring_view(wide)), &ok);
  drawing->SetPage(&page);
  drawing->Move(0, 0);
  drawing->Resize(400, 300);
  if (ok != VARIANT_TRUE) {
    state.SkipWithError("the layer was not loaded");
    return;
  }
  double ours = 0;
  int64_t runs = 0;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    drawing->CreateFastMap();
    ours += ThreadSeconds() - start;
    ++runs;
  }
  if (!drawing->FastMap() || drawing->FastMap()->GetWidth() != UINT(kMapWidth)) {
    state.SkipWithError("no fast map of the expected size");
    return;
  }
  double start = ThreadSeconds();
  for (int64_t i = 0; i < runs; ++i) CairoFill();
  const double fill = ThreadSeconds() - start;
  start = ThreadSeconds();
  for (int64_t i = 0; i < runs; ++i) CairoLines(p);
  const double lines = ThreadSeconds() - start;
  state.counters["fill_ratio"] = fill > 0 ? ours / fill : 0;
  state.counters["cairo_ratio"] = lines > 0 ? ours / lines : 0;
  drawing->SetPage(nullptr);
}
BENCHMARK(BM_CreateFastMap)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_CairoFill(benchmark::State& state) {
  for (auto _ : state) CairoFill();
}
BENCHMARK(BM_CairoFill)->Name("BM_CairoFill/1144x858")->Unit(benchmark::kMillisecond);

// A sited 1920 x 1080 control showing one page of 20 drawings in a 5 x 4
// grid, each one EMF layer of the same polylines.
constexpr int kFrameWidth = 1920, kFrameHeight = 1080;
constexpr int kColumns = 5, kRows = 4;

struct FrameScene {
  ks::ComInit com;
  HWND host = nullptr;
  ks::ComPtr<plover::CPlover> control;
  ks::ComPtr<ks::ControlSite> site;
  std::vector<ks::ComPtr<IPlvDrawing>> drawings;
  Polylines lines;
  bool ok = false;

  explicit FrameScene(size_t records) : lines(MakePolylines(records)) {
    const std::string file = Folder().File("frame_" + std::to_string(records) + ".emf");
    if (!ks::WriteFileAtomically(file, std::string(lines.emf.begin(), lines.emf.end()))) return;
    host = ks::bench::NewHostWindow(kFrameWidth, kFrameHeight);
    control = ks::MakeComObject<plover::CPlover>();
    site = ks::MakeComObject<ks::ControlSite>(host, RECT{0, 0, kFrameWidth, kFrameHeight});
    site->Attach(static_cast<IPlover*>(control.Get()));
    control->SetUnit(1);
    control->FreezeRefresh(VARIANT_TRUE);  // each Add would repaint
    ks::ComPtr<IPlvDocPage> page;
    control->CreatePage(page.Put());
    ks::ComPtr<IPlvDocPages> pages;
    control->get_Pages(pages.Put());
    pages->Add(plover::PlvDispatchVariant(page.Get()));
    control->DisplayPageNumber(1);
    ks::ComPtr<IPlvDrawings> list;
    page->get_Drawings(list.Put());
    const std::u16string wide = ks::ToUtf16(file);
    for (int i = 0; i < kColumns * kRows; ++i) {
      ks::ComPtr<IKS_PaperSpace> sheet;
      control->CreateDrawing(sheet.Put());
      ks::ComPtr<IPlvDrawing> d = plover::PlvQuery<IPlvDrawing>(sheet.Get());
      VARIANT_BOOL loaded = VARIANT_FALSE;
      if (!d || FAILED(d->LoadImageW(ks::Bstr(ks::wstring_view(wide)), &loaded)) || loaded != VARIANT_TRUE) return;
      list->Add(plover::PlvDispatchVariant(sheet.Get()));
      d->MoveTo(8.0f + 51.0f * float(i % kColumns), 8.0f + 48.0f * float(i / kColumns));
      d->ResizeTo(48, 36);
      drawings.push_back(d);
    }
    control->FreezeRefresh(VARIANT_FALSE);
    control->ZoomFit();
    control->SetFastMapsAllowed(false);
    Frame();  // the import positioning and the first boxes
    ok = true;
  }
  ~FrameScene() {
    if (!site) return;
    drawings.clear();
    site->Detach();
    site = nullptr;
    control = nullptr;
    DestroyWindow(host);
  }
  // One paint of the window, and its CPU time.
  double Frame() {
    const double start = ThreadSeconds();
    control->RedrawNow();
    return ThreadSeconds() - start;
  }
  double Moving() {
    plover::PlvCamera& camera = control->Camera();
    for (int i = 0; i < 5; ++i) camera.RecordFrameRate(2.0);
    camera.transition = true;
    return Frame();
  }
  double Overlay() {
    control->RequestOverlayRedraw();
    return Frame();
  }
  // Cairo drawing the same frame: the background, the paper and each
  // drawing's polylines through the view and the drawing's placement.
  double CairoFrame() const {
    const double start = ThreadSeconds();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kFrameWidth, kFrameHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0x70 / 255.0, 0x80 / 255.0, 0x90 / 255.0);
    cairo_paint(cr);
    const plover::PlvCamera& camera = control->Camera();
    const Gdiplus::PointF origin = camera.PaperToScreen({0, 0});
    const Gdiplus::PointF corner = camera.PaperToScreen({266.7f, 203.2f});
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, origin.X, origin.Y, corner.X - origin.X, corner.Y - origin.Y);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (int i = 0; i < kColumns * kRows; ++i) {
      const float x = 8.0f + 51.0f * float(i % kColumns), y = 8.0f + 48.0f * float(i / kColumns);
      const Gdiplus::PointF a = camera.PaperToScreen({x, y}), b = camera.PaperToScreen({x + 48, y + 36});
      cairo_save(cr);
      cairo_translate(cr, a.X, a.Y);
      cairo_scale(cr, (b.X - a.X) / kPictureWidth, (b.Y - a.Y) / kPictureHeight);
      for (const auto& line : lines.lines) {
        cairo_move_to(cr, line[0].x, line[0].y);
        for (size_t k = 1; k < line.size(); ++k) cairo_line_to(cr, line[k].x, line[k].y);
      }
      cairo_restore(cr);
      cairo_set_line_width(cr, 1.0);
      cairo_stroke(cr);
    }
    cairo_surface_flush(surface);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return ThreadSeconds() - start;
  }
};

FrameScene& FrameSceneOf(size_t records) {
  static FrameScene scene(records);
  return scene;
}

constexpr size_t kFrameRecords = 5000;

void BM_FullFrame(benchmark::State& state) {
  FrameScene& scene = FrameSceneOf(kFrameRecords);
  if (!scene.ok) {
    state.SkipWithError("the frame's drawings were not loaded");
    return;
  }
  scene.control->SetFastMapsAllowed(false);
  double ours = 0, cairo = 0;
  for (auto _ : state) {
    const double t = scene.Frame();
    state.SetIterationTime(t);
    ours += t;
    cairo += scene.CairoFrame();
  }
  state.counters["cairo_ratio"] = cairo > 0 ? ours / cairo : 0;
}
BENCHMARK(BM_FullFrame)
    ->Name("BM_FullFrame/20x5000")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(ks::bench::Brief(8));

void BM_CairoFrame(benchmark::State& state) {
  FrameScene& scene = FrameSceneOf(kFrameRecords);
  if (!scene.ok) {
    state.SkipWithError("the frame's drawings were not loaded");
    return;
  }
  for (auto _ : state) state.SetIterationTime(scene.CairoFrame());
}
BENCHMARK(BM_CairoFrame)
    ->Name("BM_CairoFrame/20x5000")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(ks::bench::Brief(8));

void BM_FullFrameMoving(benchmark::State& state) {
  FrameScene& scene = FrameSceneOf(kFrameRecords);
  if (!scene.ok) {
    state.SkipWithError("the frame's drawings were not loaded");
    return;
  }
  scene.control->SetFastMapsAllowed(true);
  scene.Moving();  // the fast maps are made at the first moving frame
  bool mapped = true;
  for (const auto& d : scene.drawings) mapped = mapped && static_cast<plover::PlvDrawing*>(d.Get())->FastMap();
  if (!mapped) {
    state.SkipWithError("the drawings made no fast maps");
    return;
  }
  double moving = 0;
  int64_t runs = 0;
  for (auto _ : state) {
    const double t = scene.Moving();
    state.SetIterationTime(t);
    moving += t;
    ++runs;
  }
  scene.control->SetFastMapsAllowed(false);
  double rest = 0;
  for (int64_t i = 0; i < runs; ++i) rest += scene.Frame();
  state.counters["fastmap_ratio"] = rest > 0 ? moving / rest : 0;
}
BENCHMARK(BM_FullFrameMoving)->Name("BM_FullFrameMoving/20x5000")->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_OverlayPaint(benchmark::State& state) {
  FrameScene& scene = FrameSceneOf(kFrameRecords);
  if (!scene.ok) {
    state.SkipWithError("the frame's drawings were not loaded");
    return;
  }
  // The control as it starts: fast maps allowed, so the selected drawing
  // drawn over the cached frame is its fast map.
  scene.control->SetFastMapsAllowed(true);
  if (!scene.control->SelectDrawing(scene.drawings[7].Get())) {
    state.SkipWithError("the drawing was not selected");
    return;
  }
  scene.Frame();  // the cached frame, with the selection
  int64_t runs = 0;
  double overlay = 0;
  for (auto _ : state) {
    const double t = scene.Overlay();
    state.SetIterationTime(t);
    overlay += t;
    ++runs;
  }
  // The same overlay cycle with the drawing's layers drawn, and the frame
  // at rest of BM_FullFrame.
  scene.control->SetFastMapsAllowed(false);
  double rest = 0, layers = 0;
  for (int i = 0; i < 4; ++i) rest += scene.Frame();
  for (int i = 0; i < 4; ++i) layers += scene.Overlay();
  state.counters["overlay_ratio"] = rest > 0 ? (overlay / double(runs)) / (rest / 4) : 0;
  state.counters["overlay_layers_ratio"] = rest > 0 ? layers / rest : 0;
  scene.control->ClearSelections();
}
BENCHMARK(BM_OverlayPaint)->Name("BM_OverlayPaint/1920x1080")->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
