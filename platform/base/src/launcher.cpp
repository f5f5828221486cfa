#include "platform/base/launcher.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "platform/base/path.h"
#include "platform/base/winerror.h"

extern char** environ;

namespace ks {

namespace {

DWORD LauncherError(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM: return ERROR_ACCESS_DENIED;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    default: return ERROR_GEN_FAILURE;
  }
}

// Starts the program of `argv`; its process id in *pid.
DWORD SpawnProgram(const std::vector<wstring>& argv, pid_t* pid) {
  std::string program;
  if (argv.empty() || ToLocalPath(argv[0], program) != ERROR_SUCCESS || program[0] != '/') return ERROR_BAD_PATHNAME;
  std::vector<std::string> texts{program};
  texts.reserve(argv.size());
  for (size_t i = 1; i < argv.size(); ++i) {
    if (argv[i].find(u'\0') != wstring::npos) return ERROR_INVALID_PARAMETER;
    texts.push_back(ToUtf8(argv[i]));
  }
  std::vector<char*> args;
  for (std::string& t : texts) args.push_back(t.data());
  args.push_back(nullptr);
  // glibc reports a program that cannot be executed here, from the child.
  const int spawned = posix_spawn(pid, texts[0].c_str(), nullptr, nullptr, args.data(), environ);
  return spawned == 0 ? ERROR_SUCCESS : LauncherError(spawned);
}

}  // namespace

ProgramRun RunProgramWithin(const std::vector<wstring>& argv, DWORD limitMs) {
  return RunProgramWithin(argv, limitMs, [] {});
}

ProgramRun RunProgramWithin(const std::vector<wstring>& argv, DWORD limitMs,
                            const std::function<void()>& whileWaiting) {
  ProgramRun run;
  pid_t pid = 0;
  run.error = SpawnProgram(argv, &pid);
  if (run.error != ERROR_SUCCESS) return run;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) {
      run.error = ERROR_GEN_FAILURE;
      return run;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(pid, SIGKILL);
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      run.timedOut = true;
      return run;
    }
    if (whileWaiting) whileWaiting();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

DWORD MakeRunnableByOwner(const wstring& path) {
  std::string local;
  if (ToLocalPath(path, local) != ERROR_SUCCESS || local.empty() || local[0] != '/') return ERROR_BAD_PATHNAME;
  return chmod(local.c_str(), S_IRWXU) == 0 ? ERROR_SUCCESS : LauncherError(errno);
}

DWORD StartProgram(const std::vector<wstring>& argv) {
  pid_t pid = 0;
  const DWORD error = SpawnProgram(argv, &pid);
  if (error != ERROR_SUCCESS) return error;
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return ERROR_SUCCESS;
}

}  // namespace ks
