// One run of Enrol32, from start-up to clean-up:
//
//   enrol32::EnrolSetup setup{programFolder, commandLineText, registrar};
//   const int exit = enrol32::RunEnrol32(setup);
//
// Creates the window (hidden) and COM for the thread, makes the program
// folder the current folder and shows it, pauses 500 ms, opens the log
// "OrvResult.txt" of the program folder with its report header, reads the
// command line, shows the window unless silent, runs the script or every
// script, deletes the unnamed value of HKLM's Run key, and closes all.
// The exit code is the single script's result (0, or 1 when it cannot be
// opened), and 0 in default mode.
#pragma once

#include <functional>
#include <string>

namespace enrol32 {

struct EnrolSetup {
  std::string programFolder;  // the executable's folder, ending with a '/'
  std::string commandLine;    // the text after the program name
  std::string registrar;      // ksregsvr of the suite's program folder
};

inline constexpr char kLogName[] = "OrvResult.txt";
inline constexpr char16_t kRunKey[] = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

int RunEnrol32(const EnrolSetup& setup);

// The folder of an executable's full path, with its trailing separator.
std::string ProgramFolderOf(const std::string& executable);

}  // namespace enrol32
