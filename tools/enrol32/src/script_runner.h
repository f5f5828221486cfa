// Running registration scripts: each line of a ".cmp" file of the program
// folder registers a module of that folder or runs a command ("#CD",
// "#RUN", "#OPENHTML", "#OPEN"), every step told on the window and in the
// log; a failed line is counted and the script goes on.
//
//   ScriptRunner runner(monitor, {programFolder, registrar, silent});
//   const int result = runner.RunScriptFile("Kernel.cmp");   // 0, or 1 when the file cannot be opened
//
// Narrow texts are UTF-8, as the system's file names are. Programs and
// documents are started through the launcher and the desktop's opener,
// never through a shell.
#pragma once

#include <string>
#include <string_view>

namespace enrol32 {

class EnrolMonitor;

struct RunnerSetup {
  std::string programFolder;  // ends with a '/'
  std::string registrar;      // the registration program run when a module cannot register itself
  bool silent = false;        // no pauses
};

// The longest script line; a longer one is refused whole, never split.
constexpr size_t kMaxLine = 258;
// How long the registration program may take.
constexpr unsigned kRegistrarLimitMs = 120000;

class ScriptRunner {
 public:
  ScriptRunner(EnrolMonitor& monitor, RunnerSetup setup) : monitor_(monitor), setup_(std::move(setup)) {}

  // Runs the script `name` of the program folder; 0, or 1 when it cannot
  // be opened. Failed lines do not change the result.
  int RunScriptFile(const std::string& name);
  // Kernel.cmp, every other *.cmp in the folder's order, then Final.cmp;
  // the current folder goes back to the program folder after each.
  void RunAllScripts();
  // One line: true when it succeeded.
  bool ExecuteScriptLine(std::string_view line);
  bool RegisterModule(std::string_view line);

  // Waits, unless silent.
  void Pause(unsigned milliseconds) const;

 private:
  bool RunCommand(std::string_view line);
  bool ChangeFolder(std::string_view folder);
  bool RegisterWithRegistrar(const std::string& path);
  void LogFailure();
  bool Exists(const std::string& name) const;

  EnrolMonitor& monitor_;
  RunnerSetup setup_;
};

}  // namespace enrol32
