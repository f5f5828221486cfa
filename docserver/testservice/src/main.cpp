// onyx-test-service: the file-transfer service and SharePoint's Webs call
// in small, on 127.0.0.1 at a port the system picks, for tests, benchmarks
// and the examples; it prints "listening http://127.0.0.1:PORT" and ends
// by itself after --seconds N (60 by default).
//
//   onyx-test-service --store DIR [--site PATH] [--webs-answer URL] [--library ID]
//     [--checked-out NAME=USER]... [--fail OP:N[,N...]]... [--depends NAME=A;B]... [--log DIR] [--seconds N]
#include <chrono>
#include <cstdio>
#include <thread>

#include "docserver/testservice/src/onyx_test_service.h"

int main(int argc, char** argv) {
  onyx::TestServiceOptions options;
  int seconds = 0;
  std::string error;
  if (!onyx::ParseTestServiceArguments(argc, argv, options, seconds, error)) {
    std::fprintf(stderr, "onyx-test-service: %s\n", error.c_str());
    return 2;
  }
  onyx::OnyxTestService service(options);
  ks::testing::LoopbackHttpServer server;
  server.Handle("/", [&](const ks::testing::HttpRequest& r) { return service.Answer(r); });
  std::string url = server.Url("/");
  if (!url.empty() && url.back() == '/') url.pop_back();
  std::printf("listening %s\n", url.c_str());
  std::fflush(stdout);
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  return 0;
}
