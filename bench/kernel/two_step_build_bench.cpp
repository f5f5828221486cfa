// The same tree of 100k nodes built two ways: through ISceneGraph3, where
// each node is created under its parent's GUID (BM_GuidBuild), and through
// ISceneGraph2's two-step building by id, as the importer application does
// it: a pending node, SetParent, then for an instance CreatePart, a polyline
// and SetPart (BM_TwoStepBuild). Every id is resolved through the scene's id
// index, so both cost O(nodes); BM_TwoStepBuild reports its processor time
// as a multiple of BM_GuidBuild's from the same run ("x guid build"), which
// holds on a busy machine where wall-clock time does not.
//
// A build into memory the process has never touched spends most of its time
// in first-touch page faults (about 2.7 KB a node), and whichever benchmark
// ran first would pay them: each one therefore builds once untimed and keeps
// the freed heap (no trimming) while it runs, so both compare warm builds.
// Warm, ten times the nodes take 15 to 20 times as long: the tree outgrows
// the processor caches.
#include <benchmark/benchmark.h>

#include <time.h>

#include <vector>

#include "bench/common/warm_heap.h"

#include "kernel/iscenegraph2.h"
#include "kernel/src/scene/scene_graph3.h"
#include "platform/com/bstr.h"

namespace {

constexpr int kTwoStepFanOut = 10;

// Seconds per iteration of the last BM_GuidBuild run, per node count.
double g_guidSeconds[2] = {0, 0};
int Slot(int count) { return count >= 100'000 ? 1 : 0; }

float g_points[2][3] = {{0, 0, 0}, {1, 2, 3}};

// Breadth-first levels of kTwoStepFanOut children; the last level holds part
// instances, each with one part holding a two-point polyline.
template <class MakeAssembly, class MakeInstance>
void BuildLevels(int count, MakeAssembly&& assembly, MakeInstance&& instance) {
  std::vector<int> level{-1};  // the root
  int made = 0;
  std::vector<int> next;
  while (made < count) {
    const bool leaves = made + static_cast<int>(level.size()) * kTwoStepFanOut >= count;
    next.clear();
    for (int parent : level) {
      for (int c = 0; c < kTwoStepFanOut && made < count; ++c, ++made)
        next.push_back(leaves ? instance(parent) : assembly(parent));
    }
    level.swap(next);
  }
}

void GuidBuild(int count) {
  ks::ComPtr<CSceneGraph3> sg = ks::MakeComObject<CSceneGraph3>();
  std::vector<ks::Bstr> guids;
  guids.reserve(count);
  const ks::Bstr root(u"0");
  int err = 0;
  auto parentOf = [&](int index) -> const ks::Bstr& { return index < 0 ? root : guids[index]; };
  BuildLevels(
      count,
      [&](int parent) {
        ks::Bstr guid;
        sg->CreateAssembly(parentOf(parent), guid.Out(), &err);
        guids.push_back(std::move(guid));
        return static_cast<int>(guids.size()) - 1;
      },
      [&](int parent) {
        ks::Bstr guid;
        sg->CreatePartInstance(parentOf(parent), guid.Out(), &err);
        int part = 0, element = 0;
        sg->CreatePart(guid, &part, &err);
        sg->BeginPolyLine(part, &err);
        sg->AddPolyLinePoint(part, g_points[0], &err);
        sg->AddPolyLinePoint(part, g_points[1], &err);
        sg->EndPolyLine(part, &element, &err);
        guids.push_back(std::move(guid));
        return static_cast<int>(guids.size()) - 1;
      });
  benchmark::DoNotOptimize(sg->root().BoundingBox());
}

void TwoStepBuild(int count) {
  ks::ComPtr<CSceneGraph3> scene = ks::MakeComObject<CSceneGraph3>();
  ISceneGraph2* sg = scene.Get();
  int root = 0, err = 0;
  sg->GetIdRoot(&root);
  auto parentOf = [&](int id) { return id < 0 ? root : id; };
  BuildLevels(
      count,
      [&](int parent) {
        int id = 0;
        sg->CreateAssembly(&id);
        sg->SetParent(id, parentOf(parent), &err);
        return id;
      },
      [&](int parent) {
        int id = 0, part = 0;
        sg->CreatePartInstance(&id);
        sg->SetParent(id, parentOf(parent), &err);
        sg->CreatePart(&part);
        sg->BeginPolyLine(part, &err);
        sg->AddPolyLinePoint(part, g_points[0], &err);
        sg->AddPolyLinePoint(part, g_points[1], &err);
        sg->SetPart(id, part, &err);
        sg->EndPolyLine(part, &err);
        return id;
      });
  benchmark::DoNotOptimize(scene->root().BoundingBox());
}

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Builds once untimed, then once per iteration; the mean processor seconds
// per iteration.
template <class Build>
double Run(benchmark::State& state, Build&& build) {
  const int count = static_cast<int>(state.range(0));
  ks::bench::WarmHeap warm;
  build(count);
  double total = 0;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    build(count);
    total += ThreadSeconds() - start;
  }
  state.counters["nodes/s"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate);
  return state.iterations() ? total / static_cast<double>(state.iterations()) : 0.0;
}

void BM_GuidBuild(benchmark::State& state) {
  g_guidSeconds[Slot(static_cast<int>(state.range(0)))] = Run(state, GuidBuild);
}

void BM_TwoStepBuild(benchmark::State& state) {
  const double seconds = Run(state, TwoStepBuild);
  const double guid = g_guidSeconds[Slot(static_cast<int>(state.range(0)))];
  if (guid > 0) state.counters["x guid build"] = seconds / guid;
}

BENCHMARK(BM_GuidBuild)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoStepBuild)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
