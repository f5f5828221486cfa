#include "platform/base/memstatus.h"

#include <charconv>
#include <mutex>
#include <string_view>

#include "platform/base/lasterror.h"
#include "platform/base/thread.h"
#include "platform/base/wholefile.h"

namespace ks {
namespace {

struct ProcTexts {
  std::mutex mutex;
  std::optional<std::string> meminfo;
  std::optional<std::string> status;
};

ProcTexts& Texts() {
  static auto* texts = new ProcTexts;
  return *texts;
}

bool ReadProcText(std::optional<std::string> ProcTexts::*which, const char* path, std::string& text) {
  {
    auto& texts = Texts();
    std::lock_guard lock(texts.mutex);
    if (texts.*which) {
      text = *(texts.*which);
      return true;
    }
  }
  return ReadWholeFile(std::string(path), text);
}

// The value of a "Key:   1234 kB" line in bytes, or nullopt.
std::optional<uint64_t> Field(std::string_view text, std::string_view key) {
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ':') continue;
    line.remove_prefix(key.size() + 1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    uint64_t value = 0;
    const auto [rest, ec] = std::from_chars(line.data(), line.data() + line.size(), value);
    if (ec != std::errc()) return std::nullopt;
    const std::string_view unit(rest, static_cast<size_t>(line.data() + line.size() - rest));
    const bool kilobytes = unit.find("kB") != std::string_view::npos;
    if (kilobytes && value > UINT64_MAX / 1024) return std::nullopt;
    return kilobytes ? value * 1024 : value;
  }
  return std::nullopt;
}

struct Physical {
  uint64_t total, available;
};

// Total and available physical memory from the text of /proc/meminfo.
std::optional<Physical> PhysicalFigures(std::string_view meminfo) {
  const auto total = Field(meminfo, "MemTotal");
  auto available = Field(meminfo, "MemAvailable");
  if (!available) {  // kernels before 3.14 lack MemAvailable
    const auto free = Field(meminfo, "MemFree"), buffers = Field(meminfo, "Buffers"), cached = Field(meminfo, "Cached");
    if (free) available = *free + buffers.value_or(0) + cached.value_or(0);
  }
  if (!total || *total == 0 || !available) return std::nullopt;
  return Physical{*total, *available < *total ? *available : *total};
}

DWORD LoadOf(const Physical& p) { return static_cast<DWORD>((p.total - p.available) * 100 / p.total); }

// Size of the user address space of a 64-bit process (47 bits).
constexpr uint64_t kUserAddressSpace = 0x7FFFFFFFFFFFull;

}  // namespace

std::optional<DWORD> PhysicalMemoryLoad() {
  std::string meminfo;
  if (!ReadProcText(&ProcTexts::meminfo, "/proc/meminfo", meminfo)) return std::nullopt;
  const auto physical = PhysicalFigures(meminfo);
  if (!physical) return std::nullopt;
  return LoadOf(*physical);
}

std::optional<uint64_t> ProcessMemoryInUse() {
  std::string self;
  if (!ReadProcText(&ProcTexts::status, "/proc/self/status", self)) return std::nullopt;
  const auto rss = Field(self, "VmRSS");
  if (!rss) return std::nullopt;
  return *rss + Field(self, "VmSwap").value_or(0);
}

void SetProcTextsForTesting(std::optional<std::string> meminfo, std::optional<std::string> status) {
  auto& texts = Texts();
  std::lock_guard lock(texts.mutex);
  texts.meminfo = std::move(meminfo);
  texts.status = std::move(status);
}

}  // namespace ks

using namespace ks;

BOOL GlobalMemoryStatusEx(LPMEMORYSTATUSEX status) {
  if (!status || status->dwLength != sizeof(MEMORYSTATUSEX)) return Fail(ERROR_INVALID_PARAMETER);
  std::string meminfo, self;
  if (!ReadProcText(&ProcTexts::meminfo, "/proc/meminfo", meminfo)) return Fail(ERROR_INVALID_DATA);
  const auto physical = PhysicalFigures(meminfo);
  if (!physical) return Fail(ERROR_INVALID_DATA);
  const uint64_t total = physical->total, avail = physical->available;
  const uint64_t swapTotal = Field(meminfo, "SwapTotal").value_or(0);
  const uint64_t swapFree = Field(meminfo, "SwapFree").value_or(0);
  uint64_t virtualUsed = 0;
  if (ReadProcText(&ProcTexts::status, "/proc/self/status", self)) virtualUsed = Field(self, "VmSize").value_or(0);

  status->dwMemoryLoad = LoadOf(*physical);
  status->ullTotalPhys = total;
  status->ullAvailPhys = avail;
  status->ullTotalPageFile = total + swapTotal;
  status->ullAvailPageFile = avail + swapFree;
  status->ullTotalVirtual = kUserAddressSpace;
  status->ullAvailVirtual = virtualUsed < kUserAddressSpace ? kUserAddressSpace - virtualUsed : 0;
  status->ullAvailExtendedVirtual = 0;
  return TRUE;
}

void GlobalMemoryStatus(LPMEMORYSTATUS status) {
  if (!status) return;
  MEMORYSTATUSEX ex{};
  ex.dwLength = sizeof ex;
  const DWORD length = status->dwLength;
  *status = MEMORYSTATUS{};
  status->dwLength = length;
  if (!GlobalMemoryStatusEx(&ex)) return;
  status->dwMemoryLoad = ex.dwMemoryLoad;
  status->dwTotalPhys = ex.ullTotalPhys;
  status->dwAvailPhys = ex.ullAvailPhys;
  status->dwTotalPageFile = ex.ullTotalPageFile;
  status->dwAvailPageFile = ex.ullAvailPageFile;
  status->dwTotalVirtual = ex.ullTotalVirtual;
  status->dwAvailVirtual = ex.ullAvailVirtual;
}

BOOL GetProcessMemoryInfo(HANDLE process, PPROCESS_MEMORY_COUNTERS counters, DWORD size) {
  if (process != GetCurrentProcess()) return Fail(ERROR_INVALID_HANDLE);
  if (!counters || size < sizeof(PROCESS_MEMORY_COUNTERS)) return Fail(ERROR_INSUFFICIENT_BUFFER);
  std::string self;
  if (!ReadProcText(&ProcTexts::status, "/proc/self/status", self)) return Fail(ERROR_INVALID_DATA);
  const auto rss = Field(self, "VmRSS");
  if (!rss) return Fail(ERROR_INVALID_DATA);
  *counters = PROCESS_MEMORY_COUNTERS{};
  counters->cb = sizeof(PROCESS_MEMORY_COUNTERS);
  counters->WorkingSetSize = *rss;
  counters->PeakWorkingSetSize = Field(self, "VmHWM").value_or(*rss);
  counters->PagefileUsage = Field(self, "VmSize").value_or(0);
  counters->PeakPagefileUsage = Field(self, "VmPeak").value_or(counters->PagefileUsage);
  return TRUE;
}
