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
// held in memory.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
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

class LoopbackHttpServer {
 public:
  LoopbackHttpServer();
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  void Add(const std::string& path, HttpRoute route);
  std::string Url(const std::string& path) const;
  // How many requests reached `path` so far.
  int Hits(const std::string& path) const;

 private:
  void Serve();
  void Answer(int client);
  void SendBody(int client, const HttpRoute& route);
  void WaitWhileClientStays(int client) const;

  int listener_ = -1;
  unsigned short port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::map<std::string, HttpRoute> routes_;
  std::map<std::string, int> hits_;
  std::thread thread_;
};

}  // namespace ks::testing
