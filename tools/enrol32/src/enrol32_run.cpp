#include "tools/enrol32/src/enrol32_run.h"

#include "platform/base/file.h"
#include "platform/base/wintime.h"
#include "platform/base/wstr.h"
#include "platform/com/apartment.h"
#include "platform/registry/registry.h"
#include "tools/enrol32/src/enrol_command_line.h"
#include "tools/enrol32/src/enrol_monitor.h"
#include "tools/enrol32/src/enrol_window.h"
#include "tools/enrol32/src/script_runner.h"
#include "tools/enrol32/src/system_report.h"

namespace enrol32 {
namespace {

// The installation's start-up entry, which the installer leaves behind to
// run this program again after a restart.
void DeleteRunEntry() {
  HKEY run = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kRunKey, 0, KEY_SET_VALUE, &run) != ERROR_SUCCESS) return;
  RegDeleteValueW(run, nullptr);
  RegCloseKey(run);
}

}  // namespace

std::string ProgramFolderOf(const std::string& executable) {
  const size_t slash = executable.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : executable.substr(0, slash + 1);
}

int RunEnrol32(const EnrolSetup& setup) {
  HFONT boldFont = nullptr;
  HWND window = CreateEnrolWindow(&boldFont);
  const ks::ComInit com;
  EnrolMonitor monitor(window, boldFont);
  SetCurrentDirectoryW(ks::ToUtf16(setup.programFolder).c_str());
  monitor.ShowStatus(setup.programFolder);
  // Before the command line is read: this pause is taken even when silent.
  Sleep(500);
  if (monitor.OpenLog(setup.programFolder + kLogName)) monitor.Write(FormatSystemReport(GatherSystemFacts()));
  const EnrolCommand command = ParseEnrolCommandLine(setup.commandLine);
  if (!command.silent) monitor.ShowWindow();
  ScriptRunner runner(monitor, {setup.programFolder, setup.registrar, command.silent});
  int result = 0;
  if (command.script.empty()) {
    runner.RunAllScripts();
  } else {
    result = runner.RunScriptFile(command.script);
    SetCurrentDirectoryW(ks::ToUtf16(setup.programFolder).c_str());
  }
  DeleteRunEntry();
  monitor.Close();
  return result;
}

}  // namespace enrol32
