// The link module's transfer costs. BM_UploadToSharePoint sends a file
// through KSSPLink's UploadToSharePoint (made by ProgID; its 8191-byte
// chunks in the earlier TransferData form, the 500 ms pause on the test
// clock) to the test service on the loopback, and posts the same chunks'
// requests raw with libcurl to the same service in the same run:
// plain_post_ratio is the link's time over the raw posts' (goal: at most
// 1.5). BM_EncodeTransferData writes a 16383-byte TransferData
// request against OpenSSL's EVP_EncodeBlock of the same bytes:
// base64_ratio (goal: at most 3).
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <openssl/evp.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/common/brief_run.h"
#include "docserver/kssplink/iks_sharepoint.h"
#include "docserver/kssplink/kssplink_ids.h"
#include "docserver/testservice/src/onyx_test_service.h"
#include "docserver/transfer/onyx_file_client.h"
#include "platform/base/clock.h"
#include "platform/base/tempfile.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/comptr.h"

namespace {

// The raw peer cuts the file by this size, so it has to equal the link's own chunk size; otherwise
// the two sides would make different numbers of posts and the ratio would compare unlike work.
constexpr size_t kLinkChunk = 8191;
using KsspClock = std::chrono::steady_clock;

// Repeatable filler without a random generator: each byte is bits 13 to 20 of the index times the
// constant. Index 0 gives 0, index 1 gives 324027 & 255 = 187, index 2 gives 119.
std::vector<std::uint8_t> Pattern(size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 13);
  return bytes;
}

// libcurl takes any return other than the full byte count as a write error and fails the transfer;
// without a callback it would write the replies to stdout.
size_t DiscardReply(char*, size_t size, size_t count, void*) { return size * count; }

// The service on the loopback, in this process (stores nothing).
struct LoopbackService {
  onyx::OnyxTestService service{onyx::TestServiceOptions{}};
  // Declared after the service, so destroyed before it: the handler below reaches the service
  // through `this`, which also means the object must stay at its address.
  ks::testing::LoopbackHttpServer http;
  LoopbackService() {
    http.Handle("/", [this](const ks::testing::HttpRequest& r) { return service.Answer(r); });
  }
};

// One UploadToSharePoint of the file at `path`; its seconds, or -1.
double UploadThroughLink(IKSSharePointOnyxExtensions& link, const std::string& path) {
  // The strings are converted before the clock starts, so only the call itself is timed.
  const ks::Bstr file(ks::ToUtf16(path)), site(u"Docs"), library(u"{lib}"), name(u"bench.3D");
  VARIANT_BOOL ok = VARIANT_FALSE;
  const auto start = KsspClock::now();
  // Both answers count: the HRESULT and the returned flag. No real duration is negative, so -1 can
  // stand for failure.
  if (FAILED(link.UploadToSharePoint(file.Get(), site.Get(), library.Get(), name.Get(), &ok)) || !ok) return -1;
  return std::chrono::duration<double>(KsspClock::now() - start).count();
}

double PostRaw(const std::string& url, const std::vector<std::string>& bodies, const std::string& action) {
  CURL* curl = curl_easy_init();
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: text/xml; charset=utf-8");
  headers = curl_slist_append(headers, ("SOAPAction: \"" + action + "\"").c_str());
  // A header name with no value makes libcurl leave that header out. Otherwise it may send
  // "Expect: 100-continue" with larger bodies and wait for the answer, which would inflate the raw
  // time.
  headers = curl_slist_append(headers, "Expect:");
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, DiscardReply);
  const auto start = KsspClock::now();
  bool ok = true;
  for (const std::string& body : bodies) {
    // libcurl keeps this pointer and doesn't copy the body, so the string must live until the
    // perform returns. The explicit size on the next line spares it a strlen.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    // After one failure the remaining posts are skipped. The single handle lets libcurl keep its
    // connection open between posts.
    ok = ok && curl_easy_perform(curl) == CURLE_OK;
  }
  const double seconds = std::chrono::duration<double>(KsspClock::now() - start).count();
  // The handle refers to this list without copying it, so it can be freed only once the last post
  // is done.
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return ok ? seconds : -1;
}

void BM_UploadToSharePoint(benchmark::State& state) {
  // Declared first so that it is destroyed last, after `link` has released its interface.
  ks::ComInit com;
  ks::TestClock clock;  // the pause before the finish passes at once
  ks::ScopedClock useClock(clock);
  LoopbackService loopback;
  const std::string url = onyx::FileServiceUrl(loopback.http.Url("/"));
  // The argument is in MiB: 16 << 20 is 16777216 bytes.
  const std::vector<std::uint8_t> file = Pattern(static_cast<size_t>(state.range(0)) << 20);
  const std::string path = ks::TempFolder() + "kssplink_bench.3D";
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);
  }
  ks::ComPtr<IKSSharePointOnyxExtensions> link;
  if (FAILED(ks::CreateInstance(kKSSharePointOnyxExtensionsVersionIndependentProgId, &link)) || !link) {
    state.SkipWithError("KSSPLink is not registered (KESTRANE_REGISTRY_ROOT)");
    return;
  }
  std::string server = loopback.http.Url("/");
  if (!server.empty() && server.back() == '/') server.pop_back();
  link->put_SharePointServer(ks::Bstr(ks::ToUtf16(server)).Get());
  // The raw peer posts the same chunk requests (to a transfer the service knows).
  onyx::OnyxFileClient client(url, nullptr, "http://tempuri.org/");
  const onyx::Result init = client.InitializeFileTransfer("{lib}", "Docs", "raw.3D");
  std::vector<std::string> bodies;
  // The requests are built once, outside the timing, so the raw side pays for posting alone.
  // 16777216 bytes make 2048 full chunks and a last one of 2048 bytes, 2049 posts in all.
  for (size_t at = 0; at < file.size(); at += kLinkChunk) {
    onyx::Message m("http://tempuri.org/", "TransferData");
    m.Text("serverName", "");
    m.Text("parentGuid", "");
    m.Text("guid", init.retValue);
    const std::span<const std::uint8_t> part(file.data() + at, std::min(kLinkChunk, file.size() - at));
    m.Int("size", static_cast<std::int32_t>(part.size()));
    m.Binary("data", part);
    std::string reason;
    m.Write(bodies.emplace_back(), reason);
  }
  double ours = 0, raw = 0;
  for (auto _ : state) {
    const double a = UploadThroughLink(*link, path);
    const double b = PostRaw(url, bodies, "http://tempuri.org/TransferData");
    if (a < 0 || b < 0) {
      state.SkipWithError("an upload to the loopback service failed");
      return;
    }
    ours += a;
    raw += b;
    // Only the link's time is reported as the iteration's; the raw posts enter the result through
    // the ratio alone.
    state.SetIterationTime(a);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
  state.counters["plain_post_ratio"] = raw > 0 ? ours / raw : 0;
  std::remove(path.c_str());
}
BENCHMARK(BM_UploadToSharePoint)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(3))->UseManualTime();

void BM_EncodeTransferData(benchmark::State& state) {
  const std::vector<std::uint8_t> chunk = Pattern(16383);
  // Base64 turns each started group of 3 bytes into 4 characters, and EVP_EncodeBlock adds a
  // terminating NUL: 16383 bytes are 5461 groups, so 21844 + 1.
  std::vector<unsigned char> peer((chunk.size() + 2) / 3 * 4 + 1);
  constexpr int kRounds = 200;
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    auto start = KsspClock::now();
    for (int i = 0; i < kRounds; ++i) {
      // Message and envelope are new in each round, so building and allocating them counts in our
      // time, while the peer reuses one buffer.
      onyx::Message m("http://tempuri.org/", "TransferData");
      m.Text("serverName", "srv");
      m.Bool("bUplSave", true);
      m.Text("parentGuid", std::nullopt);
      m.Text("guid", "{1-onyx}");
      m.Int("size", static_cast<std::int32_t>(chunk.size()));
      m.Binary("data", chunk);
      std::string envelope, reason;
      m.Write(envelope, reason);
      benchmark::DoNotOptimize(envelope.data());
    }
    const double a = std::chrono::duration<double>(KsspClock::now() - start).count();
    start = KsspClock::now();
    for (int i = 0; i < kRounds; ++i) {
      benchmark::DoNotOptimize(EVP_EncodeBlock(peer.data(), chunk.data(), static_cast<int>(chunk.size())));
    }
    const double b = std::chrono::duration<double>(KsspClock::now() - start).count();
    ours += a;
    theirs += b;
    // Reported per request, hence the division by the rounds. The ratio needs none, as both sums
    // cover the same number of rounds.
    state.SetIterationTime(a / kRounds);
  }
  state.counters["base64_ratio"] = theirs > 0 ? ours / theirs : 0;
}
// Manual time keeps the peer's encoding, run in the same iteration, out of the reported figure.
BENCHMARK(BM_EncodeTransferData)->Unit(benchmark::kMicrosecond)->Iterations(ks::bench::Brief(20))->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
