// The command bars against what they are built over, each pair on the same
// input in the same run:
// - BM_CommandBarsPaint/200: the bars window of 200 controls (four tool bars
//   of icon buttons and captioned buttons) painted, against cairo drawing
//   the same rows, faces, images and captions straight on an image surface
//   (cairo_ratio, goal at most 1.5).
// Each ratio is the command bars' time over its peer's.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/gdi/sys_colors.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

constexpr int kBarsWidth = 2400;
constexpr int kRows = 4;

// Every other control has an image; the others show their caption.
ks::ui::CommandBarLayout BenchLayout(int controls) {
  ks::ui::CommandBarLayout layout;
  const int perRow = controls / kRows;
  for (int row = 0; row < kRows; ++row) {
    ks::ui::CommandBarLayoutBar bar(row + 1, u"Bar " + ks::ToUtf16(std::to_string(row)),
                                    ks::ui::CommandBarKind::kToolBar);
    for (int i = 0; i < perRow; ++i) {
      const int id = 1000 + row * perRow + i;
      ks::ui::CommandBarLayoutControl c(ks::ui::CommandBarControlType::kButton, id,
                                        u"Cmd " + ks::ToUtf16(std::to_string(id)));
      c.beginGroup = i % 8 == 0 && i > 0;
      bar.controls.push_back(c);
    }
    layout.bars.push_back(bar);
  }
  return layout;
}

void SetBarsSource(cairo_t* cr, COLORREF c) {
  cairo_set_source_rgb(cr, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0);
}

// The bars as the window paints them, by cairo alone.
void CairoBars(cairo_surface_t* target, cairo_surface_t* icon, const ks::ui::CommandBars& bars, int width,
               int height) {
  cairo_t* cr = cairo_create(target);
  SetBarsSource(cr, GetSysColor(COLOR_BTNFACE));
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_fill(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 11);
  cairo_set_line_width(cr, 1);
  for (size_t b = 1; b <= bars.Count(); ++b) {
    const auto bar = bars.Item(b);
    const int bottom = static_cast<int>(b) * ks::ui::kLargeToolBarHeight;
    SetBarsSource(cr, GetSysColor(COLOR_BTNSHADOW));
    cairo_move_to(cr, 0, bottom - 0.5);
    cairo_line_to(cr, width, bottom - 0.5);
    cairo_stroke(cr);
    for (const auto& control : bar->Controls().All()) {
      const RECT r = control->Bounds();
      if (control->Id() % 2) {
        cairo_set_source_surface(cr, icon, r.left + 4, r.top + 3);
        cairo_paint(cr);
      } else {
        SetBarsSource(cr, GetSysColor(COLOR_BTNTEXT));
        cairo_move_to(cr, r.left + 4, r.top + 18);
        cairo_show_text(cr, ks::ToUtf8(control->Caption()).c_str());
      }
    }
  }
  cairo_destroy(cr);
}

void BM_CommandBarsPaint(benchmark::State& state) {
  const int controls = static_cast<int>(state.range(0));
  const int height = kRows * ks::ui::kLargeToolBarHeight;
  HWND window = CreateWindowExW(0, ks::ui::kCommandBarsClass, nullptr, WS_POPUP | WS_VISIBLE, 0, 0, kBarsWidth,
                                height, nullptr, nullptr, nullptr, nullptr);
  std::shared_ptr<ks::ui::CommandBars> bars = ks::ui::CommandBarsOf(window);
  bars->ApplyLayout(BenchLayout(controls));
  std::vector<uint32_t> pixels(24 * 24, 0xFF3070C0);
  for (int id = 1001; id < 1000 + controls; id += 2) bars->SetImage(id, 24, 24, pixels.data());
  cairo_surface_t* icon = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 24, 24);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kBarsWidth, height);
  double barsTime = 0, cairoTime = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    barsTime += Seconds(start);
    start = Clock::now();
    CairoBars(surface, icon, *bars, kBarsWidth, height);
    cairo_surface_flush(surface);
    cairoTime += Seconds(start);
  }
  cairo_surface_destroy(surface);
  cairo_surface_destroy(icon);
  DestroyWindow(window);
  state.counters["cairo_ratio"] = barsTime / cairoTime;
}
BENCHMARK(BM_CommandBarsPaint)->Arg(200)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
