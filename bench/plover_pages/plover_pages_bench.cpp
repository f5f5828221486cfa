// The 2D control's pages against peers doing the same job in the same run
// (CPU time of the calling thread, where all the work runs).
//
//   BM_PickMarkup/10000  CPlover::PickMarkup at 1,000 window points over
//                        10^4 markups of a kind that hits its box.
//     box_ratio          its time over the box loop's (goal: at most 20)
//   BM_BoxLoop/10000     the same points turned into page points through
//                        the camera, tested against an array of the boxes.
//   BM_PageFrame/1920x1080  a full frame of an empty A3 page with its grid,
//                        crop marks, rulers and border.
//     cairo_ratio        over cairo drawing the same lines, fills and
//                        strings into a surface of that size (goal: at
//                        most 2)
//   BM_Open3D/1000       LoadDocument of a package of 1,000 drawings, each a
//                        256 x 256 PNG.
//     parse_ratio        over the package unzipped into a folder, its
//                        document parsed by libxml2 and its images decoded
//                        by libpng (goal: at most 2)
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <libxml/parser.h>
#include <png.h>
#include <time.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/common/bench_folder.h"
#include "bench/common/brief_run.h"
#include "bench/common/host_window.h"
#include "platform/com/apartment.h"
#include "platform/com/bstr.h"
#include "platform/com/control_site.h"
#include "viewer2d/src/drawings/plv_query.h"
#include "viewer2d/tests/box_markup_kind.h"
#include "viewer3d/package/package_3d.h"

namespace {

// The window of the picking scene in pixels, and the number of points tried in one pass. Both
// halves of the picking comparison use the same 1,000 points, so changing kPoints scales both
// times and leaves the meaning of box_ratio as it is.
constexpr int kWidth = 1280, kHeight = 960, kPoints = 1000;

// CPU time used by the calling thread alone, in seconds. Time spent waiting or running on another
// thread is not in it, so a difference of two readings counts just the work done here between
// them.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Box {
  float x, y, w, h;
};

// The sited control with its markups, next to a plain copy of the same rectangles and the window
// points to try. The member com is declared first, so it is constructed before the COM pointers
// and destroyed after them.
struct Scene {
  ks::ComInit com;
  HWND host = nullptr;
  ks::ComPtr<plover::CPlover> control;
  ks::ComPtr<ks::ControlSite> site;
  std::vector<Box> boxes;
  std::vector<POINT> points;

  // Builds the control in its host window, gives it one displayed page and fills that page with
  // boxes. The freeze is not lifted afterwards, since neither picking nor the box loop needs a
  // drawn frame.
  explicit Scene(int markups) {
    host = ks::bench::NewHostWindow(kWidth, kHeight);
    control = ks::MakeComObject<plover::CPlover>();
    site = ks::MakeComObject<ks::ControlSite>(host, RECT{0, 0, kWidth, kHeight});
    site->Attach(static_cast<IPlover*>(control.Get()));
    // Each Add repaints; the frozen control draws nothing meanwhile.
    control->FreezeRefresh(VARIANT_TRUE);
    ks::ComPtr<IPlvDocPage> page;
    control->CreatePage(page.Put());
    ks::ComPtr<IPlvDocPages> pages;
    control->get_Pages(pages.Put());
    // The page has to be in the collection before DisplayPageNumber(1) can refer to it, and the
    // markups then go to that displayed page.
    pages->Add(plover::PlvDispatchVariant(page.Get()));
    control->DisplayPageNumber(1);
    ks::ComPtr<IPlvMarkups> list;
    page->get_Markups(list.Put());
    // A fixed seed gives the same boxes and points on each run of the program, so the ratios of
    // two runs compare like with like.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0, 260), y(0, 200);
    for (int i = 0; i < markups; ++i) {
      // Braces evaluate their items from left to right, so x is drawn before y; the arguments of
      // an ordinary call would leave that order open. With 10,000 boxes of 2 x 2 over 260 x 200, a
      // point in that area lies in 10,000 * 4 / 52,000 = 0.77 boxes on average, so the points give
      // both hits and misses.
      const Box b{x(random), y(random), 2, 2};
      boxes.push_back(b);
      ks::ComPtr<plover_test::BoxMarkup> m = ks::MakeComObject<plover_test::BoxMarkup>(b.x, b.y, b.w, b.h);
      list->Add(plover::PlvDispatchVariant(static_cast<IDispatch*>(m.Get())));
    }
    // The integer distribution includes both its ends, hence the - 1: x runs from 0 to 1279 and y
    // from 0 to 959, all inside the window.
    std::uniform_int_distribution<int> px(0, kWidth - 1), py(0, kHeight - 1);
    for (int i = 0; i < kPoints; ++i) points.push_back({px(random), py(random)});
  }
  // The site is detached while the control still exists, then both references are dropped, and the
  // host window goes last because the control was sited in it.
  ~Scene() {
    site->Detach();
    site = nullptr;
    control = nullptr;
    DestroyWindow(host);
  }
  // Picks at each point in turn and counts those that gave a markup. The count is returned so that
  // the caller can keep the compiler from dropping the work.
  int PickAll() {
    int hits = 0;
    for (const POINT& p : points) hits += control->PickMarkup(p.x, p.y) ? 1 : 0;
    return hits;
  }
  // The least work that answers the same question: each window point is turned into a page point
  // once and then compared with the boxes, edges included. A miss walks through all the boxes, so
  // one pass makes at most 1,000 * 10,000 = 10 million tests.
  int LoopAll() {
    int hits = 0;
    const plover::PlvCamera& camera = control->Camera();
    for (const POINT& p : points) {
      const Gdiplus::PointF q = camera.ScreenToPaper({static_cast<float>(p.x), static_cast<float>(p.y)});
      for (const Box& b : boxes)
        if (q.X >= b.x && q.X <= b.x + b.w && q.Y >= b.y && q.Y <= b.y + b.h) {
          // One hit settles the point, as one pick does, so a point under two overlapping boxes
          // counts once.
          ++hits;
          break;
        }
    }
    return hits;
  }
};

// The scene is built on the first call and shared from then on. The count is used by that first
// call alone, so the benchmarks that share the scene must pass the same number, as both do with
// 10000.
Scene& SceneOf(int markups) {
  static Scene scene(markups);
  return scene;
}

void BM_PickMarkup(benchmark::State& state) {
  Scene& scene = SceneOf(static_cast<int>(state.range(0)));
  double picking = 0, looping = 0;
  // Both halves run in each iteration, one right after the other, so a change in the machine's
  // speed touches both sides of the ratio. The library's own timer spans the two of them;
  // box_ratio is what separates them.
  for (auto _ : state) {
    const double t0 = ThreadSeconds();
    benchmark::DoNotOptimize(scene.PickAll());
    const double t1 = ThreadSeconds();
    benchmark::DoNotOptimize(scene.LoopAll());
    looping += ThreadSeconds() - t1;
    picking += t1 - t0;
  }
  state.counters["box_ratio"] = looping > 0 ? picking / looping : 0;
}
BENCHMARK(BM_PickMarkup)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_BoxLoop(benchmark::State& state) {
  Scene& scene = SceneOf(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(scene.LoopAll());
}
BENCHMARK(BM_BoxLoop)->Arg(10000)->Unit(benchmark::kMillisecond);

// ---- a full frame of an empty A3 page

constexpr int kFrameWidth = 1920, kFrameHeight = 1080;

// A control showing one empty page, used by BM_PageFrame and then by BM_Open3D. The latter loads
// its package into this same control and clears it at the end, so the frame benchmark is
// registered before it.
struct PageScene {
  ks::ComInit com;
  HWND host = nullptr;
  ks::ComPtr<plover::CPlover> control;
  ks::ComPtr<ks::ControlSite> site;

  PageScene() {
    host = ks::bench::NewHostWindow(kFrameWidth, kFrameHeight);
    control = ks::MakeComObject<plover::CPlover>();
    site = ks::MakeComObject<ks::ControlSite>(host, RECT{0, 0, kFrameWidth, kFrameHeight});
    site->Attach(static_cast<IPlover*>(control.Get()));
    control->SetUnit(1);
    // A3 on its side, in millimetres. CairoPageFrame repeats the 420 x 297, the border of 2 and
    // the grid as its own drawing steps, so a change here needs the same change there.
    control->put_PageWidth(420);
    control->put_PageHeight(297);
    control->put_ViewGrid(VARIANT_TRUE);
    control->put_BorderWidth(2);
    ks::ComPtr<IPlvDocPage> page;
    control->CreatePage(page.Put());
    ks::ComPtr<IPlvDocPages> pages;
    control->get_Pages(pages.Put());
    pages->Add(plover::PlvDispatchVariant(page.Get()));
    control->DisplayPageNumber(1);
    control->ZoomFit();
    // One frame is drawn before any timing, so that whatever the first draw has to set up is not
    // counted in the measured frames.
    control->RedrawNow();
  }
  ~PageScene() {
    site->Detach();
    site = nullptr;
    control = nullptr;
    DestroyWindow(host);
  }
  // Redraws the whole frame at once and gives the thread's CPU seconds it took.
  double Frame() {
    const double start = ThreadSeconds();
    control->RedrawNow();
    return ThreadSeconds() - start;
  }
};

PageScene& ThePageScene() {
  static PageScene scene;
  return scene;
}

// Cairo scales the line width with the current transform. On the page, where one unit is z pixels,
// callers therefore pass 1 / z for a line one pixel wide; in window space they pass pixels.
void CairoLine(cairo_t* cr, double x0, double y0, double x1, double y1, double width) {
  cairo_set_line_width(cr, width);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_stroke(cr);
}

// One ruler's ticks as the control's rulers lay them out: labels with
// twice their width of room, nine sub-ticks between them.
void CairoTicks(cairo_t* cr, bool horizontal, double start, double end, double length, double labelWidth) {
  const double t = 22;
  // An empty span would make n - m zero and divide by it below. The test is written as a negation
  // so that it also turns away a NaN.
  const double span = std::fabs(end - start);
  if (!(span > 0)) return;
  // Doubles the step until each label has twice its width. For a span of 400 units on 1920 pixels
  // with labels 30 wide, the needed room is 24000 at step 1, then 12000, 6000, 3000 and 1500, so
  // the step ends at 16.
  double step = 1;
  while (length < (span / step) * labelWidth * 2) step *= 2;
  // The visible range counted in steps, widened to whole steps on both sides. Truncation goes
  // towards zero, so the negative side needs its own case: a start of -2.3 gives -3 and an end of
  // 24.6 gives 25.
  const double m = start / step, n = end / step;
  const auto first = static_cast<long long>(m < 0 ? std::trunc(m) - 1 : std::trunc(m));
  const auto last = static_cast<long long>(n < 0 ? std::trunc(n) : std::trunc(n) + 1);
  char label[32];
  for (long long i = first; i <= last; ++i) {
    // The places of this label and the next as fractions of the ruler, 0 at its start and 1 at its
    // end. The sub-ticks divide the distance between the two into tenths.
    const double f = (double(i) - m) / (n - m), next = (double(i + 1) - m) / (n - m);
    for (int j = 0; j < 10; ++j) {
      const double g = f + j * (next - f) / 10;
      // The widened range begins and ends outside the ruler, so its outer ticks are dropped here
      // one by one, and a partly visible step keeps the ticks that fall inside.
      if (g < 0 || g > 1) continue;
      // The ruler's corner takes the first t pixels, so the fraction is spread over t to length.
      // Ticks are 8 long at a label, 6 halfway and 2.4 elsewhere.
      const double p = t + g * (length - t), len = j == 0 ? 8 : j == 5 ? 6 : 2.4;
      if (horizontal) {
        // The light line goes first and one pixel aside, so that the dark line drawn over it keeps
        // its full width and the light shows as an edge.
        cairo_set_source_rgb(cr, 0.94, 0.94, 0.94);
        CairoLine(cr, p + 1, t, p + 1, t - len, 1.5);
        cairo_set_source_rgb(cr, 0.33, 0.33, 0.33);
        CairoLine(cr, p, t + 2, p, t - len, 1);
      } else {
        cairo_set_source_rgb(cr, 0.94, 0.94, 0.94);
        CairoLine(cr, t, p - 1, t - len, p - 1, 1.5);
        cairo_set_source_rgb(cr, 0.33, 0.33, 0.33);
        CairoLine(cr, t + 2, p, t - len, p, 1);
      }
      if (j != 0) continue;
      std::snprintf(label, sizeof label, "%d", static_cast<int>(double(i) * step));
      cairo_text_extents_t e;
      cairo_text_extents(cr, label, &e);
      cairo_set_source_rgb(cr, 0, 0, 0);
      // The vertical labels move and turn the context; the save and restore keep that from adding
      // up from one label to the next.
      cairo_save(cr);
      if (horizontal) {
        cairo_move_to(cr, p - e.x_advance / 2, t - len - 2);
      } else {
        // The origin moves to the end of the tick and the axes turn a quarter counterclockwise, so
        // the label reads upwards. In the turned axes -2 along y is two pixels to the left of the
        // tick, and half the advance centres the text on it.
        cairo_translate(cr, t - len, p);
        cairo_rotate(cr, -M_PI / 2);
        cairo_move_to(cr, -e.x_advance / 2, -2);
      }
      cairo_show_text(cr, label);
      cairo_restore(cr);
    }
  }
}

// Cairo drawing the frame: the background, the paper, the crop marks and
// the page's edges, the grid, both rulers with their bevels, ticks, labels
// and status box, and the border.
double CairoPageFrame(plover::CPlover& control) {
  // The clock starts before the surface is made and is read after it is destroyed, so the peer's
  // time includes allocating its pixels.
  const double start = ThreadSeconds();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kFrameWidth, kFrameHeight);
  cairo_t* cr = cairo_create(surface);
  const double W = kFrameWidth, H = kFrameHeight, t = 22;
  cairo_set_source_rgb(cr, 0x70 / 255.0, 0x80 / 255.0, 0x90 / 255.0);
  cairo_paint(cr);
  // Zoom and origin come from the control's own camera, so cairo's page falls on the same pixels
  // as the control's and both fill the same areas.
  const plover::PlvCamera& camera = control.Camera();
  const double z = camera.Dpm();
  const Gdiplus::PointF o = camera.PaperToScreen({0, 0});
  cairo_save(cr);
  cairo_translate(cr, o.X, o.Y);
  cairo_scale(cr, z, z);
  // The page's size and its four margins. The crop marks and the grid are placed from these, in
  // page units, while the transform set above is in force.
  const double w = 420, h = 297, L = 5, R = 5, T = 5, B = 5;
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  // Two strokes for each corner of the margins, each from 1 unit outside the margin line to 2
  // inside. At the top left the vertical one runs from (5, 4) to (5, 7).
  const double marks[8][4] = {
      {L, 4, L, T + 2},         {4, T, L + 2, T},         {w - R, 4, w - R, T + 2},         {w - 4, T, w - R - 2, T},
      {L, h - B - 2, L, h - 4}, {4, h - B, L + 2, h - B}, {w - R, h - B - 2, w - R, h - 4}, {w - 4, h - B, w - R - 2, h - B},
  };
  for (const auto& m : marks) CairoLine(cr, m[0], m[1], m[2], m[3], 1 / z);
  CairoLine(cr, 0, h, 0, 0, 1 / z);
  CairoLine(cr, 0, 0, w, 0, 1 / z);
  // The right and bottom edges are three pixels wide against one for the left and top.
  CairoLine(cr, w, 0, w, h, 3 / z);
  CairoLine(cr, w, h, 0, h, 3 / z);
  // A line is drawn at each fourth grid step that lies strictly between the margins. With a step
  // of 5 that gives 20, 40 and so on up to 400. The test for a positive step is needed because a
  // step of zero would never reach w and the loop would not end.
  const double gx = control.GridStepX(), gy = control.GridStepY();
  cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
  for (int i = 0; gx > 0 && i * 4 * gx < w; ++i)
    if (i * 4 * gx > L && i * 4 * gx < w - R) CairoLine(cr, i * 4 * gx, T, i * 4 * gx, h - B, 0.4 / z);
  for (int i = 0; gy > 0 && i * 4 * gy < h; ++i)
    if (i * 4 * gy > T && i * 4 * gy < h - B) CairoLine(cr, L, i * 4 * gy, w - R, i * 4 * gy, 0.4 / z);
  cairo_restore(cr);
  // The rulers.
  cairo_set_source_rgb(cr, 0xCF / 255.0, 0xCF / 255.0, 0xDD / 255.0);
  cairo_rectangle(cr, 0, 0, W, t);
  // Starting at t with the full height H, this rectangle runs past the bottom of the surface,
  // where cairo clips it.
  cairo_rectangle(cr, 0, t, t, H);
  cairo_fill(cr);
  // Three greys, one for each pixel of the bevel. The inner edges take them from light to dark and
  // the outer edges the other way: at i = 0 the line at 22 is 0xE0 and the line at 0 is 0x40.
  const double bevel[3] = {0xE0 / 255.0, 0xA0 / 255.0, 0x40 / 255.0};
  for (int i = 0; i < 3; ++i) {
    cairo_set_source_rgb(cr, bevel[i], bevel[i], bevel[i]);
    CairoLine(cr, t + i, H, t + i, t + i, 1.5);
    CairoLine(cr, t + i, t + i, W, t + i, 1.5);
    cairo_set_source_rgb(cr, bevel[2 - i], bevel[2 - i], bevel[2 - i]);
    CairoLine(cr, i, H, i, 0, 1.5);
    CairoLine(cr, 0, i, W, i, 1.5);
  }
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 10);
  const char* status = "420.0 x 297.0 mm ";
  cairo_text_extents_t e;
  // The text is measured first, because its box and its starting point are both set back from the
  // right edge by its advance.
  cairo_text_extents(cr, status, &e);
  cairo_set_source_rgb(cr, 0xFA / 255.0, 0xFA / 255.0, 0xD2 / 255.0);
  cairo_rectangle(cr, W - e.x_advance - 2, 3, e.x_advance, t - 4);
  // Keeps the path after the fill, so the stroke below outlines the same box.
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.33, 0.33, 0.33);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_move_to(cr, W - 1 - e.x_advance, t / 2 + 4);
  cairo_show_text(cr, status);
  // The camera's position is the page point at the middle of the window, so ox and oy are the
  // window's top left corner in page pixels. With z = 4 and a centre at 210, ox is 840 - 960 =
  // -120, and the ruler, which begins 22 pixels in, starts at -98 / 4 = -24.5.
  const Gdiplus::PointF centre = camera.GetPosition();
  const double ox = z * centre.X - W / 2, oy = z * centre.Y - H / 2;
  // The label width comes from the control's ruler, so that the doubling in CairoTicks works from
  // the same width as the control.
  const double labelWidth = control.Ruler().LabelWidth();
  CairoTicks(cr, true, (ox + t) / z, (ox + t) / z + (W - t) / z, W, labelWidth);
  CairoTicks(cr, false, (oy + t) / z, (oy + t) / z + (H - t) / z, H, labelWidth);
  // The border.
  cairo_set_source_rgb(cr, 0x44 / 255.0, 0x44 / 255.0, 0x44 / 255.0);
  cairo_rectangle(cr, 0, 0, 2, H);
  cairo_rectangle(cr, 0, 0, W, 2);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0xDD / 255.0, 0xDD / 255.0, 0xDD / 255.0);
  cairo_rectangle(cr, 0, H - 2, W, 2);
  cairo_rectangle(cr, W - 2, 0, 2, H);
  cairo_fill(cr);
  cairo_surface_flush(surface);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return ThreadSeconds() - start;
}

void BM_PageFrame(benchmark::State& state) {
  PageScene& scene = ThePageScene();
  double ours = 0, cairo = 0;
  // Just the control's frame is reported as the iteration's time. Cairo draws in the same
  // iteration but outside that time, and enters the ratio alone.
  for (auto _ : state) {
    const double t = scene.Frame();
    state.SetIterationTime(t);
    ours += t;
    cairo += CairoPageFrame(*scene.control);
  }
  state.counters["cairo_ratio"] = cairo > 0 ? ours / cairo : 0;
}
BENCHMARK(BM_PageFrame)->Name("BM_PageFrame/1920x1080")->Unit(benchmark::kMillisecond)->UseManualTime();

// ---- opening a package of 1,000 drawings

constexpr int kImageSide = 256;
// The drawings of the package: twenty in a brief run.
const int kImages = ks::bench::BriefRun() ? 20 : 1000;
constexpr char kNs[] = "xmlns:ks='http://www.orvane.com/kestrane'";

// One folder for the whole process, made on first use. The sources, the package and the peer's
// unpacked copy all go into it.
const ks::bench::BenchFolder& Folder() {
  static const ks::bench::BenchFolder folder;
  return folder;
}

// The rows of a 256 x 256 RGB image of a gradient with some noise, as a
// scan's detail compresses.
std::vector<uint8_t> ImageRows(uint32_t seed) {
  std::vector<uint8_t> rows(size_t(kImageSide) * kImageSide * 3);
  for (int y = 0; y < kImageSide; ++y)
    for (int x = 0; x < kImageSide; ++x) {
      // A linear congruential step, so the same seed gives the same image. The noise is four bits,
      // 0 to 15, from the high byte of the state; the sum with x or y wraps at 256, so 250 + 10
      // becomes 4.
      seed = seed * 1103515245u + 12345u;
      const auto noise = static_cast<uint8_t>((seed >> 24) & 0x0F);
      uint8_t* p = &rows[(size_t(y) * kImageSide + x) * 3];
      p[0] = static_cast<uint8_t>(x + noise), p[1] = static_cast<uint8_t>(y + noise);
      p[2] = static_cast<uint8_t>((x + y) / 2);
    }
  return rows;
}

// Writes one image and returns false when the file cannot be opened, libpng reports an error or
// the close fails.
bool WritePng(const std::string& path, const std::vector<uint8_t>& rows) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // Libpng reports an error by jumping back to this point, so it has to be set before the writing
  // calls. The branch then frees the structures and closes the file.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, kImageSide, kImageSide, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < kImageSide; ++y) png_write_row(png, &rows[size_t(y) * kImageSide * 3]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may reach the disk only at the close, so its result decides whether the file
  // was written.
  return std::fclose(f) == 0;
}

// The package: a catalogue, the document of one page of 1,000 raster
// drawings and their images; empty when it could not be written.
const std::string& Package() {
  // Built once and kept for the process. A failure is kept too, as an empty path, and BM_Open3D
  // then skips with a message.
  static const std::string path = [] {
    const std::string source = Folder().File("source");
    std::filesystem::create_directories(source);
    std::string document = std::string("<ks:PLVDOC ") + kNs + "><ks:PAGE_FORMAT><ks:DPI>150</ks:DPI></ks:PAGE_FORMAT><ks:PAGE>";
    std::vector<std::string> files{"ks_catalog.xml", "plv_sheets.xml"};
    for (int i = 0; i < kImages; ++i) {
      const std::string name = "sheet" + std::to_string(i) + ".png";
      // The seed is i + 1, so the images differ from one another and the package does not hold one
      // picture many times.
      if (!WritePng(source + "/" + name, ImageRows(uint32_t(i) + 1))) return std::string();
      document += "<ks:DRAWING ID='d" + std::to_string(i) + "' TYPE='RASTER'>" + name + "</ks:DRAWING>";
      files.push_back(name);
    }
    document += "</ks:PAGE></ks:PLVDOC>";
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // the file is added to the package.
    std::ofstream(source + "/plv_sheets.xml") << document;
    std::ofstream(source + "/ks_catalog.xml")
        << std::string("<ks:CATALOG ") + kNs + "><ks:DOCUMENT TYPE='Plover'>plv_sheets.xml</ks:DOCUMENT></ks:CATALOG>";
    const std::string package = Folder().File("sheets.3D");
    const std::u16string wide = ks::ToUtf16(package);
    Package3D pack(wide.c_str(), Package3D::kCreate);
    if (!pack.IsOpen()) return std::string();
    for (const std::string& f : files)
      if (!pack.AddFileByName(ks::ToUtf16(source + "/" + f).c_str())) return std::string();
    // The package is closed before its path is handed out, since both sides open it again by name.
    pack.Close();
    return package;
  }();
  return path;
}

// The peer: the package unzipped, its document parsed, its images decoded.
bool UnpackParseDecode(const std::string& package, const std::string& folder) {
  {
    // The inner block ends the reader's life before the parsing starts.
    Package3D pack(ks::ToUtf16(package).c_str(), Package3D::kRead);
    std::filesystem::create_directories(folder);
    if (!pack.IsOpen() || !pack.ExtractAll(ks::ToUtf16(folder + "/").c_str())) return false;
  }
  xmlDocPtr doc = xmlReadFile((folder + "/plv_sheets.xml").c_str(), nullptr, XML_PARSE_NONET);
  if (!doc) return false;
  // Just the parse is wanted for the comparison, so the tree is released unread.
  xmlFreeDoc(doc);
  // One buffer of 256 * 256 * 4 = 262,144 bytes serves all the images, so the peer does not pay
  // for an allocation per image.
  std::vector<uint8_t> pixels(size_t(kImageSide) * kImageSide * 4);
  for (int i = 0; i < kImages; ++i) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const std::string name = folder + "/sheet" + std::to_string(i) + ".png";
    if (!png_image_begin_read_from_file(&image, name.c_str())) return false;
    // Set between the two read calls, which makes libpng expand the stored RGB to four bytes a
    // pixel. This matches the size of the buffer.
    image.format = PNG_FORMAT_BGRA;
    const bool read = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
    png_image_free(&image);
    if (!read) return false;
  }
  std::error_code ignored;
  // The next iteration unpacks into the same folder, so this one clears it and each round writes
  // its files anew.
  std::filesystem::remove_all(folder, ignored);
  return true;
}

void BM_Open3D(benchmark::State& state) {
  const std::string& package = Package();
  if (package.empty()) {
    state.SkipWithError("the package could not be written");
    return;
  }
  PageScene& scene = ThePageScene();
  // The name is converted once before the loop, which keeps the conversion out of the timed part.
  const ks::Bstr name(ks::wstring_view(ks::ToUtf16(package)));
  double ours = 0, peer = 0;
  for (auto _ : state) {
    VARIANT_BOOL read = VARIANT_FALSE;
    const double t0 = ThreadSeconds();
    scene.control->LoadDocument(name.Get(), VARIANT_FALSE, &read);
    const double t1 = ThreadSeconds();
    LONG drawings = 0;
    ks::ComPtr<IPlvDrawings> list;
    if (IPlvDocPage* page = scene.control->GetCurrentPage()) page->get_Drawings(list.Put());
    if (list) list->get_Count(&drawings);
    // A load that succeeded but brought fewer drawings would look fast, so the number is compared
    // with what was packed before the time is counted.
    if (read != VARIANT_TRUE || drawings != kImages) {
      state.SkipWithError("the package was not read whole");
      return;
    }
    if (!UnpackParseDecode(package, Folder().File("peer"))) {
      state.SkipWithError("the peer could not read the package");
      return;
    }
    peer += ThreadSeconds() - t1;
    ours += t1 - t0;
    state.SetIterationTime(t1 - t0);
  }
  state.counters["parse_ratio"] = peer > 0 ? ours / peer : 0;
  // Drops the loaded drawings from the control, which lives on in the shared scene.
  scene.control->ClearDocument();
}
// The iterations are a fixed number and not chosen by the library, as each one opens and unpacks
// the whole package. kImages is defined earlier in this file, so it has its value when this
// registration runs at start-up.
BENCHMARK(BM_Open3D)->Arg(kImages)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(ks::bench::Brief(3));

}  // namespace
