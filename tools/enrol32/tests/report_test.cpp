// The report header of Enrol32's log: every text and blank as written
// (a golden file, from fixed facts), and this system's facts as the
// header gathers them.
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "testing/golden.h"
#include "tools/enrol32/src/system_report.h"
#include "utility/vel_os_version.h"

namespace {

enrol32::SystemFacts FixedFacts(DWORD platform, DWORD minor, WORD architecture, DWORD type, WORD level) {
  enrol32::SystemFacts f;
  f.time.wYear = 2026;
  f.time.wMonth = 3;
  f.time.wDay = 7;
  f.time.wHour = 9;
  f.time.wMinute = 5;
  f.computerName = "drafting-07";
  f.system.wProcessorArchitecture = architecture;
  f.system.dwNumberOfProcessors = 4;
  f.system.dwProcessorType = type;
  f.system.wProcessorLevel = level;
  f.version.dwPlatformId = platform;
  f.version.dwMajorVersion = 4;
  f.version.dwMinorVersion = minor;
  f.version.dwBuildNumber = 1381;
  const char16_t pack[] = u"Service Pack 6";
  std::copy(std::begin(pack), std::end(pack), f.version.szCSDVersion);
  f.screenWidth = 1280;
  f.screenHeight = 1024;
  f.fullScreenClientWidth = 1280;
  f.fullScreenClientHeight = 1004;
  f.maximizedWidth = 1280;
  f.maximizedHeight = 1024;
  f.displayDevice = "DISPLAY";
  f.bitsPerPixel = 32;
  f.displayWidth = 1280;
  f.displayHeight = 1024;
  f.currentFolder = "/opt/kestrane/bin";
  f.osFolder = "/usr";
  f.systemFolder = "/usr/lib";
  for (const enrol32::SystemFile& file : enrol32::kSystemFiles)
    f.systemFileLines.push_back(enrol32::FileVersionLine(f.systemFolder + "/" + file.name));
  f.memory.dwTotalPhys = 64ull << 30;
  f.memory.dwAvailPhys = 3000 * 1024 + 1023;
  f.memory.dwTotalVirtual = 128ull << 40;
  f.memory.dwAvailVirtual = 1024;
  return f;
}

TEST(Enrol32Report, TheHeaderWritesEveryTextAsGiven) {
  const std::string data = KESTRANE_TEST_DATA_DIR;
  EXPECT_TRUE(ks::testing::MatchesGolden(
      enrol32::FormatSystemReport(FixedFacts(kVelPlatformNt, 0, PROCESSOR_ARCHITECTURE_INTEL, 586, 6)),
      data + "/report-nt.txt"));
  // The other branches: Windows 95 and 98 with their processor types, a
  // platform of neither kind, no Intel processor.
  const struct {
    DWORD platform, minor;
    WORD architecture;
    DWORD type;
    WORD level;
    std::string lines;
  } cases[] = {
      {kVelPlatformWin9x, 0, PROCESSOR_ARCHITECTURE_INTEL, 386, 3,
       "\tComputer CPU     : INTEL\n\tNumber of CPU    : 4\n\tOS               : Windows 95 \n\tProcessor type  : 386\n"},
      {kVelPlatformWin9x, 10, PROCESSOR_ARCHITECTURE_INTEL, 586, 5,
       "\tOS               : Windows 98 \n\tProcessor type  : Pentium\n\tVersion          : 4.10 Service Pack 6\n"},
      {kVelPlatformNt, 0, PROCESSOR_ARCHITECTURE_AMD64, 8664, 4,
       "\t-----------\n\tNumber of CPU    : 4\n\tOS               : Windows NT \n\tProcessor type   : 486\n"},
      {7, 0, PROCESSOR_ARCHITECTURE_AMD64, 8664, 6, "\tOS               : Unsupported \n\tVersion          : 4.0 "},
  };
  for (const auto& c : cases) {
    const std::string report = enrol32::FormatSystemReport(FixedFacts(c.platform, c.minor, c.architecture, c.type, c.level));
    EXPECT_NE(report.find(c.lines), std::string::npos) << c.lines << "\n" << report;
  }
}

TEST(Enrol32Report, ThisSystemsFactsFillTheHeader) {
  const enrol32::SystemFacts facts = enrol32::GatherSystemFacts();
  const std::string report = enrol32::FormatSystemReport(facts);
  EXPECT_NE(report.find("\tNumber of CPU    : " + std::to_string(sysconf(_SC_NPROCESSORS_ONLN)) + "\n"),
            std::string::npos);
  EXPECT_NE(report.find("\tOS               : Windows NT \n\tProcessor type   : x86 Family 6\n\tVersion          : 10.0 "),
            std::string::npos);
  EXPECT_NE(report.find("\tFull Screen Resolution             1280x1024 \n"
                        "\tFull Screen Client Area resolution 1280x1004 \n"
                        "\tFull Screen Window Dimension       1280x1024 \n"
                        "\tComputer classified as SLOW (1=YES)   0 \n"
                        "\tDevice DISPLAY ( 32 bits per pixel) 1280x1024 pixels\n\n"),
            std::string::npos);
  EXPECT_NE(report.find("\tOS Directory     : /usr\n\tSystem Directory : /usr/lib\n"), std::string::npos);
  // None of the system files of the old platform is here.
  EXPECT_NE(report.find("\t/usr/lib/msvcrt.dll \t File is not available  \n\t[ Microsoft (R) C Runtime Library  ]"
                        "\t(minimal: 06.00.8337  )\n\n"),
            std::string::npos);
  EXPECT_NE(report.find("\t/usr/lib/mscomct2.ocx \t File is not available  \n"), std::string::npos);
  char name[256] = {};
  gethostname(name, sizeof name);
  std::string host = name;
  host = host.substr(0, host.find('.'));
  EXPECT_NE(report.find("\tComputer Name       : " + host + "\n"), std::string::npos);
  EXPECT_GT(facts.memory.dwTotalPhys, 0u);
}

}  // namespace
