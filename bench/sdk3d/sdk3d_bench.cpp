// The 3D importer object model on one core:
// - AddTriangleWithNormal of 10^7 triangles into a mesh (items per second),
//   then GetTriangles handing them out, next to a memcpy of the bytes handed
//   out into a new block (counter handover_over_memcpy: the hand-over's bandwidth as a share
//   of memcpy's) and the heap peak over the storage (peak_over_storage: the
//   high-water mark of the storage and the task-allocator arrays handed out
//   together, over the storage);
// - paging a 10^6-triangle mesh to a cache file and reading it back, next to
//   a memcpy of the record's bytes;
// - an import of 1,000 parts x 20 faces x 50 triangles through the model,
//   next to feeding the same triangles straight to the kernel (counter
//   over_direct), and the same import with one part under 500 instances
//   next to one instance each (counter over_one_instance; extra_instance_us
//   is what each further instance of a shared part costs).
// Spaces get kernel scenes of this process (no registry needed). The
// imports are timed in process CPU time. The adds and the imports are timed
// on a warm heap (bench/common/warm_heap.h); the adds' first, cold pass is
// reported apart (cold_items_per_second).
#include <benchmark/benchmark.h>


#include <time.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <new>
#include <vector>

#include "bench/common/bench_folder.h"
#include "bench/common/brief_run.h"
#include "bench/common/heap_counter.h"
#include "bench/common/warm_heap.h"
#include "import/sdk3d/src/geometry/ks_face.h"
#include "import/sdk3d/src/geometry/ks_trimesh_lod.h"
#include "import/sdk3d/src/structure/ks_3dspace.h"
#include "import/sdk3d/src/structure/ks_part.h"
#include "import/sdk3d/src/structure/ks_partinstance.h"
#include "kernel/src/scene/scene_graph3.h"
#include "kernel/vantre_ids.h"
#include "platform/com/classfactory.h"
#include "platform/com/com.h"
#include "platform/com/taskmem.h"

namespace {

auto& liveBytes = ks::bench::liveHeapBytes;
auto& peakBytes = ks::bench::peakHeapBytes;
void ResetPeak() { ks::bench::ResetHeapPeak(); }

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// The process's CPU time: the imports are compared on the work they do,
// which other programs on a busy machine do not stretch as they stretch
// the wall clock.
double CpuNow() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

struct Triangle {
  double v[9];
  double n[9];
};

Triangle TriangleAt(size_t i) {
  const double x = static_cast<double>(i % 1000), y = static_cast<double>(i / 1000);
  return {{x, y, 0, x + 1, y, 0, x, y + 1, 0}, {0, 0, 1, 0, 0, 1, 0, 0, 1}};
}

// Bytes GetTriangles hands out for t triangles added with normals (no
// colours): three double vertices and normals, and one vertex and one
// normal index array of three ULONGs per triangle (the colour one too).
size_t HandedBytes(size_t t) { return t * (9 * 8 + 9 * 8 + 3 * 3 * sizeof(ULONG)); }

struct Handed {
  double *v = nullptr, *n = nullptr, *c = nullptr;
  ULONG nv = 0, nn = 0, nc = 0, nt = 0;
  ULONG *vi = nullptr, *ni = nullptr, *ci = nullptr;
  void Take(IKS_TriMesh& mesh) { mesh.GetTriangles(&v, &nv, &vi, &n, &nn, &ni, &c, &nc, &ci, &nt); }
  ~Handed() {
    for (void* p : {static_cast<void*>(v), static_cast<void*>(n), static_cast<void*>(c), static_cast<void*>(vi),
                    static_cast<void*>(ni), static_cast<void*>(ci)}) {
      CoTaskMemFree(p);
    }
  }
};

// A memcpy into a new block, as a hand-over allocates what it hands out.
double MemcpySeconds(size_t bytes) {
  std::vector<char> from(bytes, 1);
  const auto start = Clock::now();
  char* to = static_cast<char*>(std::malloc(bytes));
  std::memcpy(to, from.data(), bytes);
  benchmark::DoNotOptimize(to);
  benchmark::ClobberMemory();
  const double seconds = Seconds(start);
  std::free(to);
  return seconds;
}

constexpr size_t kStreamTriangles = 10'000'000;

void AddStream(ks::ComPtr<KS_TriMeshLOD>& mesh) {
  mesh = ks::MakeComObject<KS_TriMeshLOD>();
  for (size_t i = 0; i < kStreamTriangles; ++i) {
    Triangle t = TriangleAt(i);
    mesh->AddTriangleWithNormal(t.v, t.n);
  }
}

void BM_AddTriangleWithNormal(benchmark::State& state) {
  ks::bench::WarmHeap warm;
  ks::ComPtr<KS_TriMeshLOD> mesh;
  const double start = CpuNow();
  AddStream(mesh);
  const double cold = CpuNow() - start;
  mesh.Reset();
  for (auto _ : state) {
    AddStream(mesh);
    state.PauseTiming();
    mesh.Reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kStreamTriangles));
  state.counters["cold_items_per_second"] = double(kStreamTriangles) / cold;
}

void BM_GetTriangles(benchmark::State& state) {
  double handover = 0, copy = 0, peakOver = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const size_t empty = liveBytes;
    ks::ComPtr<KS_TriMeshLOD> mesh = ks::MakeComObject<KS_TriMeshLOD>();
    for (size_t i = 0; i < kStreamTriangles; ++i) {
      Triangle t = TriangleAt(i);
      mesh->AddTriangleWithNormal(t.v, t.n);
    }
    const size_t storage = liveBytes - empty;
    ResetPeak();
    {
      const auto start = Clock::now();
      Handed h;
      h.Take(*mesh);
      handover = Seconds(start);
      state.SetIterationTime(handover);
      benchmark::DoNotOptimize(h.v);
      // The heap counter also counts the task allocator's arrays: the
      // high-water mark of storage and handed arrays together.
      peakOver = static_cast<double>(peakBytes.load() - empty) / static_cast<double>(storage);
    }
    copy = MemcpySeconds(HandedBytes(kStreamTriangles));
    state.ResumeTiming();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(HandedBytes(kStreamTriangles)));
  state.counters["handover_over_memcpy"] = copy / handover;
  state.counters["peak_over_storage"] = peakOver;
}

void BM_CacheWriteAndReadBack(benchmark::State& state) {
  constexpr size_t kTriangles = 1'000'000;
  const ks::bench::BenchFolder scratch;
  const std::string path = scratch.File("cache.bin");
  double cache = 0, copy = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::ofstream(path, std::ios::binary | std::ios::trunc);
    ks::ComPtr<KS_TriMeshLOD> mesh = ks::MakeComObject<KS_TriMeshLOD>();
    for (size_t i = 0; i < kTriangles; ++i) {
      Triangle t = TriangleAt(i);
      mesh->AddTriangleWithNormal(t.v, t.n);
    }
    const auto start = Clock::now();
    mesh->SaveDataOnCache(ks::Bstr::FromUtf8(path));
    Handed h;
    h.Take(*mesh);
    cache = Seconds(start);
    state.SetIterationTime(cache);
    copy = 2 * MemcpySeconds(kTriangles * (36 + 36 + 36) + 16);
    state.ResumeTiming();
  }
  state.counters["over_memcpy"] = cache / copy;
}

class InProcessKernel {
 public:
  InProcessKernel() {
    ks::ComPtr<IUnknown> factory;
    ks::ClassFactory<CSceneGraph3>::GetClassObject(ks::IidOf<IUnknown>(), factory.PutVoid());
    CoRegisterClassObject(CLSID_SceneGraph3, factory.Get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie_);
  }
  ~InProcessKernel() { CoRevokeClassObject(cookie_); }

 private:
  DWORD cookie_ = 0;
};

// Parts of `faces` faces of `triangles` triangles through the object model,
// the first under `instances` instances and the others under one each.
double ImportThroughModel(int parts, int instances, int faces, int triangles) {
  const double start = CpuNow();
  ks::ComPtr<KS_3DSpace> space = ks::MakeComObject<KS_3DSpace>();
  ks::ComPtr<IKS_Renderables> top;
  space->get_Renderables(top.Put());
  size_t at = 0;
  for (int p = 0; p < parts; ++p) {
    ks::ComPtr<KS_Part> part = ks::MakeComObject<KS_Part>();
    ks::ComPtr<IKS_Geometries> geometries;
    part->get_Geometries(geometries.Put());
    for (int f = 0; f < faces; ++f) {
      ks::ComPtr<KS_Face> face = ks::MakeComObject<KS_Face>();
      for (int t = 0; t < triangles; ++t) {
        Triangle tri = TriangleAt(at++);
        face->AddTriangleWithNormal(tri.v, tri.n);
      }
      geometries->Add(ks::Variant(static_cast<IUnknown*>(static_cast<IKS_TriMesh*>(face.Get()))));
    }
    for (int i = 0; i < (p == 0 ? instances : 1); ++i) {
      ks::ComPtr<KS_Partinstance> pi = ks::MakeComObject<KS_Partinstance>();
      pi->put_Part(part.Get());
      top->Add(ks::Variant(static_cast<IUnknown*>(static_cast<IKS_Renderable*>(pi.Get()))));
    }
  }
  static_cast<IKS_Set3DSpaceSGPrivate*>(space.Get())->Finalize();
  return CpuNow() - start;
}

// The same triangles fed straight to a kernel scene.
double ImportDirect(int parts, int faces, int triangles) {
  const double start = CpuNow();
  ks::ComPtr<ISceneGraph3> sg;
  CoCreateInstance(CLSID_SceneGraph3, nullptr, CLSCTX_INPROC_SERVER, IID_ISceneGraph3, sg.PutVoid());
  ks::Bstr root, space;
  int err = 0;
  sg->GetIdRoot(root.Out());
  sg->CreateAssembly(root, space.Out(), &err);
  size_t at = 0;
  for (int p = 0; p < parts; ++p) {
    ks::Bstr node;
    int part = 0, element = 0;
    sg->CreatePartInstance(space, node.Out(), &err);
    sg->CreatePart(node, &part, &err);
    for (int f = 0; f < faces; ++f) {
      sg->BeginTriMesh(part, &err);
      for (int t = 0; t < triangles; ++t) {
        Triangle tri = TriangleAt(at++);
        float v[9], n[9];
        for (int k = 0; k < 9; ++k) v[k] = static_cast<float>(tri.v[k]), n[k] = static_cast<float>(tri.n[k]);
        sg->AddTriangle3P3N(part, v, n, &err);
      }
      sg->EndTriMesh(part, &element, &err);
    }
  }
  return CpuNow() - start;
}

void BM_ImportThroughModel(benchmark::State& state) {
  InProcessKernel kernel;
  ks::bench::WarmHeap warm;
  ImportThroughModel(1000, 1, 20, 50);
  ImportDirect(1000, 20, 50);
  double model = 0, direct = 0;
  for (auto _ : state) {
    const double seconds = ImportThroughModel(1000, 1, 20, 50);
    model += seconds;
    state.SetIterationTime(seconds);
    state.PauseTiming();
    direct += ImportDirect(1000, 20, 50);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 1000 * 20 * 50);
  state.counters["over_direct"] = model / direct;
}

// A shared part is tessellated and handed to the kernel once, whatever its
// instances: the 1,000-part import with one part under 500 instances next
// to the same import with one instance each (over_one_instance). What the
// 499 further instances cost (each a kernel instance node) is measured on a
// lone part of the same size (extra_instance_us).
void BM_SharedPartUnder500Instances(benchmark::State& state) {
  InProcessKernel kernel;
  ks::bench::WarmHeap warm;
  ImportThroughModel(1000, 500, 20, 50);
  ImportThroughModel(1000, 1, 20, 50);
  double shared = 0, one = 0, extra = 0;
  for (auto _ : state) {
    const double seconds = ImportThroughModel(1000, 500, 20, 50);
    shared += seconds;
    state.SetIterationTime(seconds);
    state.PauseTiming();
    one += ImportThroughModel(1000, 1, 20, 50);
    extra += ImportThroughModel(1, 500, 20, 50) - ImportThroughModel(1, 1, 20, 50);
    state.ResumeTiming();
  }
  state.counters["over_one_instance"] = shared / one;
  state.counters["extra_instance_us"] = extra / 499 / double(state.iterations()) * 1e6;
}

BENCHMARK(BM_AddTriangleWithNormal)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GetTriangles)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_CacheWriteAndReadBack)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(ks::bench::Brief(3));
BENCHMARK(BM_ImportThroughModel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(ks::bench::Brief(4));
BENCHMARK(BM_SharedPartUnder500Instances)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(ks::bench::Brief(3));

}  // namespace

int main(int argc, char** argv) {
  ks::ComInit com;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
