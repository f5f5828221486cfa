#include "platform/base/launcher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <string>
#include <thread>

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
  if (argv.empty() || argv[0].empty() || argv[0][0] != u'/') return ERROR_BAD_PATHNAME;
  std::vector<std::string> texts;
  texts.reserve(argv.size());
  for (const wstring& a : argv) {
    if (a.find(u'\0') != wstring::npos) return ERROR_INVALID_PARAMETER;
    texts.push_back(ToUtf8(a));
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
