// Measures over a closed UV sphere of about N triangles in the unit cube
// (centre 0.5, 0.5, 0.5), held by one part instance of a scene:
//
// - BM_SectionXml/N, BM_SectionEmf/N, BM_SectionLength/N: the section plane
//   near the equator, the section saved as XML, as a metafile (files in the
//   temporary folder, writing included) and measured.
// - BM_Volume/N: the volume sampling at precision 0 of the unit sphere;
//   BM_Volume10000/N the same sphere scaled to 10,000 units, where the
//   1-unit step clamp stands 1e8 rays.
// - BM_ProjectedArea/N: the projected XY area at precision 0 (a 1000 x 1000
//   cell grid).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "bench/common/brief_run.h"
#include "kernel/src/measures/vantre_projected_area.h"
#include "kernel/src/measures/vantre_volume_sampler.h"
#include "kernel/src/scene/scene_graph3.h"
#include "platform/com/bstr.h"

namespace {

struct Sphere {
  ks::ComPtr<CSceneGraph3> scene = ks::MakeComObject<CSceneGraph3>();
  ks::wstring instance;
  std::vector<VantreMeshVector> corners;
  VantreBBox box;
};

// slices x stacks quads, split in two: about 2 slices (stacks - 1) triangles.
std::vector<VantreMeshVector> SphereCorners(int64_t triangles, float scale) {
  const int stacks = std::max(4, int(std::sqrt(double(triangles) / 4.0)));
  const int slices = 2 * stacks;
  const auto p = [&](int i, int j) {
    const double theta = std::numbers::pi * i / stacks, phi = 2 * std::numbers::pi * j / slices;
    return VantreMeshVector(float(scale * (0.5 + 0.5 * std::sin(theta) * std::cos(phi))),
                            float(scale * (0.5 + 0.5 * std::sin(theta) * std::sin(phi))),
                            float(scale * (0.5 + 0.5 * std::cos(theta))));
  };
  std::vector<VantreMeshVector> out;
  for (int i = 0; i < stacks; ++i)
    for (int j = 0; j < slices; ++j) {
      const VantreMeshVector a = p(i, j), b = p(i + 1, j), c = p(i + 1, j + 1), d = p(i, j + 1);
      if (i != 0) out.insert(out.end(), {a, b, d});
      if (i != stacks - 1) out.insert(out.end(), {b, c, d});
    }
  return out;
}

Sphere& SphereOf(int64_t triangles, float scale = 1.0f) {
  static std::map<std::pair<int64_t, float>, std::unique_ptr<Sphere>> cache;
  auto& slot = cache[{triangles, scale}];
  if (slot) return *slot;
  slot = std::make_unique<Sphere>();
  Sphere& s = *slot;
  s.corners = SphereCorners(triangles, scale);
  for (const auto& c : s.corners) s.box.AddPoint(c.x, c.y, c.z);
  ks::Bstr guid;
  int err = 0, part = 0, element = 0;
  s.scene->CreatePartInstance(ks::Bstr(u"0"), guid.Out(), &err);
  s.instance = guid.Str();
  s.scene->CreatePart(guid, &part, &err);
  s.scene->BeginTriMesh(part, &err);
  for (size_t i = 0; i < s.corners.size(); i += 3) {
    float t[9];
    for (int k = 0; k < 3; ++k) {
      t[3 * k] = s.corners[i + k].x;
      t[3 * k + 1] = s.corners[i + k].y;
      t[3 * k + 2] = s.corners[i + k].z;
    }
    s.scene->AddTriangle3P(part, t, &err);
  }
  s.scene->EndTriMesh(part, &element, &err);
  float point[3] = {0.5f * scale, 0.5f * scale, 0.5013f * scale}, normal[3] = {0, 0, 1};
  s.scene->SetCrossSectionPlane(guid, point, normal, &err);
  s.scene->EnableSceneCrossSection(VARIANT_TRUE);
  return s;
}

std::string TempFile(const char* name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/" + name;
}

void Report(benchmark::State& state, const Sphere& s) {
  state.counters["triangles"] = double(s.corners.size() / 3);
}

void BM_SectionXml(benchmark::State& state) {
  Sphere& s = SphereOf(state.range(0));
  const ks::Bstr file(ks::ToUtf16(TempFile("ks_bench_section.xml")));
  for (auto _ : state) {
    VARIANT_BOOL done = VARIANT_FALSE;
    s.scene->SaveXSectionXML(file, &done);
    if (done != VARIANT_TRUE) state.SkipWithError("the XML was not written");
  }
  std::remove(ks::ToUtf8(file.Str()).c_str());
  Report(state, s);
}
BENCHMARK(BM_SectionXml)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_SectionEmf(benchmark::State& state) {
  Sphere& s = SphereOf(state.range(0));
  const ks::Bstr file(ks::ToUtf16(TempFile("ks_bench_section.emf")));
  for (auto _ : state) {
    VARIANT_BOOL done = VARIANT_FALSE;
    s.scene->SaveXSectionEMF(file, &done);
    if (done != VARIANT_TRUE) state.SkipWithError("the metafile was not written");
  }
  std::remove(ks::ToUtf8(file.Str()).c_str());
  Report(state, s);
}
BENCHMARK(BM_SectionEmf)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_SectionLength(benchmark::State& state) {
  Sphere& s = SphereOf(state.range(0));
  float length = 0;
  for (auto _ : state) {
    int err = 0;
    s.scene->GetCrossSectionLength(ks::Bstr(u"0"), &length, &err);
    benchmark::DoNotOptimize(length);
  }
  state.counters["length"] = length;  // near pi
  Report(state, s);
}
BENCHMARK(BM_SectionLength)->Arg(1000000)->Unit(benchmark::kMillisecond);

void Volume(benchmark::State& state, float scale) {
  Sphere& s = SphereOf(state.range(0), scale);
  VantreVolumeSample sample;
  for (auto _ : state) {
    sample = SampleVolume(s.corners, s.box, 1.0f);
    benchmark::DoNotOptimize(sample);
  }
  state.counters["volume"] = sample.volume / std::pow(double(scale), 3);  // near pi / 6
  Report(state, s);
}
void BM_Volume(benchmark::State& state) { Volume(state, 1.0f); }
// A brief run scales the sphere to 1,000 units: the clamp still stands, at
// 1e6 rays instead of the 1e8 that take a whole run's quarter minute.
void BM_Volume10000(benchmark::State& state) { Volume(state, ks::bench::BriefRun() ? 1000.0f : 10000.0f); }
BENCHMARK(BM_Volume)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Volume10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_ProjectedArea(benchmark::State& state) {
  Sphere& s = SphereOf(state.range(0));
  double area = 0;
  for (auto _ : state) {
    area = vantre::ProjectedAreaXY(s.corners, s.box, 1.0f, 1e-6f);
    benchmark::DoNotOptimize(area);
  }
  state.counters["area"] = area;  // near pi / 4
  Report(state, s);
}
BENCHMARK(BM_ProjectedArea)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
