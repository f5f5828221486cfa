#include "testing/xvfb_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace ks::testing {
namespace {

constexpr int kStartWithinMs = 10000;
// The descriptor the server reports its display number on.
constexpr int kReportFd = 3;

// The display number Xvfb writes on the pipe, once it accepts clients.
std::string ReadDisplayNumber(int fd) {
  std::string number;
  pollfd watched{fd, POLLIN, 0};
  while (poll(&watched, 1, kStartWithinMs) > 0) {
    char c = 0;
    if (read(fd, &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  return number;
}

// The full path of a program on PATH; empty when it is not there.
std::string FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return {};
  for (std::string_view rest = path; !rest.empty();) {
    const size_t colon = rest.find(':');
    const std::string folder(rest.substr(0, colon));
    if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0) return folder + "/" + program;
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return {};
}

// The server's side of the fork. It dies with this process, so a test
// killed at its time limit leaves no server behind, and it keeps no
// descriptor but the report pipe: an inherited one (a lock another program
// holds, the pipe a test runner reads to its end) would stay open as long
// as the server runs. Only async-signal-safe calls: the parent may have
// threads.
[[noreturn]] void RunServer(pid_t parent, const char* path, int reportFd, char* const argv[]) {
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(127);
  const int quiet = open("/dev/null", O_WRONLY);
  if (quiet < 0 || dup2(quiet, STDERR_FILENO) < 0 || dup2(reportFd, kReportFd) < 0) _exit(127);
  close_range(kReportFd + 1, ~0U, 0);
  execv(path, argv);
  _exit(127);
}

}  // namespace

bool OnPath(const std::string& program) { return !FindOnPath(program).empty(); }

XvfbDisplay::XvfbDisplay(std::initializer_list<const char*> tools, int width, int height) {
  for (const char* tool : tools)
    if (!OnPath(tool)) why_ = std::string(tool) + " is not installed";
  if (!OnPath("Xvfb")) why_ = "Xvfb is not installed";
  if (!why_.empty()) return;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    why_ = "no pipe for Xvfb";
    return;
  }
  const std::string server = FindOnPath("Xvfb");
  const std::string fd = std::to_string(kReportFd);
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                        "-noreset", nullptr};
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ == 0) RunServer(parent, server.c_str(), pipeFds[1], const_cast<char* const*>(argv));
  close(pipeFds[1]);
  const std::string number = pid_ > 0 ? ReadDisplayNumber(pipeFds[0]) : std::string();
  close(pipeFds[0]);
  if (number.empty()) {
    why_ = "Xvfb did not start";
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
    return;
  }
  name_ = ":" + number;
  display_.emplace("DISPLAY", name_.c_str());
}

XvfbDisplay::~XvfbDisplay() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

int XvfbDisplay::Run(const std::string& command) const {
  const int status = std::system(("DISPLAY=" + name_ + " " + command).c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string XvfbDisplay::Output(const std::string& command) const {
  std::string text;
  if (FILE* pipe = popen(("DISPLAY=" + name_ + " " + command).c_str(), "r")) {
    char buffer[256];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    pclose(pipe);
  }
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace ks::testing
