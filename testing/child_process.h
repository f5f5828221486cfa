// A program a test starts and talks to: its standard input a pipe the test
// closes when it likes, its output and errors gathered line by line as
// they come, its end awaited with a limit (a program still running then is
// killed, and so is one the object outlives).
//
//   ks::testing::ChildProcess child({bin + "/holder", "open", file});
//   ASSERT_FALSE(child.WaitForLine("ready").empty()) << child.Errors();
//   ... test what the running program holds ...
//   child.CloseInput();
//   EXPECT_EQ(child.Wait(), 0);
//
// The program (argv[0], a path) runs with this process's environment and
// `extraEnvironment` ("NAME=value" entries) over it.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ks::testing {

class ChildProcess {
 public:
  explicit ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnvironment = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  // The next output line (after those already taken) that begins with
  // `prefix`; empty when the program ends or `limitMs` pass without one.
  std::string WaitForLine(const std::string& prefix, int limitMs = 60000);
  void CloseInput();
  // The exit status; -1 when a signal ended it, -2 when it was still
  // running after `limitMs` (it is killed then).
  int Wait(int limitMs = 60000);
  // Whether it has ended, without waiting (its status then kept for Wait).
  bool Ended();
  // Everything it wrote so far on its output and on its errors.
  std::string Output();
  std::string Errors();

 private:
  void Gather(int fd, std::string& into);

  pid_t pid_ = -1;
  int input_ = -1;
  bool ended_ = false;
  int status_ = -1;
  std::mutex lock_;
  std::condition_variable arrived_;
  std::string output_;
  std::string errors_;
  std::size_t taken_ = 0;  // of output_, where WaitForLine goes on
  int open_ = 0;           // pipes still read
  std::thread outputReader_;
  std::thread errorReader_;
};

}  // namespace ks::testing
