// A small HTTP/1.1 server on 127.0.0.1 (a port the system picks) for tests
// and benchmarks of the download code: no network beyond the loopback
// interface. One connection at a time, each closed after its answer.
//
//   ks::testing::LoopbackHttpServer server;
//   server.Add("/a.qvm", ks::testing::HttpRoute::Ok("solid a"));
//   server.Add("/old", ks::testing::HttpRoute::Status(302, server.Url("/a.qvm")));
//   Download(server.Url("/old"));
//
// A route answers its status and body, with or without Content-Length,
// optionally in slow pieces, or stalls after its first piece until the
// client goes away; a generated body of any size is sent without being
// held in memory. A handler answers every request under a path prefix from
// the request itself (method, path, query, headers and the body its
// Content-Length gives), for servers built on this one (the loopback SOAP
// server); it may hold its answer back, as a slow server does:
//
//   server.Handle("/svc/", [](const ks::testing::HttpRequest& r) {
//     return ks::testing::HttpReply{200, "text/xml", Answer(r.body)};
//   });
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace ks::testing {

struct HttpRoute {
  static HttpRoute Ok(std::string body) {
    HttpRoute r;
    r.body = std::move(body);
    return r;
  }
  // `bytes` of a letter pattern, made as they are sent.
  static HttpRoute Generated(std::uint64_t bytes) {
    HttpRoute r;
    r.generatedBytes = bytes;
    return r;
  }
  static HttpRoute Status(int status, std::string location = {}) {
    HttpRoute r;
    r.status = status;
    r.location = std::move(location);
    return r;
  }
  HttpRoute& WithoutLength() {
    contentLength = false;
    return *this;
  }
  HttpRoute& InPieces(std::size_t bytes, int delayMs) {
    pieceBytes = bytes;
    pieceDelayMs = delayMs;
    return *this;
  }
  HttpRoute& StallAfterFirstPiece(std::size_t bytes) {
    pieceBytes = bytes;
    stall = true;
    return *this;
  }

  int status = 200;
  std::string body;
  std::uint64_t generatedBytes = 0;  // when not 0, the body is this many bytes of a pattern
  bool contentLength = true;
  std::string location;        // sent as Location when not empty
  std::size_t pieceBytes = 0;  // 0: the body in one write
  int pieceDelayMs = 0;        // pause between pieces
  bool stall = false;          // after the first piece, nothing until the client goes
};

struct HttpRequest {
  std::string method;
  std::string path;   // without the query
  std::string query;  // after "?", empty without one
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

struct HttpReply {
  int status = 200;
  std::string contentType = "text/xml; charset=utf-8";
  std::string body;
  int delayMs = 0;  // held back this long (while the server runs) before the answer
};

using HttpHandler = std::function<HttpReply(const HttpRequest&)>;

class LoopbackHttpServer {
 public:
  LoopbackHttpServer();
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  void Add(const std::string& path, HttpRoute route);
  // Requests whose path begins with `prefix` go to `handler` (the longest
  // prefix wins; a route of the exact path comes first). The handler runs
  // on the server's thread.
  void Handle(const std::string& prefix, HttpHandler handler);
  std::string Url(const std::string& path) const;
  // How many requests reached `path` so far.
  int Hits(const std::string& path) const;

 private:
  void Serve();
  void Answer(int client);
  bool AnswerByHandler(int client, HttpRequest& request, const std::string& head);
  bool WaitWhileRunning(int client, int ms) const;
  void SendBody(int client, const HttpRoute& route);
  void WaitWhileClientStays(int client) const;

  int listener_ = -1;
  unsigned short port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::map<std::string, HttpRoute> routes_;
  std::map<std::string, int> hits_;
  std::map<std::string, HttpHandler> handlers_;
  std::thread thread_;
};

}  // namespace ks::testing
