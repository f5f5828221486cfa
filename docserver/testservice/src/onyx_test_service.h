// The file-transfer service and SharePoint's Webs call in small, as the
// clients rely on them, for tests and benchmarks: transfers by guid,
// finished files stored under a folder, check-outs, the site's page
// translation, scripted refusals and dependants, every request logged.
//
//   onyx::TestServiceOptions o;  o.store = dir;  o.site = "/sites/eng";
//   onyx::OnyxTestService service(o);
//   ks::testing::HttpReply reply = service.Answer(request);   // on the server's thread
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "testing/loopback_http_server.h"

namespace onyx {

struct TestServiceOptions {
  std::string store;                                  // finished files: <store>/<library>/<relFilePath>
  std::map<std::string, std::string> checkedOut;      // file name -> the other user holding it
  std::string site = "/";                             // the site path whose pages are translated
  std::string websAnswer;                             // when set, WebUrlFromPageUrl answers this
  std::string library = "{6A3C0E1F-0000-4000-8000-000000000001}";
  std::map<std::string, std::set<int>> fail;          // operation -> its refused calls (1-based)
  std::map<std::string, std::vector<std::string>> depends;  // file name -> its dependants
  std::string log;                                    // a folder for each request body
  std::string ns = "http://tempuri.org/";
};

// Reads the command line into `options`; false, with `error`, on a bad one.
bool ParseTestServiceArguments(int argc, char** argv, TestServiceOptions& options, int& seconds, std::string& error);

class OnyxTestService {
 public:
  explicit OnyxTestService(TestServiceOptions options) : options_(std::move(options)) {}
  ks::testing::HttpReply Answer(const ks::testing::HttpRequest& request);

 private:
  struct Transfer {
    std::string library, relFilePath;
    std::vector<std::uint8_t> bytes;
  };
  using Fields = std::map<std::string, std::string>;
  std::string Operate(const std::string& op, const Fields& in);
  std::string Store(const Transfer& t, std::string& error) const;
  void Log(const std::string& op, const std::string& body);

  TestServiceOptions options_;
  std::mutex mutex_;
  std::map<std::string, Transfer> transfers_;
  std::map<std::string, std::string> holders_;  // file -> user ("" the caller)
  std::map<std::string, int> calls_;
  int requests_ = 0;
  int nextGuid_ = 1;
};

}  // namespace onyx
