// Starting another program, without waiting for it or waiting a limited
// time (RunProgramWithin, below): the program is run
// directly with its arguments (no shell reads them, so no argument is ever
// taken for a command or an option of a shell), with this process's
// environment, and reaped in the background when it ends.
//
//   const DWORD error = ks::StartProgram({u"/usr/bin/xdg-open", link});
//   if (error != ERROR_SUCCESS) report(error);
//
// The program is an absolute path, in the suite's form (backslashes are
// separators, as in every path of the suite); anything else answers
// ERROR_BAD_PATHNAME. The arguments go as they are. A program that cannot be started answers the reason
// (ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ...), found before the call
// returns.
#pragma once

#include <functional>
#include <vector>

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/base/winerror.h"
#include "platform/base/wstr.h"

namespace ks {

KS_PLATFORM_API DWORD StartProgram(const std::vector<wstring>& argv);

// Runs a program the same way and waits for it at most `limitMs`
// milliseconds of wall time; a program still running then is killed
// (SIGKILL) and reaped. What became of it:
//
//   const ks::ProgramRun run = ks::RunProgramWithin({u"/opt/conv/ras2vec", u"-m", file}, 60000);
//   if (run.error == ERROR_SUCCESS && !run.timedOut && run.exitCode == 0) ...
struct ProgramRun {
  DWORD error = ERROR_SUCCESS;  // as StartProgram answers; the rest holds only without one
  bool timedOut = false;        // killed at the limit
  int exitCode = -1;            // the exit status, -1 when it ended by a signal
};
KS_PLATFORM_API ProgramRun RunProgramWithin(const std::vector<wstring>& argv, DWORD limitMs);
// The same, calling `whileWaiting` about every 5 ms until the program ends
// or the limit is reached: a caller with windows pumps its messages there.
KS_PLATFORM_API ProgramRun RunProgramWithin(const std::vector<wstring>& argv, DWORD limitMs,
                                            const std::function<void()>& whileWaiting);

// Makes a program file that arrived as data (a download) runnable by its
// owner alone (mode 0700); the reason when it cannot (ERROR_FILE_NOT_FOUND,
// ERROR_ACCESS_DENIED, ERROR_BAD_PATHNAME for a path not in the suite's
// absolute form).
KS_PLATFORM_API DWORD MakeRunnableByOwner(const wstring& path);

}  // namespace ks
