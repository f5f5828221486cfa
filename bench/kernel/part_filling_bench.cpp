// Filling the parts of a large scene through the ISceneGraph3 building
// calls that name their part by id: 1M triangles (or points) spread over
// the parts of a scene of 1,000 or 10,000 part instances, each with its own
// part, all created before any is filled (as an importer does). A call that
// looked its part up by walking the tree would cost O(nodes) each, so the
// time per triangle would grow tenfold from 1,000 to 10,000 nodes; it must
// stay flat. Finishing the meshes is not timed (the weld has benchmarks of
// its own).
#include <benchmark/benchmark.h>

#include <vector>

#include "kernel/src/scene/scene_graph3.h"
#include "platform/com/bstr.h"

namespace {

constexpr int kItems = 1000000;

enum Kind { kTriangle3P, kTriangle3P4N, kPointSet, kStippledPolyLine };

void BM_FillParts(benchmark::State& state) {
  const int nodes = static_cast<int>(state.range(0));
  const auto kind = static_cast<Kind>(state.range(1));
  const int perPart = kItems / nodes;
  for (auto _ : state) {
    state.PauseTiming();
    ks::ComPtr<CSceneGraph3> sg = ks::MakeComObject<CSceneGraph3>();
    std::vector<int> parts(nodes);
    int err = 0;
    for (int& part : parts) {
      ks::Bstr instance;
      sg->CreatePartInstance(ks::Bstr(u"0"), instance.Out(), &err);
      sg->CreatePart(instance, &part, &err);
    }
    state.ResumeTiming();
    float p[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    float n[9] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    float face[3] = {0, 0, 1};
    for (const int part : parts) {
      int element = 0;
      if (kind == kTriangle3P || kind == kTriangle3P4N) {
        sg->BeginTriMesh(part, &err);
        for (int t = 0; t < perPart; ++t) {
          p[0] = static_cast<float>(t);  // distinct triangles
          if (kind == kTriangle3P)
            sg->AddTriangle3P(part, p, &err);
          else
            sg->AddTriangle3P4N(part, p, n, face, &err);
        }
        state.PauseTiming();
        sg->EndTriMesh(part, &element, &err);
        state.ResumeTiming();
      } else if (kind == kPointSet) {
        sg->BeginPointSet(part, &err);
        for (int t = 0; t < perPart; ++t) {
          p[0] = static_cast<float>(t);
          sg->AddPointSetPoint(part, p, &err);
        }
        sg->EndPointSet(part, &element, &err);
      } else {
        sg->BeginPolyLine(part, &err);
        for (int t = 0; t < perPart; ++t) {
          p[0] = static_cast<float>(t);
          sg->AddPolyLinePoint(part, p, &err);
          sg->SetLineStipple(part, t & 3, &err);
        }
        sg->EndPolyLine(part, &element, &err);
      }
      if (err != 1) state.SkipWithError("a building call was refused");
    }
    state.PauseTiming();
    sg.Reset();
    state.ResumeTiming();
  }
  state.counters["items/s"] = benchmark::Counter(static_cast<double>(perPart) * nodes,
                                                 benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_FillParts)
    ->ArgNames({"nodes", "kind"})
    ->ArgsProduct({{1000, 10000}, {kTriangle3P, kTriangle3P4N, kPointSet, kStippledPolyLine}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
