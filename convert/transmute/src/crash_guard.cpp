#include "convert/transmute/src/crash_guard.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>

#include "platform/base/signal_safe_removal.h"

namespace transmute {
namespace crash_guard_detail {

struct GuardedSignal {
  int number;
  const char* name;
  std::string bytes;
};

GuardedSignal guardedSignals[] = {{SIGSEGV, "SIGSEGV", {}}, {SIGBUS, "SIGBUS", {}},   {SIGFPE, "SIGFPE", {}},
                                  {SIGILL, "SIGILL", {}},   {SIGABRT, "SIGABRT", {}}, {SIGSYS, "SIGSYS", {}},
                                  {SIGTERM, "SIGTERM", {}}, {SIGINT, "SIGINT", {}},   {SIGHUP, "SIGHUP", {}}};
std::string uncaughtBytes;
const ResultFile* guardedFile = nullptr;
std::string guardedFolder;

void WriteCrashEntry(const std::string& bytes) noexcept {
  if (guardedFile && ResultFile::Claim()) guardedFile->WritePrepared(bytes.data(), bytes.size());
}

void OnFatalSignal(int number) {
  for (const GuardedSignal& s : guardedSignals)
    if (s.number == number) WriteCrashEntry(s.bytes);
  ks::RemoveTreeFromSignal(guardedFolder.c_str());
  // The handler was reset on entry: the signal now ends the process.
  raise(number);
}

// An exception no one caught is a crash; terminate without one is what a
// call of a pure virtual function ends in.
[[noreturn]] void OnTerminate() {
  ks::RemoveTreeFromSignal(guardedFolder.c_str());
  if (!std::current_exception()) _exit(kTransmutePureVirtualExit);
  WriteCrashEntry(uncaughtBytes);
  signal(SIGABRT, SIG_DFL);
  abort();
}

}  // namespace crash_guard_detail

namespace cgd = crash_guard_detail;

void InstallCrashGuard(const ResultFile& file, const std::function<std::string(const char*)>& prepare,
                       const std::string& folder) {
  cgd::guardedFile = &file;
  cgd::guardedFolder = folder;
  for (cgd::GuardedSignal& s : cgd::guardedSignals) {
    s.bytes = prepare(s.name);
    struct sigaction action {};
    action.sa_handler = cgd::OnFatalSignal;
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    sigaction(s.number, &action, nullptr);
  }
  cgd::uncaughtBytes = prepare("an exception no one caught");
  std::set_terminate(cgd::OnTerminate);
}

}  // namespace transmute
