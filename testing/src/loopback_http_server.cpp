#include "testing/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <vector>

namespace ks::testing {

namespace {

bool SendAll(int client, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t sent = ::send(client, data, size, MSG_NOSIGNAL);
    if (sent <= 0) return false;
    data += sent;
    size -= static_cast<std::size_t>(sent);
  }
  return true;
}

// The request's path, read up to the end of its header; empty when the
// client sent no complete request line.
std::string ReadRequestPath(int client) {
  std::string request;
  char buffer[4096];
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
    const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    request.append(buffer, static_cast<std::size_t>(got));
  }
  const std::size_t start = request.find(' ');
  const std::size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
  if (end == std::string::npos) return {};
  return request.substr(start + 1, end - start - 1);
}

const char* StatusText(int status) {
  switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    default: return "Status";
  }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("loopback HTTP server: no socket");
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  stop_ = true;
  thread_.join();
  ::close(listener_);
}

void LoopbackHttpServer::Add(const std::string& path, HttpRoute route) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(route);
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int LoopbackHttpServer::Hits(const std::string& path) const {
  std::lock_guard lock(mutex_);
  const auto found = hits_.find(path);
  return found == hits_.end() ? 0 : found->second;
}

void LoopbackHttpServer::Serve() {
  while (!stop_) {
    pollfd waiting{listener_, POLLIN, 0};
    if (::poll(&waiting, 1, 50) <= 0) continue;
    const int client = ::accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    Answer(client);
    ::close(client);
  }
}

void LoopbackHttpServer::Answer(int client) {
  const std::string path = ReadRequestPath(client);
  HttpRoute route = HttpRoute::Status(404);
  route.body = "not here";
  {
    std::lock_guard lock(mutex_);
    ++hits_[path];
    const auto found = routes_.find(path);
    if (found != routes_.end()) route = found->second;
  }
  const std::uint64_t size = route.generatedBytes ? route.generatedBytes : route.body.size();
  std::string head = "HTTP/1.1 " + std::to_string(route.status) + " " + StatusText(route.status) +
                     "\r\nConnection: close\r\nContent-Type: application/octet-stream\r\n";
  if (route.contentLength) head += "Content-Length: " + std::to_string(size) + "\r\n";
  if (!route.location.empty()) head += "Location: " + route.location + "\r\n";
  head += "\r\n";
  if (SendAll(client, head.data(), head.size())) SendBody(client, route);
}

void LoopbackHttpServer::SendBody(int client, const HttpRoute& route) {
  std::vector<char> pattern;
  if (route.generatedBytes) {
    pattern.resize(1 << 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<char>('a' + i % 26);
  }
  const std::uint64_t size = route.generatedBytes ? route.generatedBytes : route.body.size();
  const std::size_t piece = route.pieceBytes ? route.pieceBytes : (route.generatedBytes ? pattern.size() : size);
  for (std::uint64_t sent = 0; sent < size;) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(piece, size - sent));
    const char* data = route.generatedBytes ? pattern.data() : route.body.data() + sent;
    for (std::size_t done = 0; done < n;) {  // a generated piece may be longer than the pattern
      const std::size_t part = route.generatedBytes ? std::min(n - done, pattern.size()) : n;
      if (!SendAll(client, data, part)) return;
      done += part;
    }
    sent += n;
    if (route.stall) {
      WaitWhileClientStays(client);
      return;
    }
    if (route.pieceDelayMs && sent < size) std::this_thread::sleep_for(std::chrono::milliseconds(route.pieceDelayMs));
  }
}

// Holds the connection open, sending nothing, until the client closes it or
// the server stops.
void LoopbackHttpServer::WaitWhileClientStays(int client) const {
  char byte;
  while (!stop_) {
    pollfd waiting{client, POLLIN, 0};
    if (::poll(&waiting, 1, 50) > 0 && ::recv(client, &byte, 1, 0) <= 0) return;
  }
}

}  // namespace ks::testing
