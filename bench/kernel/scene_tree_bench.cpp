// Building and exploding scene trees of 10k and 100k nodes through
// ISceneGraph3. The tree has assemblies of 10 children down to part
// instances; an explode step offsets every node by GUID and then reads the
// scene's bounding box, so it covers the lookups, the matrix updates and the
// box refresh. Each should cost O(nodes): per-node walks of the whole tree
// show up as a time per node that grows tenfold from 10k to 100k.
#include <benchmark/benchmark.h>

#include <vector>

#include "kernel/src/scene/scene_graph3.h"
#include "platform/com/bstr.h"

namespace {

constexpr int kFanOut = 10;

struct BuiltScene {
  ks::ComPtr<CSceneGraph3> sg = ks::MakeComObject<CSceneGraph3>();
  std::vector<ks::Bstr> nodes;
};

// Breadth-first: every assembly gets kFanOut children until `count` nodes
// exist; the last level holds part instances.
void Build(BuiltScene& scene, int count) {
  scene.nodes.reserve(count);
  std::vector<ks::Bstr> level{ks::Bstr(u"0")};
  int err = 0;
  while (static_cast<int>(scene.nodes.size()) < count) {
    const bool leaves = static_cast<int>(scene.nodes.size() + level.size() * kFanOut) >= count;
    std::vector<ks::Bstr> next;
    for (const ks::Bstr& parent : level) {
      for (int c = 0; c < kFanOut && static_cast<int>(scene.nodes.size()) < count; ++c) {
        ks::Bstr guid;
        if (leaves)
          scene.sg->CreatePartInstance(parent, guid.Out(), &err);
        else
          scene.sg->CreateAssembly(parent, guid.Out(), &err);
        next.push_back(guid);
        scene.nodes.push_back(guid);
      }
    }
    level = std::move(next);
  }
}

void BM_BuildTree(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    BuiltScene scene;
    Build(scene, count);
    benchmark::DoNotOptimize(scene.sg.Get());
  }
  state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ExplodeStep(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  BuiltScene scene;
  Build(scene, count);
  int err = 0;
  float step = 0.0f;
  for (auto _ : state) {
    step += 0.01f;
    for (const ks::Bstr& node : scene.nodes) scene.sg->TranslateExplode(node, step, 0.0f, 0.0f, &err);
    benchmark::DoNotOptimize(scene.sg->root().BoundingBox());
  }
  state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_BakeExplode(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  BuiltScene scene;
  Build(scene, count);
  int err = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (const ks::Bstr& node : scene.nodes) scene.sg->TranslateExplode(node, 0.5f, 0.0f, 0.0f, &err);
    state.ResumeTiming();
    // Every assembly below the root folds its explode into the instances.
    for (const ks::Bstr& node : scene.nodes) scene.sg->ApplyExplodeToNodeMatrix(node, &err);
  }
  state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_BuildTree)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExplodeStep)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BakeExplode)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
