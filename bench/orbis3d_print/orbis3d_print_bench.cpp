// The vector printing engine onto a virtual printer's PDF page against
// cairo stroking the same lines onto a PDF surface of the same page.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/common/build_tree_environment.h"
#include "bench/common/host_window.h"
#include "platform/base/wstr.h"
#include "platform/com/apartment.h"
#include "platform/com/control_site.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/virtual_printer.h"
#include "viewer3d/iks_orbis_print_options.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/printing/vel_vec_printing_engine.h"

namespace {

struct Line {
  // Four points as x, y, z triples, in 600 dpi pixels; z stays 0.
  double points[12];
  // Red, green and blue, each from 0 to 1.
  double colour[3];
  int style, width;
};

// Four-point polylines inside the printable area of an A4 page at 600 dpi.
std::vector<Line> MakeLines(int count) {
  // A fixed seed, so each run draws the same lines.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> x(0, 4600), y(0, 6700), step(-60, 60), unit(0, 1);
  std::vector<Line> lines(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    Line& l = lines[static_cast<size_t>(i)];
    double px = x(random), py = y(random);
    for (int p = 0; p < 4; ++p) {
      l.points[3 * p] = px;
      l.points[3 * p + 1] = py;
      l.points[3 * p + 2] = 0;
      // Each step moves at most 60 pixels per axis, so the fourth point lies within 180 pixels of
      // the first on either axis.
      px += step(random);
      py += step(random);
    }
    l.colour[0] = unit(random), l.colour[1] = unit(random), l.colour[2] = unit(random);
    // Style and width go together: style 0 is 1 wide, style 1 is 2 wide and style 2 is 3 wide.
    l.style = i % 3;
    l.width = 1 + i % 3;
  }
  return lines;
}

std::string Scratch(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

// The clock covers everything from creating the printer DC to deleting it, as CairoPage's runs
// from creating the surface to destroying it.
double EnginePage(const std::vector<Line>& lines, const std::string& pdf) {
  const auto start = std::chrono::steady_clock::now();
  HDC printer = ks::gdi::CreateVirtualPrinterDC(ks::ToUtf16(pdf).c_str(), nullptr);
  DOCINFOW doc{sizeof(DOCINFOW), u"bench", nullptr, nullptr, 0};
  StartDocW(printer, &doc);
  StartPage(printer);
  {
    // The inner block releases this reference to the engine before the page ends and the DC it
    // draws on is deleted.
    ks::ComPtr<Vel_VecPrintingEngine> engine = ks::MakeComObject<Vel_VecPrintingEngine>();
    engine->SetTargetDC(printer);
    for (const Line& l : lines) engine->AddPolyline(4, l.points, l.colour, l.style, l.width);
    // Must come before EndPage, so that lines the engine still holds land on this page.
    engine->Flush(nullptr);
  }
  EndPage(printer);
  EndDoc(printer);
  DeleteDC(printer);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The same strokes straight on cairo: one path per polyline, the page
// scaled from 600 dpi pixels to points.
double CairoPage(const std::vector<Line>& lines, const std::string& pdf) {
  const auto start = std::chrono::steady_clock::now();
  // A4 in points.
  cairo_surface_t* surface = cairo_pdf_surface_create(pdf.c_str(), 595.28, 841.89);
  cairo_t* cr = cairo_create(surface);
  // Scaling comes first, so the translation is in pixels: 150 of them are 18 points. A start at x
  // = 4600 thus lands at 4750 * 0.12 = 570 points, inside the 595.28 wide page.
  cairo_scale(cr, 72.0 / 600, 72.0 / 600);
  cairo_translate(cr, 150, 150);
  const double dash[] = {6}, dashDot[] = {6, 3, 1, 3};
  for (const Line& l : lines) {
    // Colours are cut to 8-bit levels: 0.5 becomes 127 / 255.
    cairo_set_source_rgb(cr, static_cast<int>(l.colour[0] * 255) / 255.0, static_cast<int>(l.colour[1] * 255) / 255.0,
                         static_cast<int>(l.colour[2] * 255) / 255.0);
    cairo_set_line_width(cr, l.width);
    // The dash stays set in the context from one stroke to the next, so solid lines have to clear
    // it.
    if (l.style == 1) cairo_set_dash(cr, dash, 1, 0);
    else if (l.style == 2) cairo_set_dash(cr, dashDot, 4, 0);
    else cairo_set_dash(cr, nullptr, 0, 0);
    // Coordinates are cut to whole pixels and moved to the pixel's centre: 12.7 becomes 12.5.
    cairo_move_to(cr, static_cast<int>(l.points[0]) + 0.5, static_cast<int>(l.points[1]) + 0.5);
    for (int p = 1; p < 4; ++p)
      cairo_line_to(cr, static_cast<int>(l.points[3 * p]) + 0.5, static_cast<int>(l.points[3 * p + 1]) + 0.5);
    cairo_stroke(cr);
  }
  cairo_destroy(cr);
  // Finishing writes out the rest of the PDF, so that work is inside the measured time.
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_VectorPagePdf(benchmark::State& state) {
  const std::vector<Line> lines = MakeLines(static_cast<int>(state.range(0)));
  const std::string ours = Scratch("ks_print_bench_engine.pdf"), theirs = Scratch("ks_print_bench_cairo.pdf");
  double engineSeconds = 0, cairoSeconds = 0;
  for (auto _ : state) {
    const double engine = EnginePage(lines, ours);
    state.SetIterationTime(engine);
    engineSeconds += engine;
    cairoSeconds += CairoPage(lines, theirs);
  }
  // Above 1 the engine is slower than cairo.
  state.counters["cairo_ratio"] = cairoSeconds > 0 ? engineSeconds / cairoSeconds : 0;
  // Each iteration writes to the same two paths, so the sizes are those of the last pages; they
  // must be read before the files are removed.
  const double cairoBytes = static_cast<double>(std::filesystem::file_size(theirs));
  state.counters["pdf_bytes_ratio"] = cairoBytes > 0 ? std::filesystem::file_size(ours) / cairoBytes : 0;
  std::filesystem::remove(ours);
  std::filesystem::remove(theirs);
}
BENCHMARK(BM_VectorPagePdf)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

// An activated control in a host window, its print options asking for an
// A4 picture (fitted to the page) at 150 dpi.
struct RasterPageSession {
  // The environment and COM are set up before the control is created. A missing renderer is kept
  // as text, which the benchmark reports when it skips.
  RasterPageSession() {
    ks::bench::UseBuildTreeEnvironment();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    host = ks::bench::NewHostWindow(800, 600);
    control = ks::MakeComObject<Orbis>();
    site = ks::MakeComObject<ks::ControlSite>(host, RECT{0, 0, 800, 600});
    site->Attach(control->Identity());
    if (!control->Renderer()) failure = "the renderer is missing from the registry";
  }
  ks::ComPtr<ks::ControlSite> site;
  ks::ComPtr<Orbis> control;
  HWND host = nullptr;
  std::string failure;
};

void BM_RasterPage(benchmark::State& state) {
  // Built on the first call, so a run that filters this benchmark out never creates the control.
  static RasterPageSession* session = new RasterPageSession();  // outlives the run
  if (!session->failure.empty()) {
    state.SkipWithError(session->failure.c_str());
    return;
  }
  const std::string pdf = Scratch("ks_print_bench_raster.pdf");
  bool printed = true;
  for (auto _ : state) {
    HDC printer = ks::gdi::CreateVirtualPrinterDC(ks::ToUtf16(pdf).c_str(), nullptr);
    DOCINFOW doc{sizeof(DOCINFOW), u"bench", nullptr, nullptr, 0};
    StartDocW(printer, &doc);
    StartPage(printer);
    // Starts as false, so a call that leaves it alone counts as not printed.
    VARIANT_BOOL res = VARIANT_FALSE;
    session->control->ScenePrintToDevice(reinterpret_cast<LONG_PTR>(printer), &res);
    // One failed page keeps this false for the rest of the run.
    printed = printed && res == VARIANT_TRUE;
    EndPage(printer);
    EndDoc(printer);
    DeleteDC(printer);
  }
  if (!printed) state.SkipWithError("a page was not printed");
  state.counters["pdf_bytes"] = static_cast<double>(std::filesystem::file_size(pdf));
  std::filesystem::remove(pdf);
}
// Without manual time the whole loop body is measured, including creating and deleting the printer
// DC.
BENCHMARK(BM_RasterPage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
