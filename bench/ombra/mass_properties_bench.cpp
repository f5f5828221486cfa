// BM_MassProperties/N: SetNode of a mass-properties markup on the host's
// node over a closed UV sphere of about N triangles (one part instance),
// volume precision level 1. kernel_ratio is its time over the kernel's own
// GetVolume of the same part at the same precision in the same run. Each
// iteration starts with the part's volume cache dropped (untimed), so both
// sides sample the volume anew; an untimed round of both comes first.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "bench/common/brief_run.h"
#include "markups/host/ombra_host.h"
#include "markups/iks_markup_mass_properties.h"
#include "platform/com/com.h"

namespace {

using MassClock = std::chrono::steady_clock;

double MassSeconds(MassClock::time_point from) {
  return std::chrono::duration<double>(MassClock::now() - from).count();
}

// slices x stacks quads, split in two, in the unit cube.
std::u16string AddMassSphere(ISceneGraph3* scene, int64_t triangles) {
  const int stacks = std::max(4, int(std::sqrt(double(triangles) / 4.0)));
  const int slices = 2 * stacks;
  auto p = [&](int i, int j, float* out) {
    const double theta = std::numbers::pi * i / stacks, phi = 2 * std::numbers::pi * j / slices;
    out[0] = float(0.5 + 0.5 * std::sin(theta) * std::cos(phi));
    out[1] = float(0.5 + 0.5 * std::sin(theta) * std::sin(phi));
    out[2] = float(0.5 + 0.5 * std::cos(theta));
  };
  ks::Bstr guid;
  int err = 0, part = 0, element = 0;
  scene->CreatePartInstance(ks::Bstr(u"0"), guid.Out(), &err);
  scene->CreatePart(guid, &part, &err);
  scene->SetPart(guid, part, &err);
  scene->BeginTriMesh(part, &err);
  for (int i = 0; i < stacks; ++i)
    for (int j = 0; j < slices; ++j) {
      float a[3], b[3], c[3], d[3], t[9];
      p(i, j, a), p(i + 1, j, b), p(i + 1, j + 1, c), p(i, j + 1, d);
      auto add = [&](const float* x, const float* y, const float* z) {
        for (int k = 0; k < 3; ++k) t[k] = x[k], t[3 + k] = y[k], t[6 + k] = z[k];
        scene->AddTriangle3P(part, t, &err);
      };
      if (i != 0) add(a, b, d);
      if (i != stacks - 1) add(b, c, d);
    }
  scene->EndTriMesh(part, &element, &err);
  scene->UpdateAll();
  return guid.Str();
}

void BM_MassProperties(benchmark::State& state) {
  ks::ComInit com;
  ombra::OmbraHost host;
  std::string error;
  if (!host.Start(64, 64, error)) throw std::runtime_error(error);
  host.Graph()->SetVolumePrecision(1);
  const std::u16string guid = AddMassSphere(host.Scene(), state.range(0));
  const ks::Bstr id(guid.c_str());
  ks::ComPtr<IKS_Node> node = host.Node(guid);
  int err = 0;
  auto dropCache = [&] { host.Scene()->SetVolumePrecision(id, 0.0f, &err); };
  double markupTime = 0, kernelTime = 0, volume = 0;
  // One untimed round first: the first measure of a new part costs several
  // times what later ones do, and only the side timed first would pay it.
  {
    ks::ComPtr<IUnknown> made;
    host.Graph()->CreateMarkup(ks::Bstr(u"massproperties"), &made);
    ks::ComPtr<IKS_MarkupMassProperties> mass;
    made->QueryInterface(ks::IidOf<IKS_MarkupMassProperties>(), mass.PutVoid());
    mass->SetNode(node.Get());
    double warm = 0;
    host.Scene()->GetVolume(id, &warm, &err);
  }
  for (auto _ : state) {
    state.PauseTiming();
    ks::ComPtr<IUnknown> made;
    host.Graph()->CreateMarkup(ks::Bstr(u"massproperties"), &made);
    ks::ComPtr<IKS_MarkupMassProperties> mass;
    made->QueryInterface(ks::IidOf<IKS_MarkupMassProperties>(), mass.PutVoid());
    dropCache();
    state.ResumeTiming();
    const auto from = MassClock::now();
    mass->SetNode(node.Get());
    markupTime += MassSeconds(from);
    state.PauseTiming();
    mass->ComputeVolume(&volume);
    dropCache();
    const auto kernelFrom = MassClock::now();
    host.Scene()->SetVolumePrecision(id, 1.0f, &err);
    double kernelVolume = 0;
    host.Scene()->GetVolume(id, &kernelVolume, &err);
    kernelTime += MassSeconds(kernelFrom);
    benchmark::DoNotOptimize(kernelVolume);
    state.ResumeTiming();
  }
  state.counters["kernel_ratio"] = kernelTime > 0 ? markupTime / kernelTime : 0;
  state.counters["volume"] = volume;  // near pi / 6
}
BENCHMARK(BM_MassProperties)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(3));

}  // namespace
