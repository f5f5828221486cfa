// The URL cache's download of N MiB from a loopback server with a counting
// status callback (BM_Download/N), against a bare libcurl transfer of the
// same URL into a file (BM_CurlDirect/N). BM_Download runs the bare
// transfer in the same run too and reports curl_ratio, its time over the
// bare transfer's.
#include <benchmark/benchmark.h>

#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/common/bench_folder.h"
#include "bench/common/brief_run.h"
#include "platform/net/bind_status_callback.h"
#include "platform/net/url_download.h"
#include "testing/loopback_http_server.h"

namespace {

using NetBenchClock = std::chrono::steady_clock;

// BM_Download keeps it on the stack: AddRef and Release return a constant 1 and free nothing, so
// its lifetime is the caller's scope, which must outlast each download it is passed to.
class CountingCallback final : public ks::ProgressCallback<> {
 public:
  // Never reset between iterations; BM_Download divides the total by the iteration count.
  ULONG reports = 0;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE OnProgress(ULONG, ULONG, ULONG, const WCHAR*) override {
    ++reports;
    return S_OK;
  }
};

// The server and the cache folder of the whole run.
struct NetBenchSetup {
  ks::bench::BenchFolder folder;
  ks::testing::LoopbackHttpServer server;
  // The folder member is declared first, so it exists by the time this body runs. Both benchmarks
  // get their URL through Setup(), so the variable is set before either one starts a transfer.
  NetBenchSetup() { ::setenv("XDG_CACHE_HOME", folder.File("cache").c_str(), 1); }
  std::string Url(int mib) {
    const std::string path = "/blob" + std::to_string(mib) + ".bin";
    // The widening comes before the shift: 256 gives 268,435,456 bytes, but 2048 << 20 would
    // already overflow a 32-bit int.
    if (!server.Hits(path)) server.Add(path, ks::testing::HttpRoute::Generated(std::uint64_t(mib) << 20));
    return server.Url(path);
  }
};

// Built on the first call and then shared, so both benchmarks use the same server and folder.
NetBenchSetup& Setup() {
  static NetBenchSetup setup;
  return setup;
}

// libcurl passes an element size of 1, so the third argument is the byte count. A short write
// returned here makes curl_easy_perform fail, so a full disk ends as a failed transfer and not as
// a fast one.
size_t NetBenchWrite(char* data, size_t, size_t size, void* file) {
  return std::fwrite(data, 1, size, static_cast<std::FILE*>(file));
}

// One bare transfer into a file; its seconds, or a negative value on failure.
double CurlDirect(const std::string& url, const std::string& target) {
  const auto start = NetBenchClock::now();
  std::FILE* file = std::fopen(target.c_str(), "wb");
  CURL* curl = curl_easy_init();
  if (!file || !curl) return -1;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, NetBenchWrite);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
  const CURLcode code = curl_easy_perform(curl);
  curl_easy_cleanup(curl);
  // Closing flushes what stdio still buffers, so it comes before the clock is read and counts
  // towards the time.
  std::fclose(file);
  if (code != CURLE_OK) return -1;
  return std::chrono::duration<double>(NetBenchClock::now() - start).count();
}

double Download(const std::string& url, CountingCallback& counter) {
  const auto start = NetBenchClock::now();
  WCHAR local[4096] = {};
  // Each byte becomes one UTF-16 unit, which is right only for ASCII URLs.
  const std::u16string wide(url.begin(), url.end());
  if (FAILED(URLDownloadToCacheFileW(nullptr, wide.c_str(), local, 4096, 0, &counter))) return -1;
  return std::chrono::duration<double>(NetBenchClock::now() - start).count();
}

void BM_Download(benchmark::State& state) {
  const int mib = static_cast<int>(state.range(0));
  const std::string url = Setup().Url(mib);
  const std::string direct = Setup().folder.File("direct.bin");
  double ours = 0, bare = 0;
  CountingCallback counter;
  for (auto _ : state) {
    // The two transfers alternate within each iteration, so a slow spell of the machine tends to
    // weigh on both sums.
    const double a = Download(url, counter);
    const double b = CurlDirect(url, direct);
    if (a < 0 || b < 0) {
      state.SkipWithError("a transfer failed");
      return;
    }
    ours += a;
    bare += b;
    // Only the cache download is reported as the iteration's time; the bare transfer enters
    // through the ratio alone.
    state.SetIterationTime(a);
  }
  state.SetBytesProcessed(state.iterations() * (std::int64_t(mib) << 20));
  state.counters["curl_ratio"] = bare > 0 ? ours / bare : 0;
  state.counters["reports"] = static_cast<double>(counter.reports) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Download)->Arg(256)->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(5))->UseManualTime();

void BM_CurlDirect(benchmark::State& state) {
  const int mib = static_cast<int>(state.range(0));
  const std::string url = Setup().Url(mib);
  const std::string direct = Setup().folder.File("direct.bin");
  for (auto _ : state) {
    const double seconds = CurlDirect(url, direct);
    if (seconds < 0) {
      state.SkipWithError("the transfer failed");
      return;
    }
    state.SetIterationTime(seconds);
  }
  state.SetBytesProcessed(state.iterations() * (std::int64_t(mib) << 20));
}
BENCHMARK(BM_CurlDirect)->Arg(256)->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(5))->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
