// The 2D control's drawables against peers doing the same job in the same
// run (CPU time of the calling thread, where all the work runs).
//
//   BM_SnapBuild/N    the snap walk and grid of a metafile of N vertices
//     walk_ratio      over BM_WalkRecords' time (goal: at most 3)
//   BM_WalkRecords/N  ReadEmfRecords and EmfPolyPoints over the same bytes
//   BM_SnapQuery/N    nearest-point queries of that grid, 16 an iteration
//     scan_ratio      one query over BM_SnapScan's time (goal: at most 0.05)
//   BM_SnapScan/N     the nearest of all N points by a plain loop
//   BM_LoadPng/WxH    a raster drawable's LoadImage of a W x H PNG
//     png_ratio       over libpng decoding the same file (goal: at most 1.5)
//   BM_PlayMetafile/N a metafile drawable drawing an EMF+ dual file of N
//                     records (half EMF+, half their fallback) into 1920 x 1080
//     cairo_ratio     over BM_CairoDirect's time (goal: at most 2)
//   BM_CairoDirect/N  cairo drawing the same primitives on the same surface
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <png.h>
#include <time.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/common/bench_folder.h"
#include "bench/common/brief_run.h"
#include "bench/common/host_window.h"
#include "platform/com/apartment.h"
#include "platform/com/bstr.h"
#include "platform/com/control_site.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/emf_reader.h"
#include "platform/gdi/emf_records.h"
#include "platform/gdi/surface_dc.h"
#include "platform/gdiplus/graphics.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "testing/metafile_fixtures.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/drawables/plv_metafile.h"
#include "viewer2d/src/drawables/plv_raster.h"
#include "viewer2d/src/drawables/plv_snap_walk.h"
#include "viewer2d/tests/stand_in_layer.h"

namespace {

// Seconds of CPU time spent by the calling thread. The zero point means nothing by itself, so
// callers subtract two readings. Work done on another thread would not show up in the difference.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The function-local static is built on the first call and shared by the benchmarks here, so the
// files they write and the control's working folder lie in the same place.
const ks::bench::BenchFolder& Folder() {
  static const ks::bench::BenchFolder folder;
  return folder;
}

// A metafile of `points` vertices in 32-bit polylines of 100 points, over a
// 2000 x 1000 pixel image.
std::vector<uint8_t> PolylineMetafile(size_t points) {
  std::vector<uint8_t> out;
  auto put = [&out](const void* p, size_t n) {
    const size_t at = out.size();
    out.resize(at + n);
    std::memcpy(out.data() + at, p, n);
  };
  // The header goes in first to hold its place. Its size and record count are known only at the
  // end, when it is copied over the start of the buffer again.
  ks::emf::Header h;
  h.bounds = {0, 0, 1999, 999};
  h.frame = {0, 0, 52917, 26458};
  put(&h, sizeof h);
  // Starts at 2 to count the header and the end record; each polyline adds one. 70000 points make
  // 700 polylines and so 702 records.
  uint32_t records = 2;
  // A fixed seed gives the same bytes on each call, so BM_SnapBuild and BM_WalkRecords measure the
  // same input for the same N.
  uint32_t seed = 12345;
  for (size_t done = 0; done < points;) {
    // The last polyline takes what is left: 250 points become records of 100, 100 and 50.
    const uint32_t n = static_cast<uint32_t>(std::min<size_t>(100, points - done));
    ks::emf::PolyHead head;
    // The record size is the fixed head plus 8 bytes a point, two 32-bit coordinates. It must
    // match what is put below, since a reader steps to the next record by it.
    head.head = {ks::emf::kPolyline, static_cast<uint32_t>(sizeof head + 8 * n)};
    head.bounds = {0, 0, 1999, 999};
    head.count = n;
    put(&head, sizeof head);
    for (uint32_t i = 0; i < n; ++i) {
      // Unsigned arithmetic wraps modulo 2^32, which the generator relies on. The coordinates come
      // from the higher bits, as the low bits of such a generator repeat quickly. The first step
      // turns 12345 into 3554416254, which gives the point (438, 389).
      seed = seed * 1103515245u + 12345u;
      const int32_t xy[2] = {int32_t((seed >> 8) % 2000), int32_t((seed >> 20) % 1000)};
      put(xy, sizeof xy);
    }
    done += n;
    ++records;
  }
  ks::emf::Eof eof;
  put(&eof, sizeof eof);
  h.bytes = static_cast<uint32_t>(out.size());
  h.records = records;
  // The copy must come after the last put, because growing the vector can move its storage and the
  // totals must include the end record.
  std::memcpy(out.data(), &h, sizeof h);
  return out;
}

// Returns the number of vertices in the polylines that could be read. Callers hand the total to
// DoNotOptimize, so the compiler cannot drop the walk.
size_t WalkRecords(const std::vector<uint8_t>& bytes) {
  std::vector<ks::EmfRecord> records;
  std::string error;
  ks::ReadEmfRecords(bytes, records, error);
  std::vector<ks::emf::PointL> points;
  size_t total = 0;
  for (const ks::EmfRecord& r : records)
    if (r.type == ks::emf::kPolyline && ks::EmfPolyPoints(r, points)) total += points.size();
  return total;
}

void BM_SnapBuild(benchmark::State& state) {
  const std::vector<uint8_t> bytes = PolylineMetafile(static_cast<size_t>(state.range(0)));
  double ours = 0;
  int64_t runs = 0;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    plover::PlvSnapGrid grid = plover::PlvBuildSnapGrid(bytes, 2000, 1000);
    benchmark::DoNotOptimize(grid.Cells());
    // The reading is taken while the grid still exists, so freeing it counts in the benchmark's
    // reported time but not in the ratio.
    ours += ThreadSeconds() - start;
    ++runs;
  }
  const double start = ThreadSeconds();
  // The peer runs as many times as the timed loop did, so the two sums divide directly. It runs
  // after the loop and stays out of the reported time.
  for (int64_t i = 0; i < runs; ++i) benchmark::DoNotOptimize(WalkRecords(bytes));
  const double peer = ThreadSeconds() - start;
  state.counters["walk_ratio"] = peer > 0 ? ours / peer : 0;
}
BENCHMARK(BM_SnapBuild)->Arg(70000)->Unit(benchmark::kMillisecond);

void BM_WalkRecords(benchmark::State& state) {
  const std::vector<uint8_t> bytes = PolylineMetafile(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(WalkRecords(bytes));
}
BENCHMARK(BM_WalkRecords)->Arg(70000)->Unit(benchmark::kMillisecond);

// Compares squared distances, which order the points as true distances would and need no square
// root. On a tie the earlier point stays; an empty list returns a zeroed point.
plover::PlvPoint ScanNearest(const std::vector<plover::PlvPoint>& points, float x, float y) {
  plover::PlvPoint best{};
  float d = 1e30f;
  for (const plover::PlvPoint& p : points) {
    const float e = (p.x - x) * (p.x - x) + (p.y - y) * (p.y - y);
    if (e < d) d = e, best = p;
  }
  return best;
}

void BM_SnapQuery(benchmark::State& state) {
  const std::vector<uint8_t> bytes = PolylineMetafile(static_cast<size_t>(state.range(0)));
  plover::PlvMetafileState walked;
  // The extent is set before the walk and equals the size given to the grid, so the scan and the
  // grid work on points in the same space.
  walked.viewportExt = {2000, 1000};
  plover::PlvWalkMetafile(bytes, walked);
  const plover::PlvSnapGrid grid = plover::PlvBuildSnapGrid(bytes, 2000, 1000);
  const plover::PlvSnapPlacement at{2000, 1000, 0, 0, 2000, 1000};
  // The queries are timed kBatch at a time: reading the thread's CPU clock
  // is a system call that costs about as much as one query.
  constexpr int kBatch = 16;
  double ours = 0;
  int64_t runs = 0;
  float x = 3, y = 7;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    for (int k = 0; k < kBatch; ++k) {
      // Steps before querying, so the first query is at (16.7, 14.3). x and y wrap separately,
      // after 147 and 136 steps; these share no factor, so the pairs repeat only after 19992
      // queries. The limit is tested before the step, so x can reach about 2003, just past the
      // right edge.
      x = x > 1990 ? 3 : x + 13.7f, y = y > 990 ? 7 : y + 7.3f;
      plover::PlvPoint hit;
      benchmark::DoNotOptimize(grid.Nearest(x, y, at, &hit));
    }
    ours += ThreadSeconds() - start;
    ++runs;
  }
  const double start = ThreadSeconds();
  // A fixed position will do here, since the scan visits every point wherever the query lies.
  for (int64_t i = 0; i < runs; ++i) benchmark::DoNotOptimize(ScanNearest(walked.points, 500, 500));
  const double peer = ThreadSeconds() - start;
  // Each run holds kBatch queries but one scan, hence the extra division. 1.6 ms of queries
  // against 10 ms of scans gives 1.6 / 16 / 10 = 0.01.
  state.counters["scan_ratio"] = peer > 0 ? ours / kBatch / peer : 0;
}
BENCHMARK(BM_SnapQuery)->Arg(70000)->Unit(benchmark::kMicrosecond);

void BM_SnapScan(benchmark::State& state) {
  const std::vector<uint8_t> bytes = PolylineMetafile(static_cast<size_t>(state.range(0)));
  plover::PlvMetafileState walked;
  walked.viewportExt = {2000, 1000};
  plover::PlvWalkMetafile(bytes, walked);
  for (auto _ : state) benchmark::DoNotOptimize(ScanNearest(walked.points, 500, 500));
}
BENCHMARK(BM_SnapScan)->Arg(70000)->Unit(benchmark::kMicrosecond);

// The file name is fixed, so a call with another size replaces the earlier picture.
std::string WritePng(int w, int h) {
  const std::string path = Folder().File("picture.png");
  FILE* f = std::fopen(path.c_str(), "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<uint8_t> row(static_cast<size_t>(w) * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The casts keep the low byte, so the pattern repeats every 256 pixels. At x = 300, y = 5
      // the pixel is red 44, green 5, blue 41, and opaque.
      row[4 * x] = uint8_t(x), row[4 * x + 1] = uint8_t(y), row[4 * x + 2] = uint8_t(x ^ y), row[4 * x + 3] = 255;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
  return path;
}

void DecodeWithLibpng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return;
  // The format must be set before PNG_IMAGE_SIZE is used, because the size depends on it. Four
  // bytes a pixel make 48,000,000 bytes for 4000 x 3000, and allocating them is part of the peer's
  // time.
  image.format = PNG_FORMAT_BGRA;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
  benchmark::DoNotOptimize(pixels.data());
}

void BM_LoadPng(benchmark::State& state) {
  // Declared first so that it is destroyed last, after the COM pointers below.
  ks::ComInit com;
  const std::string path = WritePng(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  HWND host = ks::bench::NewHostWindow(800, 600);
  ks::ComPtr<plover::CPlover> control = ks::MakeComObject<plover::CPlover>();
  ks::ComPtr<ks::ControlSite> site = ks::MakeComObject<ks::ControlSite>(host, RECT{0, 0, 640, 480});
  site->Attach(static_cast<IPlover*>(control.Get()));
  ks::Bstr folder{ks::wstring_view(ks::ToUtf16(Folder().File("")))};
  control->put_WorkingFolder(folder.Get());
  ks::ComPtr<plover::PlvRaster> raster = ks::MakeComObject<plover::PlvRaster>();
  VARIANT_BOOL ok = VARIANT_FALSE;
  VARIANT owner{};
  owner.vt = 26;  // VT_PTR
  // The VARIANT carries the bare pointer and holds no reference of its own; the control pointer
  // above keeps the object alive.
  owner.byref = control.Get();
  raster->Init(owner, &ok);
  ks::Bstr name{ks::wstring_view(ks::ToUtf16(path))};
  double ours = 0;
  int64_t runs = 0;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    raster->LoadImage(name.Get(), &ok);
    ours += ThreadSeconds() - start;
    ++runs;
  }
  // Does not return, so that the teardown below still runs after a failed load.
  if (ok != VARIANT_TRUE) state.SkipWithError("the raster did not load");
  const double start = ThreadSeconds();
  for (int64_t i = 0; i < runs; ++i) DecodeWithLibpng(path);
  const double peer = ThreadSeconds() - start;
  state.counters["png_ratio"] = peer > 0 ? ours / peer : 0;
  // The raster goes before the control it was given as owner, and the window goes last, after the
  // site that was built on it.
  raster = nullptr;
  site->Detach();
  site = nullptr;
  control = nullptr;
  DestroyWindow(host);
}
// The iteration count is set through Brief instead of being found by the library's own timing.
BENCHMARK(BM_LoadPng)->Args({4000, 3000})->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(5));

// The primitives of the played file: polylines of 8 points and filled
// quadrilaterals, each one record, over 1920 x 1080 pixels.
struct Primitive {
  bool fill;
  // Opaque 0xAARRGGBB, used for fills; the lines are drawn with the one dark grey pen.
  uint32_t argb;
  // x and y alternate, so the number of points is half the size.
  std::vector<float> xy;
};

std::vector<Primitive> Primitives(size_t count) {
  std::vector<Primitive> out;
  uint32_t seed = 777;
  const auto next = [&seed](uint32_t range) {
    seed = seed * 1103515245u + 12345u;
    return float((seed >> 8) % range);
  };
  for (size_t k = 0; k < count; ++k) {
    // Odd k are fills. The top 24 bits of the wrapped product become the colour: k = 1 gives
    // 0xFF9E3779.
    Primitive p{k % 2 == 1, 0xFF000000u | (uint32_t(k) * 2654435761u >> 8), {}};
    const float x = next(1800), y = next(1000);
    // A braced list is evaluated left to right, so x takes its random number before y and the
    // sequence stays fixed. The largest values are 1799 + 119 = 1918 and 999 + 79 = 1078, inside
    // the picture.
    for (int j = 0; j < (p.fill ? 4 : 8); ++j) p.xy.insert(p.xy.end(), {x + next(120), y + next(80)});
    out.push_back(std::move(p));
  }
  return out;
}

// Writes each primitive twice, as an EMF+ record and as the plain EMF record that stands for it in
// a player without EMF+.
std::vector<uint8_t> DualFile(const std::vector<Primitive>& primitives) {
  using ks::testing::Bytes;
  ks::testing::EmfBuilder b(1920, 1080);
  b.Plus(ks::emfplus::kHeader, ks::emfplus::kFlagDual,
         Bytes().Put(ks::emfplus::kVersion).Put(ks::emfplus::kHeaderVideoDisplay).Put(96u).Put(96u));
  // The high byte of the flags is the object type and the low byte its slot, here 0. The DrawLines
  // records below name slot 0 and so use this pen.
  b.Plus(ks::emfplus::kObject, uint16_t(ks::emfplus::kObjectPen << 8), ks::testing::PlusPen(1, 0xFF202020));
  for (const Primitive& p : primitives) {
    Bytes points, small;
    // The coordinates are whole numbers no larger than 1918, so the 16-bit copy loses nothing and
    // both forms describe the same shape.
    for (float v : p.xy) points.Put(v), small.Put(int16_t(v));
    const uint32_t n = uint32_t(p.xy.size() / 2);
    if (p.fill)
      b.Plus(ks::emfplus::kFillPolygon, ks::emfplus::kFlagBrushIsColor, Bytes().Put(p.argb).Put(n).Append(points.data));
    else
      b.Plus(ks::emfplus::kDrawLines, 0, Bytes().Put(n).Append(points.data));
    b.Record(p.fill ? ks::emf::kPolygon16 : ks::emf::kPolyline16, Bytes().I32({0, 0, 0, 0}).Put(n).Append(small.data));
  }
  b.Plus(ks::emfplus::kEndOfFile, 0, Bytes());
  return b.Finish();
}

void CairoDirect(cairo_surface_t* surface, const std::vector<Primitive>& primitives) {
  cairo_t* cr = cairo_create(surface);
  cairo_set_line_width(cr, 1);
  for (const Primitive& p : primitives) {
    cairo_move_to(cr, p.xy[0], p.xy[1]);
    // Starts at index 2 because the first pair went to the move. Filling or stroking clears the
    // path, so the next primitive starts afresh.
    for (size_t j = 2; j < p.xy.size(); j += 2) cairo_line_to(cr, p.xy[j], p.xy[j + 1]);
    if (p.fill) {
      cairo_close_path(cr);
      cairo_set_source_rgba(cr, ((p.argb >> 16) & 0xFF) / 255.0, ((p.argb >> 8) & 0xFF) / 255.0,
                            (p.argb & 0xFF) / 255.0, 1);
      cairo_fill(cr);
    } else {
      cairo_set_source_rgba(cr, 0x20 / 255.0, 0x20 / 255.0, 0x20 / 255.0, 1);
      cairo_stroke(cr);
    }
  }
  cairo_destroy(cr);
  // Finishes any pending drawing inside the caller's timed span.
  cairo_surface_flush(surface);
}

void BM_PlayMetafile(benchmark::State& state) {
  ks::ComInit com;
  // Each primitive becomes two records, so 10000 records need 5000 primitives. The peer draws
  // those 5000 once each.
  const std::vector<Primitive> primitives = Primitives(size_t(state.range(0)) / 2);
  const std::string path = Folder().File("dual.emf");
  const std::vector<uint8_t> bytes = DualFile(primitives);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  HWND host = ks::bench::NewHostWindow(800, 600);
  ks::ComPtr<plover::CPlover> control = ks::MakeComObject<plover::CPlover>();
  ks::ComPtr<ks::ControlSite> site = ks::MakeComObject<ks::ControlSite>(host, RECT{0, 0, 640, 480});
  site->Attach(static_cast<IPlover*>(control.Get()));
  ks::Bstr folder{ks::wstring_view(ks::ToUtf16(Folder().File("")))};
  control->put_WorkingFolder(folder.Get());
  ks::ComPtr<plover::PlvMetafile> metafile = ks::MakeComObject<plover::PlvMetafile>();
  VARIANT_BOOL ok = VARIANT_FALSE;
  VARIANT owner{};
  owner.vt = 26;  // VT_PTR
  owner.byref = control.Get();
  metafile->Init(owner, &ok);
  plover_test::StandInLayer layer;
  metafile->SetLayer(&layer);
  ks::Bstr name{ks::wstring_view(ks::ToUtf16(path))};
  metafile->LoadImage(name.Get(), &ok);
  if (ok != VARIANT_TRUE) state.SkipWithError("the metafile did not load");
  metafile->BuildSnapData();  // built once, as the first draw does; not timed
  cairo_surface_t* surface = ks::gdi::CreateWindowSurface(1920, 1080);
  HDC dc = ks::gdi::CreateSurfaceDC(surface);
  double ours = 0;
  int64_t runs = 0;
  {
    // The inner block ends the Graphics before its DC is deleted, and the override is cleared
    // while the object still exists.
    Gdiplus::Graphics g(dc);
    g.SetPageUnit(Gdiplus::UnitPixel);
    control->SetGraphicsOverride(&g);
    for (auto _ : state) {
      const double start = ThreadSeconds();
      if (metafile->Render() != S_OK) state.SkipWithError("the metafile did not render");
      ours += ThreadSeconds() - start;
      ++runs;
    }
    control->ClearGraphicsOverride();
  }
  const ks::MetafileCounts counts = metafile->Picture()->GetPlayCounts();
  // Skipped records would mean the control did less work than cairo, and the ratio would not
  // compare like with like.
  if (counts.skipped) state.SkipWithError("records were skipped");
  const double start = ThreadSeconds();
  for (int64_t i = 0; i < runs; ++i) CairoDirect(surface, primitives);
  const double peer = ThreadSeconds() - start;
  state.counters["cairo_ratio"] = peer > 0 ? ours / peer : 0;
  state.counters["played"] = double(counts.played);
  state.counters["fallback"] = double(counts.fallback);
  // The DC goes before the surface it draws on.
  DeleteDC(dc);
  ks::gdi::ReleaseSurface(surface);
  // The layer is a local declared after the metafile pointer and would be destroyed first, so the
  // metafile must let go of it here.
  metafile->SetLayer(nullptr);
  metafile = nullptr;
  site->Detach();
  site = nullptr;
  control = nullptr;
  DestroyWindow(host);
}
BENCHMARK(BM_PlayMetafile)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_CairoDirect(benchmark::State& state) {
  const std::vector<Primitive> primitives = Primitives(size_t(state.range(0)) / 2);
  // The surface and the primitives are made outside the loop, so the loop times drawing alone.
  cairo_surface_t* surface = ks::gdi::CreateWindowSurface(1920, 1080);
  for (auto _ : state) CairoDirect(surface, primitives);
  ks::gdi::ReleaseSurface(surface);
}
BENCHMARK(BM_CairoDirect)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
