#include "testing/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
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

// Reads the request's head up to its blank line into `head` (without the
// blank line) and whatever came after it into `rest`; false when the
// client sent no complete head.
bool ReadRequestHead(int client, std::string& head, std::string& rest) {
  std::string request;
  char buffer[4096];
  size_t end = std::string::npos;
  while ((end = request.find("\r\n\r\n")) == std::string::npos && request.size() < 65536) {
    const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    request.append(buffer, static_cast<std::size_t>(got));
  }
  if (end == std::string::npos) {
    head = request;
    return false;
  }
  head = request.substr(0, end);
  rest = request.substr(end + 4);
  return true;
}

// The request line's target ("/a?b"); empty when there is none.
std::string RequestTarget(const std::string& head, std::string* method) {
  const std::size_t start = head.find(' ');
  const std::size_t end = start == std::string::npos ? start : head.find(' ', start + 1);
  if (end == std::string::npos) return {};
  if (method) *method = head.substr(0, start);
  return head.substr(start + 1, end - start - 1);
}

std::map<std::string, std::string> HeaderFields(const std::string& head) {
  std::map<std::string, std::string> fields;
  std::size_t line = head.find("\r\n");
  while (line != std::string::npos) {
    const std::size_t start = line + 2;
    const std::size_t next = head.find("\r\n", start);
    const std::string field = head.substr(start, next == std::string::npos ? std::string::npos : next - start);
    const std::size_t colon = field.find(':');
    if (colon != std::string::npos) {
      std::string name = field.substr(0, colon);
      for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      std::size_t v = colon + 1;
      while (v < field.size() && field[v] == ' ') ++v;
      fields[name] = field.substr(v);
    }
    line = next;
  }
  return fields;
}

const char* StatusText(int status) {
  switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 411: return "Length Required";
    case 500: return "Internal Server Error";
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

void LoopbackHttpServer::Handle(const std::string& prefix, HttpHandler handler) {
  std::lock_guard lock(mutex_);
  handlers_[prefix] = std::move(handler);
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
  std::string requestHead, rest, method;
  ReadRequestHead(client, requestHead, rest);
  const std::string path = RequestTarget(requestHead, &method);
  HttpRoute route = HttpRoute::Status(404);
  route.body = "not here";
  HttpRequest request;
  request.method = method;
  request.path = path.substr(0, path.find('?'));
  if (path.find('?') != std::string::npos) request.query = path.substr(path.find('?') + 1);
  bool handled = false;
  {
    std::lock_guard lock(mutex_);
    ++hits_[path];
    const auto found = routes_.find(path);
    if (found != routes_.end()) {
      route = found->second;
    } else {
      for (auto h = handlers_.rbegin(); h != handlers_.rend(); ++h)  // longest first among the prefixes of a path
        if (request.path.compare(0, h->first.size(), h->first) == 0) {
          handled = true;
          break;
        }
    }
  }
  if (handled) {
    request.body = std::move(rest);
    AnswerByHandler(client, request, requestHead);
    return;
  }
  const std::uint64_t size = route.generatedBytes ? route.generatedBytes : route.body.size();
  std::string head = "HTTP/1.1 " + std::to_string(route.status) + " " + StatusText(route.status) +
                     "\r\nConnection: close\r\nContent-Type: application/octet-stream\r\n";
  if (route.contentLength) head += "Content-Length: " + std::to_string(size) + "\r\n";
  if (!route.location.empty()) head += "Location: " + route.location + "\r\n";
  head += "\r\n";
  if (SendAll(client, head.data(), head.size())) SendBody(client, route);
}

bool LoopbackHttpServer::AnswerByHandler(int client, HttpRequest& request, const std::string& head) {
  request.headers = HeaderFields(head);
  HttpReply reply;
  const auto length = request.headers.find("content-length");
  if (request.headers.count("transfer-encoding")) {
    reply = HttpReply{411, "text/plain", "a body needs its Content-Length"};
  } else {
    const std::uint64_t size = length == request.headers.end() ? 0 : std::strtoull(length->second.c_str(), nullptr, 10);
    const auto expect = request.headers.find("expect");
    if (expect != request.headers.end() && expect->second == "100-continue" && request.body.size() < size) {
      const char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
      if (!SendAll(client, kContinue, sizeof kContinue - 1)) return false;
    }
    if (size > request.body.size()) request.body.reserve(static_cast<std::size_t>(size));
    std::vector<char> buffer(1 << 16);
    while (request.body.size() < size) {
      const ssize_t got = ::recv(client, buffer.data(),
                                 static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), size - request.body.size())), 0);
      if (got <= 0) return false;
      request.body.append(buffer.data(), static_cast<std::size_t>(got));
    }
    HttpHandler handler;
    {
      std::lock_guard lock(mutex_);
      for (auto h = handlers_.rbegin(); h != handlers_.rend(); ++h)
        if (request.path.compare(0, h->first.size(), h->first) == 0) {
          handler = h->second;
          break;
        }
    }
    reply = handler(request);
  }
  if (reply.delayMs > 0 && !WaitWhileRunning(client, reply.delayMs)) return false;
  const std::string answer = "HTTP/1.1 " + std::to_string(reply.status) + " " + StatusText(reply.status) +
                             "\r\nConnection: close\r\nContent-Type: " + reply.contentType +
                             "\r\nContent-Length: " + std::to_string(reply.body.size()) + "\r\n\r\n" + reply.body;
  return SendAll(client, answer.data(), answer.size());
}

// Holds the answer back `ms`; false when the server stops or the client
// goes away meanwhile.
bool LoopbackHttpServer::WaitWhileRunning(int client, int ms) const {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  char byte;
  while (std::chrono::steady_clock::now() < until) {
    if (stop_) return false;
    pollfd waiting{client, POLLIN, 0};
    if (::poll(&waiting, 1, std::min(ms, 10)) > 0 && ::recv(client, &byte, 1, MSG_PEEK) <= 0) return false;
  }
  return true;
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
