/*
 * Turns a fatal signal into a crash report that a fresh process presents. Installation prepares
 * the paths, the argument strings and the signal stack in static storage and publishes them
 * through g_handOver, which the fault handler reads. The handler writes the files and ends in
 * HandOverToReporter, and so does the watchdog if the writing stalls. The second run shares
 * nothing with the first but its command line, its environment and the files, so it checks its
 * arguments before it shows anything.
 */
#include "app/src/crash/crash_handler.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/src/crash/diagnostic_file.h"
#include "app/src/crash/ks3_crash_dump_dlg.h"
#include "platform/base/thread.h"
#include "utility/ui/vel_crash_report.h"
#include "utility/ui/vel_mini_dump.h"

extern char** environ;

namespace kestrane {
namespace {

// The dump and diagnostic writers run on this stack too, not just the handler's own frame.
constexpr size_t kAlternateStack = 256 * 1024;
constexpr unsigned kWatchdogSeconds = 10;
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// Everything the handler needs, made at installation.
struct HandOver {
  // The UTF-8 strings are converted at installation, so that execve needs no conversion after a
  // fault; the wide paths are kept for the two file writers.
  std::string program;
  std::string diagnostic;
  std::string dump;
  CrashReportPaths paths;
};
HandOver* g_handOver = nullptr;

DWORD CodeOf(int signal) {
  switch (signal) {
    case SIGSEGV: return kVelAccessViolation;
    case SIGBUS: return kVelInPageError;
    case SIGILL: return kVelIllegalInstruction;
    case SIGFPE: return kVelDivideByZero;
    default: return kVelAbort;
  }
}

// The watchdog is called with SIGALRM, so it takes the number of the original fault from here.
volatile sig_atomic_t g_faultSignal = 0;

// Replaces the process by the reporter (execve is safe in a handler), with
// no watchdog and no signal held back.
[[noreturn]] void HandOverToReporter(int signal) {
  // A pending alarm and the signal mask both survive execve. Left as they are, the alarm would end
  // the reporter while the user is still reading the question, and the fault signal would stay
  // blocked in it.
  alarm(0);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  HandOver* handOver = g_handOver;
  char number[8];
  std::snprintf(number, sizeof number, "%d", signal);
  char* argv[] = {handOver->program.data(), const_cast<char*>("-CrashReport"), number, handOver->diagnostic.data(),
                  handOver->dump.data(), nullptr};
  execve(handOver->program.c_str(), argv, environ);
  // Reached only when execve fails. _exit skips exit handlers and static destructors, which the
  // broken process may not survive; SIGSEGV, 11, gives the exit code 139.
  _exit(128 + signal);
}

// The files took too long (the fault may have left a lock of the heap or
// the loader held): the reporter gets what was written.
void OnWatchdog(int) { HandOverToReporter(g_faultSignal); }

void OnFault(int signal, siginfo_t* info, void*) {
  HandOver* handOver = g_handOver;
  if (!handOver) _exit(128 + signal);
  // Must be set before the alarm is armed, since OnWatchdog may run at any moment after that.
  g_faultSignal = signal;
  struct sigaction watchdog{};
  watchdog.sa_handler = OnWatchdog;
  sigemptyset(&watchdog.sa_mask);
  sigaction(SIGALRM, &watchdog, nullptr);
  alarm(kWatchdogSeconds);
  EXCEPTION_RECORD record{};
  record.ExceptionCode = CodeOf(signal);
  record.ExceptionAddress = info ? info->si_addr : nullptr;
  EXCEPTION_POINTERS pointers{&record, nullptr};
  // The dump goes first, so a hang in the diagnostic file still leaves a finished dump to hand
  // over.
  VelWriteMiniDump(MiniDumpNormal, GetCurrentThreadId(), handOver->paths.dump.c_str(), &pointers);
  SaveDiagnosticFile(handOver->paths.diagnostic);
  HandOverToReporter(signal);
}

bool EndsWithText(ks::wstring_view text, ks::wstring_view end) {
  // The strict comparison asks for at least one character before the ending, so a bare
  // "/KSDG_1347.xml" does not pass.
  return text.size() > end.size() && text.substr(text.size() - end.size()) == end;
}

bool IsFaultSignal(int signal) {
  for (int fault : kFaultSignals)
    if (fault == signal) return true;
  return false;
}

}  // namespace

bool InstallCrashReportHandler(const ks::wstring& programPath) {
  static HandOver handOver;
  handOver.paths = MakeCrashReportPaths();
  handOver.program = ks::ToUtf8(programPath);
  handOver.diagnostic = ks::ToUtf8(handOver.paths.diagnostic);
  handOver.dump = ks::ToUtf8(handOver.paths.dump);
  // Published only once every field is filled, because OnFault takes a non-null pointer to mean
  // complete data.
  g_handOver = &handOver;
  // Its own stack, so that a stack overflow is reported too.
  static std::unique_ptr<char[]> stack(new char[kAlternateStack]);
  stack_t alternate{};
  alternate.ss_sp = stack.get();
  alternate.ss_size = kAlternateStack;
  sigaltstack(&alternate, nullptr);
  struct sigaction action{};
  action.sa_sigaction = OnFault;
  // SA_RESETHAND restores the default action on entry, so a second fault of the same kind inside
  // the handler ends the process instead of entering it again.
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  bool ok = true;
  // sigaction stands before "&& ok", so the remaining signals are still installed after one has
  // failed.
  for (int signal : kFaultSignals) ok = sigaction(signal, &action, nullptr) == 0 && ok;
  return ok;
}

bool IsCrashReportRun(const std::vector<ks::wstring>& arguments) {
  return !arguments.empty() && arguments[0] == kCrashReportSwitch;
}

int RunCrashReporter(const std::vector<ks::wstring>& arguments) {
  const ks::wstring suffix = ks::wstring(u"/KSDG_") + kCrashBuild;
  // The four arguments are the switch, the signal, the diagnostic file and the dump. Another count
  // gives 0, which is no fault signal, so the test below stops before it reads elements 2 and 3.
  const int signal = arguments.size() == 4 ? std::atoi(ks::ToUtf8(arguments[1]).c_str()) : 0;
  if (!IsFaultSignal(signal) || !EndsWithText(arguments[2], suffix + u".xml") ||
      !EndsWithText(arguments[3], suffix + u".mdmp")) {
    std::fprintf(stderr, "kestrane: usage: kestrane -CrashReport <fault signal> <.../KSDG_%s.xml> <.../KSDG_%s.mdmp>\n",
                 ks::ToUtf8(kCrashBuild).c_str(), ks::ToUtf8(kCrashBuild).c_str());
    return 2;
  }
  // The command line names the diagnostic file first, while the structure holds the dump first.
  const CrashReportPaths paths{arguments[3], arguments[2]};
  std::string diagnostic = ks::ToUtf8(paths.diagnostic);
  struct stat info{};
  // An empty diagnostic file counts as not written.
  ShowCrashReportFor(paths, stat(diagnostic.c_str(), &info) == 0 && info.st_size > 0);
  return 128 + signal;
}

}  // namespace kestrane
