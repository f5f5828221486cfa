// The crash report of a program: the diagnostic XML document (exception,
// processor, system version, memory, display driver, the product's
// registry settings and the loaded modules) and a minidump, written by a
// crash handler that then ends the process.
//
//   VelInstallCrashHandler(u"/home/u/.local/state/kestrane", u"Kestrane");
//   // a processor fault now writes Kestrane.xml and Kestrane.dmp there and
//   // ends the process with exit code 128 + the signal number
//
// Faults are never turned into exceptions: the handler reports and ends the
// process. Registry values holding secrets are left out (VelRegDump).
#pragma once

#include "platform/base/types.h"
#include "utility/ui/vel_mini_dump.h"

// Windows exception codes the handler reports for the fault signals.
constexpr DWORD kVelAccessViolation = 0xC0000005;
constexpr DWORD kVelIllegalInstruction = 0xC000001D;
constexpr DWORD kVelDivideByZero = 0xC0000094;
constexpr DWORD kVelInPageError = 0xC0000006;
constexpr DWORD kVelAbort = 0x40000015;

// The whole report document into `buffer` (cut at `capacity`, terminated);
// its length. `exception` may be null.
int VelWriteDiagnosticReport(const EXCEPTION_POINTERS* exception, DWORD threadId, WCHAR* buffer, int capacity);
// The report as a UTF-8 file, created as the minidump is (VelWriteMiniDump).
HRESULT VelSaveDiagnosticReport(const WCHAR* path, const EXCEPTION_POINTERS* exception, DWORD threadId);
// Handles SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT: writes
// "<folder>/<name>.xml" and "<folder>/<name>.dmp" and ends the process.
bool VelInstallCrashHandler(const WCHAR* folder, const WCHAR* name);
