// A SOAP 1.1 server on the loopback HTTP server, for the tests and
// benchmarks of every SOAP client: requests are routed by path (the query,
// such as "?WSDL", aside) and operation to a handler, or answered by the
// scripted answers queued for their operation; every request is kept.
//
//   ks::testing::LoopbackSoapServer soap;
//   soap.Route("/svc/service.asmx", "GetObject", [](const ks::testing::SoapCall& call) {
//     return ks::testing::SoapAnswer::Result("<a>" + call.Argument("objectId") + "</a>");
//   });
//   soap.Script("GetObject", ks::testing::SoapAnswer::Result("late").After(500));  // the next call only
//   ...client posts to soap.Url("/svc/service.asmx?WSDL")...
//   soap.Received()[0].Argument("objectId");
//
// An answer is a result text (sent inside "<Op>Response"/"<Op>Result"), a
// Fault (HTTP 500), a bare HTTP status with any body, each optionally held
// back. A request that is no SOAP envelope is answered 400; an operation
// nobody routes, a Fault.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "testing/loopback_http_server.h"

namespace ks::testing {

struct SoapCall {
  std::string path;
  std::string operation;
  std::string action;  // the SOAPAction header, unquoted
  std::vector<std::pair<std::string, std::string>> arguments;  // in the request's order
  // The text of argument `name`, empty when it was not sent.
  std::string Argument(const std::string& name) const;
};

struct SoapAnswer {
  static SoapAnswer Result(std::string text) {
    SoapAnswer a;
    a.result = std::move(text);
    return a;
  }
  static SoapAnswer Fault(std::string text) {
    SoapAnswer a;
    a.fault = true;
    a.result = std::move(text);
    return a;
  }
  static SoapAnswer Status(int status, std::string body = {}) {
    SoapAnswer a;
    a.status = status;
    a.raw = true;
    a.result = std::move(body);
    return a;
  }
  SoapAnswer& After(int ms) {
    delayMs = ms;
    return *this;
  }

  std::string result;  // the result text, a fault's text or the raw body
  bool fault = false;
  bool raw = false;
  int status = 200;
  int delayMs = 0;
};

class LoopbackSoapServer {
 public:
  using Handler = std::function<SoapAnswer(const SoapCall&)>;

  LoopbackSoapServer();

  void Route(const std::string& path, const std::string& operation, Handler handler);
  // The next `times` calls of `operation`, on any path, get `answer`
  // (queued after earlier scripts of that operation).
  void Script(const std::string& operation, const SoapAnswer& answer, int times = 1);
  std::vector<SoapCall> Received() const;
  // How many calls of `operation` arrived.
  int Calls(const std::string& operation) const;
  std::string Url(const std::string& path) const { return http_.Url(path); }
  LoopbackHttpServer& Http() { return http_; }

 private:
  HttpReply Answer(const HttpRequest& request);

  mutable std::mutex mutex_;
  std::map<std::pair<std::string, std::string>, Handler> routes_;
  std::map<std::string, std::deque<SoapAnswer>> scripts_;
  std::vector<SoapCall> received_;
  LoopbackHttpServer http_;  // last: its thread stops before the rest goes
};

}  // namespace ks::testing
