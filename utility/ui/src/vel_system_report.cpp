/*
 * Writes system facts as XML fragments into a caller's wide-character buffer. Each writer builds
 * its text through a VelReportText over that buffer and hands it to Finish, which returns the
 * length or, when the text did not fit, 0. A null buffer also gives 0, so a caller can place
 * fragments one after another by adding up the results. The version text and the driver path pass
 * through VelSanitizeReportText before they go between tags.
 */
#include "utility/ui/vel_system_report.h"

#include <cstring>

#include "platform/base/file.h"
#include "platform/base/system_folders.h"
#include "utility/vel_file_version.h"
#include "utility/vel_time.h"
#include "utility/ui/src/vel_report_text.h"

namespace {

// The buffer must be non-null with room for at least one character, since the overflow path writes
// the terminator itself. The writers test for null before they call this.
int Finish(const VelReportText& text, WCHAR* buffer) {
  if (text.Full()) {
    // A fragment that does not fit is no fragment: nothing is written.
    buffer[0] = 0;
    return 0;
  }
  return text.Length();
}

}  // namespace

int VelWriteSystemInfo(const SYSTEM_INFO& info, WCHAR* buffer, int capacity) {
  VelReportText text(buffer, capacity);
  text.Format(
      "<system_info>\n<ProcessorArchitecture>%u</ProcessorArchitecture>\n<PageSize>%u</PageSize>\n"
      "<MinimumApplicationAddress>%08llX</MinimumApplicationAddress>\n"
      "<MaximumApplicationAddress>%08llX</MaximumApplicationAddress>\n"
      "<ActiveProcessorMask>%llu</ActiveProcessorMask>\n<NumberOfProcessors>%u</NumberOfProcessors>\n"
      "<ProcessorType>%u</ProcessorType>\n<AllocationGranularity>%u</AllocationGranularity>\n"
      "<ProcessorLevel>%u</ProcessorLevel>\n<ProcessorRevision>%u</ProcessorRevision>\n</system_info>\n",
      info.wProcessorArchitecture, info.dwPageSize,
      static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(info.lpMinimumApplicationAddress)),
      static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(info.lpMaximumApplicationAddress)),
      static_cast<unsigned long long>(info.dwActiveProcessorMask), info.dwNumberOfProcessors, info.dwProcessorType,
      info.dwAllocationGranularity, info.wProcessorLevel, info.wProcessorRevision);
  return buffer ? Finish(text, buffer) : 0;
}

int VelWriteOsVersionInfo(const OSVERSIONINFOW& info, WCHAR* buffer, int capacity) {
  VelReportText text(buffer, capacity);
  text.Format(
      "<osversioninfo>\n<MajorVersion>%u</MajorVersion>\n<MinorVersion>%u</MinorVersion>\n"
      "<BuildNumber>%u</BuildNumber>\n<PlatformId>%u</PlatformId>\n<CSDVersion>",
      info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber, info.dwPlatformId);
  // The view first spans the whole array and is then cut at the first null. If there is none, find
  // gives npos and substr keeps all 128 characters, so nothing past the array is read.
  ks::wstring_view csd(info.szCSDVersion, 128);
  csd = csd.substr(0, csd.find(u'\0'));
  text.Append(VelSanitizeReportText(csd));
  text.Append(u"</CSDVersion>\n</osversioninfo>\n");
  return buffer ? Finish(text, buffer) : 0;
}

int VelWriteMemoryStatus(const MEMORYSTATUS& status, WCHAR* buffer, int capacity) {
  VelReportText text(buffer, capacity);
  text.Format(
      "<memorystatus>\n<MemoryLoad>%u</MemoryLoad>\n<TotalPhys>%zu</TotalPhys>\n<AvailPhys>%zu</AvailPhys>\n"
      "<TotalPageFile>%zu</TotalPageFile>\n<AvailPageFile>%zu</AvailPageFile>\n<TotalVirtual>%zu</TotalVirtual>\n"
      "<AvailVirtual>%zu</AvailVirtual>\n</memorystatus>\n",
      status.dwMemoryLoad, status.dwTotalPhys, status.dwAvailPhys, status.dwTotalPageFile, status.dwAvailPageFile,
      status.dwTotalVirtual, status.dwAvailVirtual);
  return buffer ? Finish(text, buffer) : 0;
}

// Follows the device map to the driver's own key: the Video0 value holds a path such as
// \Registry\Machine\System\X, and System\X is then opened under HKEY_LOCAL_MACHINE. A failure at
// any step gives null; otherwise the caller owns the returned key and must close it.
HKEY VelOpenVideoDriverKey() {
  HKEY map = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Hardware\\DeviceMap\\Video", 0, KEY_READ, &map) != ERROR_SUCCESS)
    return nullptr;
  WCHAR device[261] = {};
  // Offers 260 of the 261 characters, so the zeroed last one ends the string even when the stored
  // value has no terminator.
  DWORD size = 260 * sizeof(WCHAR), type = 0;
  const LONG status = RegQueryValueExW(map, u"\\Device\\Video0", nullptr, &type, reinterpret_cast<BYTE*>(device), &size);
  RegCloseKey(map);
  if (status != ERROR_SUCCESS || type != REG_SZ) return nullptr;
  // The prefix comparison below is exact, so the path is raised to upper case to accept it however
  // it was stored. Opening the upper-case rest relies on registry key names ignoring case.
  const ks::wstring upper = ks::WToUpper(ks::WView(device));
  constexpr ks::wstring_view kPrefix = u"\\REGISTRY\\MACHINE\\";
  // At least one character must follow the 18 of the prefix: a path that is the prefix alone names
  // no subkey.
  if (upper.size() <= kPrefix.size() || upper.compare(0, kPrefix.size(), kPrefix) != 0) return nullptr;
  HKEY driver = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, upper.c_str() + kPrefix.size(), 0, KEY_READ, &driver) != ERROR_SUCCESS)
    return nullptr;
  return driver;
}

int VelWriteVideoDriverInfo(WCHAR* buffer, int capacity) {
  if (!buffer || capacity <= 0) return 0;
  // Cleared up front, so the early returns below leave an empty string and not the caller's old
  // content.
  buffer[0] = 0;
  HKEY driver = VelOpenVideoDriverKey();
  if (!driver) return 0;
  WCHAR names[261] = {};
  DWORD size = 260 * sizeof(WCHAR);
  // The array is used as a string up to its first null, so from a list of several names the first
  // one is taken.
  const LONG status = RegQueryValueExW(driver, u"InstalledDisplayDrivers", nullptr, nullptr,
                                       reinterpret_cast<BYTE*>(names), &size);
  RegCloseKey(driver);
  if (status != ERROR_SUCCESS || !names[0]) return 0;
  // A driver named without a folder lies in the system folder.
  WCHAR system[MAX_PATH] = {};
  GetSystemDirectoryW(system, MAX_PATH);
  ks::wstring path = ks::wstring(system) + u"/" + names;
  // A name without a dot gets the library extension: "abc" becomes "abc.dll", while "abc.drv"
  // stays as it is.
  if (ks::WView(names).find(u'.') == ks::wstring_view::npos) path += u".dll";
  WORD major = 0, minor = 0, build = 0, revision = 0;
  VelGetFileVersion(path.c_str(), major, minor, build, revision);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  // These defaults stand when the file's attributes cannot be read: the section is still written,
  // with size 0 and an empty modtime.
  unsigned long size32 = 0;
  WCHAR date[64] = {};
  if (GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
    size32 = data.nFileSizeLow;
    VelFormatFileTimeIso(data.ftLastWriteTime, date, 64);
  }
  VelReportText text(buffer, capacity);
  text.Append(u"<videodriver>\n<pathname>");
  text.Append(VelSanitizeReportText(path));
  text.Format("</pathname><version>%u.%u.%u.%u</version>\n<size>%lu</size>\n<modtime>", major, minor, build, revision,
              size32);
  text.Append(ks::WView(date));
  text.Append(u"</modtime>\n</videodriver>\n");
  return Finish(text, buffer);
}
