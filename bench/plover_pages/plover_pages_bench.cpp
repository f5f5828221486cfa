// The 2D control's markup hit test against a plain loop over the same
// boxes, in the same run.
//
//   BM_PickMarkup/10000  CPlover::PickMarkup at 1,000 window points over
//                        10^4 markups of a kind that hits its box.
//     box_ratio          its time over the box loop's (goal: at most 20)
//   BM_BoxLoop/10000     the same points turned into page points through
//                        the camera, tested against an array of the boxes.
#include <benchmark/benchmark.h>

#include <time.h>

#include <random>
#include <vector>

#include "bench/common/host_window.h"
#include "platform/com/apartment.h"
#include "platform/com/control_site.h"
#include "viewer2d/src/drawings/plv_query.h"
#include "viewer2d/tests/box_markup_kind.h"

namespace {

constexpr int kWidth = 1280, kHeight = 960, kPoints = 1000;

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Box {
  float x, y, w, h;
};

struct Scene {
  ks::ComInit com;
  HWND host = nullptr;
  ks::ComPtr<plover::CPlover> control;
  ks::ComPtr<ks::ControlSite> site;
  std::vector<Box> boxes;
  std::vector<POINT> points;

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
    pages->Add(plover::PlvDispatchVariant(page.Get()));
    control->DisplayPageNumber(1);
    ks::ComPtr<IPlvMarkups> list;
    page->get_Markups(list.Put());
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0, 260), y(0, 200);
    for (int i = 0; i < markups; ++i) {
      const Box b{x(random), y(random), 2, 2};
      boxes.push_back(b);
      ks::ComPtr<plover_test::BoxMarkup> m = ks::MakeComObject<plover_test::BoxMarkup>(b.x, b.y, b.w, b.h);
      list->Add(plover::PlvDispatchVariant(static_cast<IDispatch*>(m.Get())));
    }
    std::uniform_int_distribution<int> px(0, kWidth - 1), py(0, kHeight - 1);
    for (int i = 0; i < kPoints; ++i) points.push_back({px(random), py(random)});
  }
  ~Scene() {
    site->Detach();
    site = nullptr;
    control = nullptr;
    DestroyWindow(host);
  }
  int PickAll() {
    int hits = 0;
    for (const POINT& p : points) hits += control->PickMarkup(p.x, p.y) ? 1 : 0;
    return hits;
  }
  int LoopAll() {
    int hits = 0;
    const plover::PlvCamera& camera = control->Camera();
    for (const POINT& p : points) {
      const Gdiplus::PointF q = camera.ScreenToPaper({static_cast<float>(p.x), static_cast<float>(p.y)});
      for (const Box& b : boxes)
        if (q.X >= b.x && q.X <= b.x + b.w && q.Y >= b.y && q.Y <= b.y + b.h) {
          ++hits;
          break;
        }
    }
    return hits;
  }
};

Scene& SceneOf(int markups) {
  static Scene scene(markups);
  return scene;
}

void BM_PickMarkup(benchmark::State& state) {
  Scene& scene = SceneOf(static_cast<int>(state.range(0)));
  double picking = 0, looping = 0;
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

}  // namespace
