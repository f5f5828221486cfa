// The processes of the system as /proc shows them: each process's id and
// the file name of its executable, for the process tests.
//
//   if (!stagehand::ForEachProcess([](int pid) { ...; return true; })) return -2;   // no /proc
//
// The folder is /proc; tests point it elsewhere to see a system without one.
#pragma once

#include <functional>
#include <string>

namespace stagehand {

std::string ProcFolder();
void SetProcFolder(std::string folder);

// Calls `visit` with each process id in the folder's order until it answers
// false; false when the folder cannot be read.
bool ForEachProcess(const std::function<bool(int pid)>& visit);

// The file name of the process's executable (the target of its "exe" link,
// without a " (deleted)" mark), else its command name; empty when the
// process is gone. UTF-8, as the system names files.
std::string ExecutableName(int pid);

// <proc folder>/<pid>/<entry>.
std::string ProcEntry(int pid, const char* entry);

}  // namespace stagehand
