// The program's fault handler and the reporter it hands over to.
//
//   kestrane::InstallCrashReportHandler(programPath);   // first thing of WinMain
//   ...
//   if (kestrane::IsCrashReportRun(arguments)) return kestrane::RunCrashReporter(arguments);
//
// A fault (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT) shows no window in the
// failing process, whose window layer and heap may be broken: on an
// alternate stack, under a 10-second watchdog, the handler writes the
// minidump and the diagnostic file under paths made when it was installed
// (diagnostic_file.h), then replaces the process (execve) by
//
//   <program> -CrashReport <signal> <diagnostic file> <minidump>
//
// which asks the crash report's question, mails on Send and ends with
// 128 + the signal, as the failing process would have. Should the writing
// hang (a lock the fault left held), the watchdog hands over with what was
// written. The reporter
// attaches only files named as the crash report names them.
#pragma once

#include <vector>

#include "platform/base/wstr.h"

namespace kestrane {

inline constexpr const WCHAR* kCrashReportSwitch = u"-CrashReport";

bool InstallCrashReportHandler(const ks::wstring& programPath);
// "-CrashReport" first among the program's arguments.
bool IsCrashReportRun(const std::vector<ks::wstring>& arguments);
// The reporter's run; 128 + the signal, or 2 (with a reason on stderr) for
// arguments it does not take.
int RunCrashReporter(const std::vector<ks::wstring>& arguments);

}  // namespace kestrane
