// An X server of its own for one test or benchmark: Xvfb on a free display
// number (it picks one and tells it through -displayfd), with a 24-bit
// screen, stopped when the object goes. DISPLAY is set to it meanwhile.
//
//   ks::testing::XvfbDisplay x;
//   if (!x.Running()) GTEST_SKIP() << x.Why();
//   x.Run("xdotool mousemove 10 10 click 1");
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "testing/environment_guard.h"

namespace ks::testing {

class XvfbDisplay {
 public:
  // `tools` are programs the caller needs beside Xvfb (xdotool...): when one
  // is missing nothing starts and Why() names it.
  explicit XvfbDisplay(std::initializer_list<const char*> tools = {"xdotool"}, int width = 1280, int height = 1024);
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  bool Running() const { return pid_ > 0; }
  const std::string& Why() const { return why_; }
  // ":N".
  const std::string& Name() const { return name_; }
  // The server's process, a child of this one (a test may stop it to show
  // that a call does not wait for the server).
  pid_t Pid() const { return pid_; }
  // Runs a shell command against the display; its exit status.
  int Run(const std::string& command) const;
  // A command's standard output (trailing newline removed).
  std::string Output(const std::string& command) const;

 private:
  pid_t pid_ = -1;
  std::string name_;
  std::string why_;
  std::optional<EnvironmentGuard> display_;
};

// Whether `program` is found on PATH.
bool OnPath(const std::string& program);

}  // namespace ks::testing
