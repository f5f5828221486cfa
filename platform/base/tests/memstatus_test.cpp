#include "platform/base/memstatus.h"

#include <gtest/gtest.h>

#include "platform/base/lasterror.h"
#include "platform/base/thread.h"

namespace ks {
namespace {

class MemStatusTest : public ::testing::Test {
 protected:
  void TearDown() override { SetProcTextsForTesting(std::nullopt, std::nullopt); }
};

constexpr char kMeminfo[] =
    "MemTotal:       16000000 kB\n"
    "MemFree:         1000000 kB\n"
    "MemAvailable:    4000000 kB\n"
    "SwapTotal:       2000000 kB\n"
    "SwapFree:        1500000 kB\n";
constexpr char kStatus[] =
    "Name:\tviewer\n"
    "VmPeak:\t 9000000 kB\n"
    "VmSize:\t 8000000 kB\n"
    "VmHWM:\t  700000 kB\n"
    "VmRSS:\t  600000 kB\n";

TEST_F(MemStatusTest, MachineFiguresFromMeminfo) {
  SetProcTextsForTesting(kMeminfo, kStatus);
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  ASSERT_TRUE(GlobalMemoryStatusEx(&status));
  EXPECT_EQ(status.ullTotalPhys, 16000000ull * 1024);  // past 4 GB: needs the 64-bit fields
  EXPECT_EQ(status.ullAvailPhys, 4000000ull * 1024);
  EXPECT_EQ(status.dwMemoryLoad, 75u);
  EXPECT_EQ(status.ullTotalPageFile, 18000000ull * 1024);
  EXPECT_EQ(status.ullAvailPageFile, 5500000ull * 1024);
  EXPECT_EQ(status.ullTotalVirtual - status.ullAvailVirtual, 8000000ull * 1024);

  MEMORYSTATUS old{};
  GlobalMemoryStatus(&old);
  EXPECT_EQ(old.dwMemoryLoad, 75u);
  EXPECT_EQ(PhysicalMemoryLoad(), 75u);
  SetProcTextsForTesting(kMeminfo, "unreadable");  // the load needs no process figures
  EXPECT_EQ(PhysicalMemoryLoad(), 75u);
}

TEST_F(MemStatusTest, ProcessFiguresFromStatus) {
  SetProcTextsForTesting(kMeminfo, kStatus);
  PROCESS_MEMORY_COUNTERS counters{};
  ASSERT_TRUE(GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters));
  EXPECT_EQ(counters.WorkingSetSize, 600000ull * 1024);
  EXPECT_EQ(counters.PeakWorkingSetSize, 700000ull * 1024);
  EXPECT_EQ(counters.PagefileUsage, 8000000ull * 1024);
  EXPECT_EQ(counters.PeakPagefileUsage, 9000000ull * 1024);
  // In use: resident plus swapped out, past 4 GiB without wrapping.
  EXPECT_EQ(ProcessMemoryInUse(), 600000ull * 1024);
  SetProcTextsForTesting(kMeminfo, std::string(kStatus) + "VmSwap:\t 5000000 kB\n");
  EXPECT_EQ(ProcessMemoryInUse(), 5600000ull * 1024);
  SetProcTextsForTesting(kMeminfo, "Name: x\n");
  EXPECT_EQ(ProcessMemoryInUse(), std::nullopt);
}

TEST_F(MemStatusTest, BadTextsAndArgumentsFailClearly) {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status - 1;
  EXPECT_FALSE(GlobalMemoryStatusEx(&status));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

  status.dwLength = sizeof status;
  for (const char* meminfo : {"", "MemTotal: lots\n", "MemTotal: 0 kB\nMemAvailable: 0 kB\n",
                              "MemTotal: 99999999999999999999999 kB\n"}) {
    SetProcTextsForTesting(meminfo, kStatus);
    EXPECT_FALSE(GlobalMemoryStatusEx(&status)) << meminfo;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
    EXPECT_EQ(PhysicalMemoryLoad(), std::nullopt) << meminfo;
  }
  // Old kernels without MemAvailable: free plus caches.
  SetProcTextsForTesting("MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 50 kB\nCached: 50 kB\n", kStatus);
  ASSERT_TRUE(GlobalMemoryStatusEx(&status));
  EXPECT_EQ(status.dwMemoryLoad, 80u);

  PROCESS_MEMORY_COUNTERS counters{};
  EXPECT_FALSE(GetProcessMemoryInfo(reinterpret_cast<HANDLE>(4), &counters, sizeof counters));
  EXPECT_FALSE(GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters - 1));
  SetProcTextsForTesting(kMeminfo, "Name: x\n");
  EXPECT_FALSE(GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
}

TEST_F(MemStatusTest, RealProcFilesRead) {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  ASSERT_TRUE(GlobalMemoryStatusEx(&status));
  EXPECT_GT(status.ullTotalPhys, 0u);
  PROCESS_MEMORY_COUNTERS counters{};
  ASSERT_TRUE(GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters));
  EXPECT_GT(counters.WorkingSetSize, 0u);
}

}  // namespace
}  // namespace ks
