/*
 * Runs a program with its three standard streams on pipes and lets the caller follow what it
 * prints while it runs. The constructor spawns it and starts one reader thread per output pipe;
 * these append to the output and error texts under one mutex and signal each arrival, which
 * WaitForLine sleeps on. Wait and Ended both collect the exit status and keep it, since a process
 * can be reaped only once. The destructor ends the child before it joins the readers.
 */
#include "testing/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <map>
#include <stdexcept>

extern char** environ;

namespace ks::testing {
namespace {

// Keyed by name so an extra entry replaces the inherited one: with A=1 inherited and A=2 extra,
// the child sees only A=2.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& extra) {
  std::map<std::string, std::string> entries;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    entries[entry.substr(0, entry.find('='))] = entry;
  }
  for (const std::string& entry : extra) entries[entry.substr(0, entry.find('='))] = entry;
  std::vector<std::string> all;
  for (auto& [name, entry] : entries) all.push_back(entry);
  return all;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnvironment) {
  int in[2], out[2], err[2];
  // Close-on-exec keeps the child from inheriting the pipe ends themselves; the dup2 copies made
  // below lose that flag and stay open.
  if (argv.empty() || pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
    throw std::runtime_error("ChildProcess: no pipes for " + (argv.empty() ? std::string("(nothing)") : argv[0]));
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> environment = EnvironmentWith(extraEnvironment);
  std::vector<char*> env;
  // These pointers lead into the strings of `environment`, which must stay unchanged until the
  // spawn returns.
  for (std::string& e : environment) env.push_back(e.data());
  env.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  // posix_spawn does not search PATH, so argv[0] has to be a path to the program.
  if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), env.data()) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  // The child's ends must be closed here: while this process held a write end, the readers would
  // never see end of file.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  input_ = in[1];
  // Set before the threads start, because each one counts it down as it finishes.
  open_ = 2;
  outputReader_ = std::thread([this, fd = out[0]] { Gather(fd, output_); });
  errorReader_ = std::thread([this, fd = err[0]] { Gather(fd, errors_); });
}

ChildProcess::~ChildProcess() {
  // A limit of 0 kills a child that is still running, but one that has already exited keeps its
  // own status.
  if (pid_ > 0 && !ended_) Wait(0);
  CloseInput();
  if (outputReader_.joinable()) outputReader_.join();
  if (errorReader_.joinable()) errorReader_.join();
}

void ChildProcess::Gather(int fd, std::string& into) {
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
    std::lock_guard hold(lock_);
    into.append(buffer, static_cast<std::size_t>(n));
    arrived_.notify_all();
  }
  close(fd);
  std::lock_guard hold(lock_);
  --open_;
  arrived_.notify_all();
}

// Uses up the lines it passes over, so a later call looks only at output after the last line
// taken. A last line without a newline is not matched. Gives an empty string on timeout or once
// both pipes have closed.
std::string ChildProcess::WaitForLine(const std::string& prefix, int limitMs) {
  std::unique_lock hold(lock_);
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  for (;;) {
    for (std::size_t end; (end = output_.find('\n', taken_)) != std::string::npos;) {
      const std::string line = output_.substr(taken_, end - taken_);
      taken_ = end + 1;
      if (line.rfind(prefix, 0) == 0) return line;
    }
    if (open_ == 0 || arrived_.wait_until(hold, until) == std::cv_status::timeout) return {};
  }
}

void ChildProcess::CloseInput() {
  if (input_ >= 0) close(input_);
  input_ = -1;
}

// Gives the exit code, -1 if the child never started or died by a signal, or -2 if the limit
// passed and it was killed here.
int ChildProcess::Wait(int limitMs) {
  if (pid_ <= 0) return -1;
  if (ended_) return status_;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  int status = 0;
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= until) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      ended_ = true;
      status_ = -2;
      return status_;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ended_ = true;
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return status_;
}

bool ChildProcess::Ended() {
  if (ended_ || pid_ <= 0) return true;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
  ended_ = true;
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return true;
}

std::string ChildProcess::Output() {
  std::lock_guard hold(lock_);
  return output_;
}

std::string ChildProcess::Errors() {
  std::lock_guard hold(lock_);
  return errors_;
}

}  // namespace ks::testing
