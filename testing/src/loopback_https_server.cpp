#include "testing/loopback_https_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace ks::testing {

namespace {

// A port no one listens on now (the system's pick, given back at once).
int FreeHttpsPort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  int port = 0;
  if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) == 0)
    port = ntohs(address.sin_port);
  ::close(s);
  return port;
}

bool HttpsAccepts(int port) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(s);
  return ok;
}

}  // namespace

LoopbackHttpsServer::LoopbackHttpsServer(const std::string& folder) {
  certificate_ = keys_.File("cert.pem");
  const std::string key = keys_.File("key.pem");
  const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -addext "
                           "subjectAltName=IP:127.0.0.1 -days 1 -keyout '" + key + "' -out '" + certificate_ +
                           "' >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0) {
    problem_ = "openssl (scripts/install-deps) cannot make a certificate";
    return;
  }
  port_ = FreeHttpsPort();
  const std::string accept = "127.0.0.1:" + std::to_string(port_);
  const char* argv[] = {"openssl", "s_server", "-quiet", "-WWW", "-accept", accept.c_str(), "-cert",
                        certificate_.c_str(), "-key", key.c_str(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "openssl", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    problem_ = "openssl s_server cannot be started";
    return;
  }
  for (int i = 0; i < 500 && !HttpsAccepts(port_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (!HttpsAccepts(port_)) {
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    problem_ = "openssl s_server did not listen on " + accept;
    return;
  }
  pid_ = pid;
}

LoopbackHttpsServer::~LoopbackHttpsServer() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
}

std::string LoopbackHttpsServer::Url(const std::string& path) const {
  return "https://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace ks::testing
