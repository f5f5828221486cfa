// - BM_SaveToStorage/64: an object holding a 64 MB document saved into a new
//   compound file (IPersistStorage::Save, then Commit) against a plain copy
//   of the file in 4096-byte blocks: copy_ratio (goal: at most 3) and
//   peak_rss_mb, the growth of the peak resident memory while saving (goal:
//   at most 48).
// - BM_LoadFromStorage/64: Load of that storage (the document stream into
//   the object's temporary copy) against the same plain copy: copy_ratio
//   (goal: at most 3).
// - BM_DrawPreview: IViewObject::Draw of an inactive object whose preview is
//   a 120 x 90 bitmap, stretched over 1024 x 768 pixels of a memory DC,
//   against StretchBlt of the same bitmap's DIB over the same pixels:
//   stretchblt_ratio (goal: at most 1.5).
// A brief run uses an 8 MB document.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/common/bench_folder.h"
#include "bench/common/brief_run.h"
#include "office/kestraneproole/src/kestrane_ole_dll.h"
#include "office/kestraneproole/tests/test_ole_object.h"
#include "platform/com/apartment.h"
#include "platform/com/bstr.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/ole/compound_file.h"

namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

const ks::bench::BenchFolder& Folder() {
  static const ks::bench::BenchFolder folder;
  return folder;
}

constexpr DWORD kCreate = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

std::string Document(int megabytes) {
  const std::string path = Folder().File("document-" + std::to_string(megabytes) + ".3D");
  if (access(path.c_str(), F_OK) == 0) return path;
  std::vector<char> chunk(1 << 20);
  for (size_t i = 0; i < chunk.size(); ++i) chunk[i] = static_cast<char>(i * 31 + (i >> 12));
  FILE* file = std::fopen(path.c_str(), "wb");
  for (int i = 0; i < megabytes; ++i) std::fwrite(chunk.data(), 1, chunk.size(), file);
  std::fclose(file);
  return path;
}

// The peer: read(2) and write(2) with one 4096-byte block.
uint64_t PlainCopy(const std::string& from, const std::string& to) {
  const int in = open(from.c_str(), O_RDONLY);
  const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  char block[4096];
  uint64_t total = 0;
  for (ssize_t n; (n = read(in, block, sizeof block)) > 0; total += static_cast<uint64_t>(n))
    if (write(out, block, static_cast<size_t>(n)) != n) break;
  fsync(out);
  close(in);
  close(out);
  return total;
}

// Kilobytes of a /proc/self/status line ("VmRSS", "VmHWM").
long StatusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(line.find(':') + 1));
  return -1;
}

// Starts a new peak at the current resident size.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

bool SaveInto(const std::string& document, const std::string& file) {
  proole_test::TestOleObject object;
  object.File()->Load(ks::ToUtf16(document).c_str(), 0);
  ks::ComPtr<IStorage> storage;
  if (FAILED(StgCreateDocfile(ks::ToUtf16(file).c_str(), kCreate, 0, storage.Put()))) return false;
  return SUCCEEDED(object.Storage()->Save(storage.Get(), TRUE)) && SUCCEEDED(storage->Commit(0));
}

int64_t Megabytes(const benchmark::State& state) { return ks::bench::BriefRun() ? 8 : state.range(0); }

void BM_SaveToStorage(benchmark::State& state) {
  ks::ComInit com;
  const int megabytes = static_cast<int>(Megabytes(state));
  const std::string document = Document(megabytes);
  const std::string file = Folder().File("save.cfb"), plain = Folder().File("plain.bin");
  double saveTime = 0, copyTime = 0, growthMb = 0;
  for (auto _ : state) {
    ResetPeak();
    const long before = StatusKb("VmRSS");
    auto start = Clock::now();
    if (!SaveInto(document, file)) state.SkipWithError("the save failed");
    saveTime += Seconds(start);
    growthMb = std::max(growthMb, (StatusKb("VmHWM") - before) / 1024.0);
    start = Clock::now();
    if (PlainCopy(document, plain) != uint64_t(megabytes) << 20) state.SkipWithError("the plain copy fell short");
    copyTime += Seconds(start);
  }
  state.counters["copy_ratio"] = saveTime / copyTime;
  state.counters["peak_rss_mb"] = growthMb;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (int64_t(megabytes) << 20));
}
BENCHMARK(BM_SaveToStorage)->Arg(64)->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(5));

void BM_LoadFromStorage(benchmark::State& state) {
  ks::ComInit com;
  const int megabytes = static_cast<int>(Megabytes(state));
  const std::string document = Document(megabytes);
  const std::string file = Folder().File("load.cfb"), plain = Folder().File("plain.bin");
  if (!SaveInto(document, file)) state.SkipWithError("the storage could not be written");
  ks::ComPtr<IStorage> storage;
  if (FAILED(StgOpenStorage(ks::ToUtf16(file).c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                            storage.Put())))
    state.SkipWithError("the storage could not be opened");
  double loadTime = 0, copyTime = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    {
      proole_test::TestOleObject object;  // its temporary copy goes with it, timed too
      if (!storage || FAILED(object.Storage()->Load(storage.Get()))) state.SkipWithError("the load failed");
    }
    loadTime += Seconds(start);
    start = Clock::now();
    if (PlainCopy(document, plain) != uint64_t(megabytes) << 20) state.SkipWithError("the plain copy fell short");
    copyTime += Seconds(start);
  }
  state.counters["copy_ratio"] = loadTime / copyTime;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (int64_t(megabytes) << 20));
}
BENCHMARK(BM_LoadFromStorage)->Arg(64)->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(5));

// A 24-bit BMP file of a gradient, and the same pixels as a DIB's bits.
constexpr int kPreviewWidth = 120, kPreviewHeight = 90;
std::string PreviewBitmap(std::vector<uint8_t>& bits) {
  const int stride = (kPreviewWidth * 3 + 3) & ~3;
  bits.assign(static_cast<size_t>(stride) * kPreviewHeight, 0);
  for (int y = 0; y < kPreviewHeight; ++y)
    for (int x = 0; x < kPreviewWidth; ++x) {
      uint8_t* p = &bits[static_cast<size_t>(y) * stride + x * 3];
      p[0] = static_cast<uint8_t>(x * 2), p[1] = static_cast<uint8_t>(y * 2), p[2] = 200;
    }
  std::string file(54, '\0');
  auto put = [&](size_t at, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) file[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  file[0] = 'B', file[1] = 'M';
  put(2, static_cast<uint32_t>(54 + bits.size()), 4), put(10, 54, 4), put(14, 40, 4);
  put(18, kPreviewWidth, 4), put(22, kPreviewHeight, 4), put(26, 1, 2), put(28, 24, 2);
  put(34, static_cast<uint32_t>(bits.size()), 4);
  const std::string path = Folder().File("preview.bmp");
  std::ofstream(path, std::ios::binary) << file << std::string(bits.begin(), bits.end());
  return path;
}

void BM_DrawPreview(benchmark::State& state) {
  ks::ComInit com;
  std::vector<uint8_t> bits;
  const std::string picture = PreviewBitmap(bits);
  ks::ComPtr<proole::KestraneOleDll> object = ks::MakeComObject<proole::KestraneOleDll>();
  VARIANT_BOOL taken = VARIANT_FALSE;
  object->PutPreview(ks::Bstr(ks::ToUtf16(picture)), VARIANT_FALSE, &taken);
  if (!taken) state.SkipWithError("the preview did not load");
  constexpr int kWidth = 1024, kHeight = 768;
  HDC target = CreateCompatibleDC(nullptr);
  HBITMAP surface = CreateCompatibleBitmap(target, kWidth, kHeight);
  HGDIOBJ oldSurface = SelectObject(target, surface);
  // The peer's source: the same pixels in a DIB section of a memory DC.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = kPreviewWidth;
  info.bmiHeader.biHeight = kPreviewHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* sectionBits = nullptr;
  HDC source = CreateCompatibleDC(nullptr);
  HBITMAP section = CreateDIBSection(source, &info, DIB_RGB_COLORS, &sectionBits, nullptr, 0);
  if (sectionBits) std::memcpy(sectionBits, bits.data(), bits.size());
  HGDIOBJ oldSection = SelectObject(source, section);
  const RECTL bounds{0, 0, kWidth, kHeight};
  double drawTime = 0, stretchTime = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    if (FAILED(object->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, target, &bounds, nullptr, nullptr, 0)))
      state.SkipWithError("the draw failed");
    drawTime += Seconds(start);
    start = Clock::now();
    StretchBlt(target, 0, 0, kWidth, kHeight, source, 0, 0, kPreviewWidth, kPreviewHeight, SRCCOPY);
    stretchTime += Seconds(start);
  }
  state.counters["stretchblt_ratio"] = drawTime / stretchTime;
  SelectObject(source, oldSection);
  DeleteObject(section);
  DeleteDC(source);
  SelectObject(target, oldSurface);
  DeleteObject(surface);
  DeleteDC(target);
}
BENCHMARK(BM_DrawPreview)->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(50));

}  // namespace

BENCHMARK_MAIN();
