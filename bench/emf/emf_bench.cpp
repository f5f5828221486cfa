// The metafile generator on one core:
// - SaveToEmfGrid: a layer holding a polyline maker of a grid of 10^6 unit
//   segments saved to an EMF+ dual file (counter bytes_per_segment, the
//   goal at most 24); RecordingGrid draws the same layer into the recording
//   generator in the same run (the goal: SaveToEmfGrid within 2 times it;
//   the ratio is printed at the end);
// - Texts/10000: 10,000 texts of one font drawn into a file, the face
//   cached after the first;
// - WriterThroughput: EMF+ line records written by the EMF writer, in
//   bytes per second, next to MemcpyBlock copying the same number of bytes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "bench/common/bench_folder.h"
#include "import/sdkapp/src/model/metafile_generator.h"
#include "import/sdkapp/src/model/model_server.h"
#include "import/sdkapp/src/model/recording_generator.h"
#include "platform/base/wstr.h"
#include "platform/gdi/emf_writer.h"

namespace {

using namespace sdkapp;

const ks::bench::BenchFolder& Folder() {
  static const ks::bench::BenchFolder folder;
  return folder;
}

struct Segment {
  float x1, y1, x2, y2;
};

// About n unit segments on a square grid.
std::vector<Segment> Grid(int64_t n) {
  const int k = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(n) / 2)));
  std::vector<Segment> segs;
  segs.reserve(size_t(2) * k * (k + 1));
  for (int row = 0; row <= k; ++row)
    for (int col = 0; col < k; ++col) {
      segs.push_back({float(col), float(row), float(col + 1), float(row)});
      segs.push_back({float(row), float(col), float(row), float(col + 1)});
    }
  return segs;
}

// A layer holding one maker filled with the segments.
ks::ComPtr<KS_Layer> GridLayer(const std::vector<Segment>& segs) {
  ks::ComPtr<KS_Layer> layer = ks::MakeComObject<KS_Layer>();
  ks::ComPtr<KS_PolyLineMaker> maker = ks::MakeComObject<KS_PolyLineMaker>();
  for (const Segment& s : segs) maker->AddElement(0, 0, 0, 1, Solid, s.x1, s.y1, s.x2, s.y2);
  ks::ComPtr<IKS_Drawables> drawables;
  layer->get_Drawables(drawables.Put());
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_DISPATCH;
  v.pdispVal = static_cast<IKS_PolyLineMaker*>(maker.Get());
  drawables->Add(v);
  return layer;
}

double g_fileSeconds = 0, g_recordingSeconds = 0;

// Runs the save of a freshly filled layer per iteration, timing the save only.
template <class Save>
double TimeSaves(benchmark::State& state, const std::vector<Segment>& segs, Save save) {
  double total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ks::ComPtr<KS_Layer> layer = GridLayer(segs);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    save(layer.Get());
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    layer = nullptr;
    state.ResumeTiming();
  }
  return state.iterations() ? total / double(state.iterations()) : 0;
}

void SaveToEmfGrid(benchmark::State& state) {
  const std::vector<Segment> segs = Grid(state.range(0));
  const std::string file = Folder().File("grid.emf");
  const ks::Bstr name(ks::ToUtf16(file).c_str());
  g_fileSeconds = TimeSaves(state, segs, [&](KS_Layer* layer) { layer->SaveToEmf(1000, 1000, 0, 0, name.Get()); });
  const double bytes = double(std::filesystem::file_size(file));
  state.counters["segments"] = double(segs.size());
  state.counters["bytes_per_segment"] = bytes / double(segs.size());
  state.SetItemsProcessed(state.iterations() * int64_t(segs.size()));
}
BENCHMARK(SaveToEmfGrid)->Arg(1000000)->Unit(benchmark::kMillisecond);

ks::ComPtr<RecordingGenerator> g_recorder;

void RecordingGrid(benchmark::State& state) {
  const std::vector<Segment> segs = Grid(state.range(0));
  const EmfGeneratorFactory previous =
      SetEmfGeneratorFactory([]() -> ks::ComPtr<IKS_EmfGenerator> { return static_cast<IKS_EmfGenerator*>(g_recorder.Get()); });
  const ks::Bstr name(u"unused.emf");
  g_recordingSeconds = TimeSaves(state, segs, [&](KS_Layer* layer) {
    g_recorder = ks::MakeComObject<RecordingGenerator>();
    layer->SaveToEmf(1000, 1000, 0, 0, name.Get());
    g_recorder = nullptr;
  });
  SetEmfGeneratorFactory(previous);
  state.counters["segments"] = double(segs.size());
  state.SetItemsProcessed(state.iterations() * int64_t(segs.size()));
}
BENCHMARK(RecordingGrid)->Arg(1000000)->Unit(benchmark::kMillisecond);

void Texts(benchmark::State& state) {
  const std::u16string file = ks::ToUtf16(Folder().File("texts.emf"));
  for (auto _ : state) {
    ks::ComPtr<EMFGenerator> g = ks::MakeComObject<EMFGenerator>();
    g->Begin(0, 0, 1000, 1000, file.c_str());
    for (int64_t i = 0; i < state.range(0); ++i) {
      g->SetFont(u"Arial", 3.5, 0, 1);
      g->DrawText(float(i % 100) * 10, float(i / 100) * 10, u"Dimension 12.5");
    }
    g->End();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Texts)->Arg(10000)->Unit(benchmark::kMillisecond);

constexpr size_t kRecords = 100000, kPointsPerRecord = 64;

void WriterThroughput(benchmark::State& state) {
  std::vector<uint8_t> data(4 + kPointsPerRecord * 8, 0);
  const std::string file = Folder().File("writer.emf");
  size_t bytes = 0;
  for (auto _ : state) {
    ks::EmfWriter w;
    w.Open(file, {1280, 1024}, {339, 271});
    for (size_t i = 0; i < kRecords; ++i) w.EmfPlus(ks::emfplus::kDrawLines, 0, data);
    w.Close();
    bytes = size_t(std::filesystem::file_size(file));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(WriterThroughput)->Unit(benchmark::kMillisecond);

void MemcpyBlock(benchmark::State& state) {
  const size_t bytes = kRecords * (28 + 4 + kPointsPerRecord * 8);
  std::vector<uint8_t> from(bytes, 1), to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(MemcpyBlock)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_fileSeconds > 0 && g_recordingSeconds > 0)
    std::printf("SaveToEmfGrid / RecordingGrid: %.2f (goal: at most 2)\n", g_fileSeconds / g_recordingSeconds);
  return 0;
}
