// The SDK import road on one core: the sample importer reads a ".ksdemo"
// file of 1,000 parts x 20 faces x 50 triangles (each face one indexed
// call) and builds it through the importer application and its entity
// factory, which finalizes the space into the host's empty scene (adopted
// by a stand-in control). Next to it, in the same run, the same model is
// built straight in the 3D object model and finalized (counter
// over_model: the whole import's time as a multiple of that object-model
// run; the goal is at most 1.1). Every server comes from the registry of
// the build the program runs from.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/common/brief_run.h"
#include "examples/sample-importer/demo_importer.h"
#include "examples/sdk-import/stand_in_control.h"
#include "import/sdk3d/sdk3d_ids.h"
#include "import/sdkapp/iks_app.h"
#include "import/sdkapp/ksimporterapp_ids.h"
#include "kernel/iscenegraph3.h"
#include "kernel/vantre_ids.h"
#include "platform/base/tempfile.h"
#include "platform/com/com.h"

namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

constexpr int kParts = 1000, kFaces = 20, kCells = 5;  // 2 x 5 x 5 = 50 triangles a face

template <class I>
ks::ComPtr<I> Create(const CLSID& clsid) {
  ks::ComPtr<I> p;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<I>(), p.PutVoid()))) {
    std::fprintf(stderr, "ks_sdkapp_bench: a server is not registered; run it from a build's bin folder\n");
    std::exit(1);
  }
  return p;
}

std::string WriteModelFile() {
  const std::string path = ks::TempFolder() + "ks_sdkapp_bench.ksdemo";
  std::ofstream out(path);
  out << "ksdemo 1\n";
  for (int p = 0; p < kParts; ++p) {
    out << "part P" << p << "\n";
    for (int f = 0; f < kFaces; ++f) out << "  grid 10 " << kCells << "\n";
    out << "instance P" << p << " I" << p << " " << p * 12 << " 0 0\n";
  }
  return path;
}

double SampleImport(const std::string& path) {
  const auto start = Clock::now();
  ks::ComPtr<IKS_ImporterResult> result = Create<IKS_ImporterResult>(CLSID_KS_ImporterResult);
  ks::ComPtr<IKS_App> app = Create<IKS_App>(CLSID_KS_App);
  ks::ComPtr<ISceneGraph3> scene = Create<ISceneGraph3>(CLSID_SceneGraph3);
  auto control = ks::MakeComObject<StandInControl>(static_cast<IUnknown*>(scene.Get()));
  ks::ComPtr<IKS_AppInternal> host = app.As<IKS_AppInternal>();
  host->setSceneGraph(scene.Get());
  host->SetOrbis(static_cast<IKS_OrbisPrivate*>(control.Get()));
  ks::ComPtr<IKS_Importer> importer = Create<IKS_Importer>(CLSID_KSDemoImporter);
  importer->Import(ks::Bstr::FromUtf8(path), app.Get(), result.Get());
  VARIANT_BOOL ok = VARIANT_FALSE;
  result->get_Succeeded(&ok);
  if (ok != VARIANT_TRUE) {
    std::fprintf(stderr, "ks_sdkapp_bench: the sample import failed\n");
    std::exit(1);
  }
  return Seconds(start);
}

// The same faces as one indexed call each, built in the object model.
void SetGrid(IKS_TriMesh& face) {
  const int side = kCells + 1;
  std::vector<double> v;
  for (int j = 0; j < side; ++j)
    for (int i = 0; i < side; ++i) v.insert(v.end(), {10.0 * i / kCells, 10.0 * j / kCells, 0.0});
  std::vector<ULONG> vi;
  for (int j = 0; j < kCells; ++j)
    for (int i = 0; i < kCells; ++i) {
      const ULONG a = j * side + i, b = a + 1, c = a + side + 1, d = a + side;
      vi.insert(vi.end(), {a, b, c, a, c, d});
    }
  std::vector<ULONG> ni(vi.size(), 0);
  double normal[3] = {0, 0, 1};
  face.SetTrianglesNormalsColors(v.data(), side * side, vi.data(), normal, 1, ni.data(), nullptr, 0, nullptr,
                                 kCells * kCells * 2);
}

double ObjectModelImport() {
  const auto start = Clock::now();
  ks::ComPtr<IKS_3DSpace> space = Create<IKS_3DSpace>(CLSID_KS_3DSpace);
  ks::ComPtr<IKS_Renderables> top;
  space->get_Renderables(top.Put());
  for (int p = 0; p < kParts; ++p) {
    ks::ComPtr<IKS_Part> part = Create<IKS_Part>(CLSID_KS_Part);
    ks::ComPtr<IKS_Geometries> geometries;
    part->get_Geometries(geometries.Put());
    for (int f = 0; f < kFaces; ++f) {
      ks::ComPtr<IKS_TriMesh> face = Create<IKS_TriMesh>(CLSID_KS_Face);
      SetGrid(*face);
      geometries->Add(ks::Variant(static_cast<IUnknown*>(face.Get())));
    }
    ks::ComPtr<IKS_Partinstance> pi = Create<IKS_Partinstance>(CLSID_KS_Partinstance);
    pi->put_Part(part.Get());
    ks::ComPtr<IKS_Transform3D> t = Create<IKS_Transform3D>(CLSID_KS_Transform3D);
    t->Translate(p * 12.0, 0, 0);
    pi.As<IKS_Renderable>()->put_Transform(t.Get());
    top->Add(ks::Variant(static_cast<IUnknown*>(pi.Get())));
  }
  space.As<IKS_Set3DSpaceSGPrivate>()->Finalize();
  return Seconds(start);
}

void BM_SampleImport(benchmark::State& state) {
  ks::ComInit com;
  const std::string path = WriteModelFile();
  double sample = 0, model = 0;
  for (auto _ : state) {
    sample = SampleImport(path);
    state.SetIterationTime(sample);
    state.PauseTiming();
    model = ObjectModelImport();
    state.ResumeTiming();
  }
  std::remove(path.c_str());
  state.SetItemsProcessed(int64_t(state.iterations()) * kParts * kFaces * kCells * kCells * 2);
  state.counters["over_model"] = sample / model;
}

BENCHMARK(BM_SampleImport)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(ks::bench::Brief(3));

}  // namespace

BENCHMARK_MAIN();
