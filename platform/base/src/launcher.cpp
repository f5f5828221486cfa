#include "platform/base/launcher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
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

}  // namespace

DWORD StartProgram(const std::vector<wstring>& argv) {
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
  pid_t pid = 0;
  // glibc reports a program that cannot be executed here, from the child.
  const int spawned = posix_spawn(&pid, texts[0].c_str(), nullptr, nullptr, args.data(), environ);
  if (spawned != 0) return LauncherError(spawned);
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return ERROR_SUCCESS;
}

}  // namespace ks
