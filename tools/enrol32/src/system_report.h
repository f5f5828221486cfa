// The report header each Enrol32 run writes at the top of its log: the
// time, the machine, the processor and system version (the utility
// library's system records), the screen, the folders, the version of each
// system file the suite once needed (none of which this platform has: each
// is "File is not available") and the memory.
//
//   monitor.Write(enrol32::FormatSystemReport(enrol32::GatherSystemFacts()));
#pragma once

#include <string>
#include <vector>

#include "platform/base/memstatus.h"
#include "platform/base/wintime.h"
#include "utility/ui/vel_system_records.h"

namespace enrol32 {

struct SystemFacts {
  SYSTEMTIME time{};
  std::string computerName;
  SYSTEM_INFO system{};
  OSVERSIONINFOW version{};
  int screenWidth = 0, screenHeight = 0;
  int fullScreenClientWidth = 0, fullScreenClientHeight = 0;
  int maximizedWidth = 0, maximizedHeight = 0;
  int slowMachine = 0;
  std::string displayDevice;
  int bitsPerPixel = 0, displayWidth = 0, displayHeight = 0;
  std::string currentFolder, osFolder, systemFolder;
  std::vector<std::string> systemFileLines;  // the version line of each file of the table, in its order
  MEMORYSTATUS memory{};
};

SystemFacts GatherSystemFacts();
std::string FormatSystemReport(const SystemFacts& facts);

// The version line of a file, without a line break:
// "\t<path> \t File is not available  " when it has no version to read.
std::string FileVersionLine(const std::string& path);

// The system files of the report, in its order, with their labels.
struct SystemFile {
  const char* name;
  const char* label;
};
extern const SystemFile kSystemFiles[19];

}  // namespace enrol32
