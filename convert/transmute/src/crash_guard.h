// The converter's last words: a crash (a fatal signal, or an exception no
// one caught) or an interruption (SIGTERM, SIGINT, SIGHUP) writes a
// prepared result file with one entry 0xC00A0008 "The conversion process
// crashed" naming the signal, unless another writer has claimed the file,
// removes the run's private folder and then dies of the signal as it would
// have; a call of a pure virtual function removes the folder and ends the
// process with exit code 5.
//
//   InstallCrashGuard(resultFile, [&](const char* signal) { return PreparedResultBytes(...); },
//                     privateFolder.LocalPath());
//
// The entries are prepared when the guard is installed: the handler only
// opens, writes and renames (ResultFile::WritePrepared) and removes the
// folder with calls a signal handler may make.
#pragma once

#include <functional>
#include <string>

#include "convert/transmute/src/result_file.h"

namespace transmute {

inline constexpr int kTransmutePureVirtualExit = 5;

// `prepare(name)` gives the result file's bytes for a crash by the signal
// so named ("SIGSEGV"); it is called for each guarded signal now. `folder`
// (a local path) is removed on each of those ends.
void InstallCrashGuard(const ResultFile& file, const std::function<std::string(const char*)>& prepare,
                       const std::string& folder);

}  // namespace transmute
