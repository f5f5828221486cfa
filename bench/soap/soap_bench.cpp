// The enterprise server's traffic, each beside its peer in the same run:
// BM_Upload/N sends an N MiB package with VelhttpUploader to the loopback
// Kse server, against the curl program's `-T` of the same file to the same
// server (curl_ratio: ours over curl's, curl's process start included);
// BM_ParseDataSet/N reads a reply of N objects through ParseDataSet and
// ReadResult, against xmlReadMemory of the same text (libxml2_ratio);
// BM_ServiceCall makes one signed GetObject through the enterprise client,
// against a bare libcurl POST of the same envelope to the same service
// (curl_ratio).
#include <benchmark/benchmark.h>

#include <curl/curl.h>
#include <libxml/parser.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "bench/common/bench_folder.h"
#include "bench/common/brief_run.h"
#include "framework/src/enterprise/ks3_enterprise_client.h"
#include "framework/src/enterprise/vel_http_uploader.h"
#include "framework/src/ks3_base_component.h"
#include "platform/com/apartment.h"
#include "platform/soap/soap_envelope.h"
#include "testing/loopback_kse_server.h"

// posix_spawnp is handed this environment, so the child runs with the same variables as the
// benchmark itself. POSIX leaves the declaration to the program.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A program run to its end; its seconds, or a negative value when it failed.
double TimedRun(const std::vector<std::string>& argv) {
  // The pointers in args borrow the strings of argv, which outlive the child's start. The trailing
  // null ends the list, and argv needs at least the program's name, since args[0] is what gets
  // looked up on PATH.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // The clock starts before the spawn, so process creation, loading and exit all count in the
  // result.
  const auto start = Clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
  int status = 0;
  // A child ended by a signal fails WIFEXITED and gives -1, just like a nonzero exit code.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return Seconds(start);
}

// Receives the uploader's progress calls through a member pointer and keeps just the latest
// fraction, so the callback adds next to no cost to the timed upload.
struct Sink {
  void Heard(float fraction) { last = fraction; }
  float last = 0;
};

// One server for the process, started at the first call and shared by the upload and service
// benchmarks. The benchmark library may enter a function several times, so the user is added in a
// static initializer, which runs once.
ks::testing::LoopbackKseServer& Server() {
  static ks::testing::LoopbackKseServer server(KS3_EnterpriseClient::kFrameworkApplicationNumber);
  static const bool ready = [] {
    server.AddUser("ann", "s3cret", 7);
    return true;
  }();
  (void)ready;
  return server;
}

void BM_Upload(benchmark::State& state) {
  static ks::bench::BenchFolder folder;
  const std::string file = folder.File("package.3D");
  {
    std::ofstream out(file, std::ios::binary);
    std::string block(1 << 20, 'p');
    // Each block is 1 MiB, so an argument of 64 writes 64 MiB. Opening the stream truncates the
    // file, so a repeated run does not make it grow.
    for (std::int64_t i = 0; i < state.range(0); ++i) out << block;
  }
  ks::testing::LoopbackKseServer& server = Server();
  const std::string target = server.Address() + "/upload/package_7.3D";
  double ours = 0, curl = 0;
  int round = 0;
  for (auto _ : state) {
    // The two sides take turns going first: rounds 0, 2 and 4 start with the uploader, rounds 1, 3
    // and 5 with curl. Whatever the first transfer warms up, such as the file cache, then does not
    // favour the same side each time.
    const bool curlFirst = round++ % 2 == 1;
    double c = curlFirst ? TimedRun({"curl", "-s", "-o", "/dev/null", "-T", file, target}) : 0;
    Sink sink;
    VelhttpUploader<Sink> uploader(&sink);
    uploader.SetProgressCall(&Sink::Heard);
    uploader.SetSource(ks::ToUtf16(file).c_str());
    uploader.SetTarget(ks::ToUtf16(target).c_str());
    const auto start = Clock::now();
    const bool sent = uploader.Upload();
    const double a = Seconds(start);
    if (!curlFirst) c = TimedRun({"curl", "-s", "-o", "/dev/null", "-T", file, target});
    if (!sent || c < 0) {
      state.SkipWithError(!sent ? "the upload failed" : "curl failed (is it installed?)");
      return;
    }
    ours += a;
    curl += c;
    // Under manual time this is the only duration reported, so curl's run and the uploader's setup
    // stay out of it.
    state.SetIterationTime(a);
  }
  // Shifting by 20 turns MiB into bytes: 64 becomes 67,108,864 per round.
  state.SetBytesProcessed(state.iterations() * (state.range(0) << 20));
  state.counters["curl_ratio"] = curl > 0 ? ours / curl : 0;
}
BENCHMARK(BM_Upload)->Arg(64)->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(6))->UseManualTime();

std::string ReplyOf(std::int64_t objects) {
  std::string inside;
  for (std::int64_t i = 0; i < objects; ++i)
    inside += "<Objects><OID>" + std::to_string(i) + "</OID><Name>part " + std::to_string(i) +
              ".3D</Name><Lock>0</Lock><InSync>true</InSync></Objects>";
  return ks::testing::KseDiffgram("<t_Result>" + inside + "</t_Result>");
}

void BM_ParseDataSet(benchmark::State& state) {
  ks::ComInit com;
  KS3_EnterpriseLogonInfo logon;
  logon.SetServer(u"http://127.0.0.1:9");
  KS3_EnterpriseClient client(logon, KS3_EnterpriseClient::kFrameworkApplicationNumber);
  const std::string reply = ReplyOf(state.range(0));
  // An XML document may have only one root element, so the wrapper lets libxml2 take the reply
  // however many elements stand at its top level.
  const std::string wrapped = "<DataSetFrag>" + reply + "</DataSetFrag>";
  double ours = 0, libxml2 = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    KS3_DataSetNode value;
    const long code = client.ReadResult(KS3_EnterpriseClient::ParseDataSet(reply), "Objects", value);
    const double a = Seconds(start);
    start = Clock::now();
    // The flag bars network access while parsing. The time b covers building the tree and freeing
    // it.
    xmlDoc* doc = xmlReadMemory(wrapped.data(), static_cast<int>(wrapped.size()), nullptr, nullptr, XML_PARSE_NONET);
    xmlFreeDoc(doc);
    const double b = Seconds(start);
    if (code != 0 || !doc) {
      state.SkipWithError("the reply did not read");
      return;
    }
    ours += a;
    libxml2 += b;
    state.SetIterationTime(a);
  }
  state.counters["libxml2_ratio"] = libxml2 > 0 ? ours / libxml2 : 0;
}
BENCHMARK(BM_ParseDataSet)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime();

// libcurl takes any count other than the full one as a write error and ends the transfer. Without
// a callback it would print the reply to standard output.
size_t DropBenchReply(char*, size_t size, size_t count, void*) { return size * count; }

void BM_ServiceCall(benchmark::State& state) {
  ks::ComInit com;
  ks::testing::LoopbackKseServer& server = Server();
  const long id = server.AddObject("a.3D", 5);
  KS3_EnterpriseLogonInfo logon;
  logon.SetServer(ks::ToUtf16(server.Address()).c_str());
  logon.SetUser(u"ann", u"s3cret");
  KS3_EnterpriseClient client(logon, KS3_EnterpriseClient::kFrameworkApplicationNumber);
  // This call stays outside the timing, and it must come before the signature is read for the bare
  // envelope below.
  if (!client.GetObject(id)) {  // learns the signature
    state.SkipWithError("the first call failed");
    return;
  }
  const std::string signature = ks::ToUtf8(client.GetServiceSignature(KS3_EnterpriseClient::kBaseService));
  const ks::soap::Argument args[] = {
      {"signature", signature}, {"user", "ann"}, {"password", "s3cret"}, {"objectId", std::to_string(id)}};
  std::string envelope, reason;
  ks::soap::WriteRequest(ks::soap::kKseNamespace, "GetObject", args, envelope, reason);
  const std::string url = server.Address() + "/kse10b/service.asmx?WSDL";
  // One handle serves all rounds, so libcurl can keep its connection open between posts.
  CURL* curl = curl_easy_init();
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: text/xml; charset=utf-8");
  headers = curl_slist_append(headers, "SOAPAction: \"urn:kestrane:kse/GetObject\"");
  double ours = 0, bare = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    const bool answered = static_cast<bool>(client.GetObject(id));
    const double a = Seconds(start);
    start = Clock::now();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // libcurl does not copy this text, so envelope has to stay alive and unchanged until the
    // transfer ends. Setting it also makes the request a POST.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, envelope.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, DropBenchReply);
    const CURLcode code = curl_easy_perform(curl);
    const double b = Seconds(start);
    if (!answered || code != CURLE_OK) {
      state.SkipWithError("a call failed");
      // A break, not a return, so that the header list and the handle below are still freed.
      break;
    }
    ours += a;
    bare += b;
    state.SetIterationTime(a);
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  state.counters["curl_ratio"] = bare > 0 ? ours / bare : 0;
  KS3_BaseComponent::ReleaseSharedClient();
}
BENCHMARK(BM_ServiceCall)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
