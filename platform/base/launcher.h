// Starting another program without waiting for it: the program is run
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

#include <vector>

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/base/wstr.h"

namespace ks {

KS_PLATFORM_API DWORD StartProgram(const std::vector<wstring>& argv);

}  // namespace ks
