#include "tools/enrol32/src/script_runner.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "platform/base/file.h"
#include "platform/base/find.h"
#include "platform/base/launcher.h"
#include "platform/base/path.h"
#include "platform/base/shell_execute.h"
#include "platform/base/wintime.h"
#include "platform/com/activation.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "tools/enrol32/src/enrol_monitor.h"
#include "tools/enrol32/src/enrol_window.h"
#include "tools/enrol32/src/system_report.h"

namespace enrol32 {
namespace {

constexpr char kSeparator[] = "===============================================";
constexpr char kDashes[] = "-----------------------------";
constexpr char kFailureHere[] = "                                <<<<<<<<<<<<<<< FAILURE HERE !!!!!!!!!";
constexpr char kPleaseWait[] = "Processing, Please Wait ...";

bool IsArgumentBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// The local form of a script's path (backslashes become separators).
std::string Local(const std::string& path) {
  std::string local;
  return ks::ToLocalPath(ks::ToUtf16(path), local) == ERROR_SUCCESS ? local : path;
}

// A script line: the line break (and a carriage return before it, from a
// script written on Windows) removed.
std::string_view WithoutLineBreak(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

std::string Joined(std::string_view a, std::string_view b) { return std::string(a) + std::string(b); }

}  // namespace

void ScriptRunner::Pause(unsigned milliseconds) const {
  if (!setup_.silent) Sleep(milliseconds);
}

bool ScriptRunner::Exists(const std::string& name) const {
  struct stat info {};
  return ::stat(Local(setup_.programFolder + name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

int ScriptRunner::RunScriptFile(const std::string& name) {
  monitor_.SetTitle(kWindowTitle);
  monitor_.Log(kSeparator);
  monitor_.Log("Processing file: " + name);
  monitor_.SetStatus(kPleaseWait);
  monitor_.Log(kSeparator);
  std::ifstream script(Local(setup_.programFolder + name));
  if (!script) {
    monitor_.SetError("Component Info File Not found");
    monitor_.SetStatus("");
    Pause(300);
    monitor_.SetStatus("Aborting ...");
    Pause(300);
    return 1;
  }
  int failures = 0;
  for (std::string read; std::getline(script, read);) {
    const std::string_view line = WithoutLineBreak(read);
    // An empty line (or one of a single character) ends the script.
    if (line.size() < 2) break;
    monitor_.SetStatus(kPleaseWait);
    monitor_.Log(Joined("Processing ", line) + " ...");
    Pause(100);
    const bool ok = ExecuteScriptLine(line);
    monitor_.Log(Joined(line, ok ? " Succeed" : " Failed!"));
    if (!ok) ++failures;
    monitor_.SetStatus("");
    Pause(100);
  }
  monitor_.SetStatus("");
  if (failures > 0) {
    monitor_.SetStatus("Number of failure = " + std::to_string(failures) + " ");
    Pause(1000);
  } else {
    monitor_.SetStatus("");
  }
  return 0;
}

void ScriptRunner::RunAllScripts() {
  const auto runOne = [&](const std::string& name) {
    RunScriptFile(name);
    SetCurrentDirectoryW(ks::ToUtf16(setup_.programFolder).c_str());
  };
  if (Exists("Kernel.cmp")) runOne("Kernel.cmp");
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(ks::ToUtf16(setup_.programFolder + "*.cmp").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = ks::ToUtf8(ks::WView(found.cFileName));
      if (name != "Kernel.cmp" && name != "Final.cmp" && !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        runOne(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  if (Exists("Final.cmp")) runOne("Final.cmp");
}

bool ScriptRunner::ExecuteScriptLine(std::string_view line) {
  if (line.size() > kMaxLine) {
    // A line past the limit is refused whole: cutting it would run its
    // tail as a line of its own.
    monitor_.Log(Joined("Line too long: ", line));
    return false;
  }
  return line.front() == '#' ? RunCommand(line) : RegisterModule(line);
}

bool ScriptRunner::RunCommand(std::string_view line) {
  monitor_.Log(Joined("Executing command: ", line));
  const size_t blank = line.find(' ');
  const std::string_view word = line.substr(0, blank);
  std::string_view argument = blank == std::string_view::npos ? std::string_view() : line.substr(blank);
  while (!argument.empty() && IsArgumentBlank(argument.front())) argument.remove_prefix(1);
  if (argument.empty()) {
    monitor_.Log(Joined("Error parsing command line: ", line) + "\n");
    return false;
  }
  if (word == "#CD") return ChangeFolder(argument);
  if (word == "#RUN") {
    // The whole argument names the program, relative to the current
    // folder; it gets no arguments, and whether it starts is not checked.
    WCHAR current[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, current);
    ks::StartProgram({ks::PathJoin(current, ks::ToUtf16(argument))});
    return true;
  }
  if (word == "#OPENHTML" || word == "#OPEN") {
    ShellExecuteW(GetDesktopWindow(), u"open", ks::ToUtf16(argument).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return true;
  }
  return true;
}

bool ScriptRunner::ChangeFolder(std::string_view folder) {
  const bool changed = SetCurrentDirectoryW(ks::ToUtf16(setup_.programFolder + std::string(folder)).c_str());
  monitor_.Log(changed ? "Command execution Successfull!" : "Command execution failed!");
  return changed;
}

void ScriptRunner::LogFailure() {
  monitor_.Log(kFailureHere);
  monitor_.Log("Component Registration Failed");
  monitor_.Log(kDashes);
}

bool ScriptRunner::RegisterModule(std::string_view line) {
  const std::string path = setup_.programFolder + std::string(line);
  const std::string local = Local(path);
  if (std::FILE* readable = std::fopen(local.c_str(), "rb")) {
    std::fclose(readable);
  } else {
    monitor_.SetStatus("Cannot open file: " + path);
    Pause(200);
    LogFailure();
    Pause(200);
    return false;
  }
  monitor_.Write("LOG  > " + FileVersionLine(path) + "\n");
  if (void* module = dlopen(local.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    bool registered = false;
    if (auto entry = reinterpret_cast<PFN_DllRegisterServer>(dlsym(module, "DllRegisterServer"))) {
      registered = entry() == S_OK;
      monitor_.Log(registered ? "DllRegisterServer SUCCEED!" : "DllRegisterServer FAILED!");
    }
    dlclose(module);
    if (registered) {
      monitor_.Log("Component Registration OK!");
      monitor_.Log(kDashes);
      return true;
    }
  } else {
    monitor_.SetStatus("The file is not a valid component");
    Pause(200);
  }
  return RegisterWithRegistrar(path);
}

bool ScriptRunner::RegisterWithRegistrar(const std::string& path) {
  const ks::ProgramRun run =
      ks::RunProgramWithin({ks::ToUtf16(setup_.registrar), u"-s", ks::ToUtf16(path)}, kRegistrarLimitMs);
  if (run.error == ERROR_SUCCESS && !run.timedOut && run.exitCode == 0) {
    monitor_.Log("regsvr32 Succeed on the File");
    monitor_.Log("Component Registration OK!");
    monitor_.Log(kDashes);
    return true;
  }
  monitor_.Log("regsvr32 FAILED!!! ");
  LogFailure();
  Pause(200);
  return false;
}

}  // namespace enrol32
