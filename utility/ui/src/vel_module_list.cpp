#include "utility/ui/vel_module_list.h"

#include <link.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/base/file.h"
#include "platform/base/lasterror.h"
#include "platform/base/thread.h"
#include "utility/vel_file_version.h"
#include "utility/vel_time.h"
#include "utility/ui/src/vel_report_text.h"

namespace {

using ModuleMap = std::map<uintptr_t, std::string>;  // load address -> path

std::string ProgramPath() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

ModuleMap OwnModules() {
  ModuleMap modules;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto& map = *static_cast<ModuleMap*>(data);
        std::string path = info->dlpi_name ? info->dlpi_name : "";
        if (path.empty() && map.empty()) path = ProgramPath();  // the program comes first
        if (!path.empty() && path[0] == '/') map.emplace(info->dlpi_addr, path);
        return 0;
      },
      &modules);
  return modules;
}

// File-backed mappings of another process; each file at its lowest address.
ModuleMap OtherModules(DWORD processId) {
  ModuleMap modules;
  std::ifstream maps("/proc/" + std::to_string(processId) + "/maps");
  std::map<std::string, uintptr_t> lowest;
  for (std::string line; std::getline(maps, line);) {
    std::istringstream fields(line);
    std::string range, perms, offset, device, inode, path;
    fields >> range >> perms >> offset >> device >> inode;
    std::getline(fields >> std::ws, path);
    if (path.empty() || path[0] != '/') continue;
    const uintptr_t start = std::stoull(range.substr(0, range.find('-')), nullptr, 16);
    auto [at, added] = lowest.emplace(path, start);
    if (!added && start < at->second) at->second = start;
  }
  for (auto& [path, start] : lowest) modules.emplace(start, path);
  return modules;
}

bool Modules(DWORD processId, ModuleMap& modules) {
  if (processId == GetCurrentProcessId()) {
    modules = OwnModules();
    return true;
  }
  if (access(("/proc/" + std::to_string(processId) + "/maps").c_str(), R_OK) != 0) return false;
  modules = OtherModules(processId);
  return true;
}

}  // namespace

bool VelEnumProcessModules(DWORD processId, DWORD capacity, HMODULE* modules, DWORD* count) {
  if (!modules || !count) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  *count = 0;
  ModuleMap found;
  if (!Modules(processId, found)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  for (auto& [address, path] : found) {
    if (*count == capacity) {
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return false;
    }
    modules[(*count)++] = reinterpret_cast<HMODULE>(address);
  }
  return true;
}

ks::wstring VelModuleFileName(DWORD processId, HMODULE module) {
  ModuleMap found;
  if (!Modules(processId, found)) return {};
  auto at = found.find(reinterpret_cast<uintptr_t>(module));
  return at == found.end() ? ks::wstring() : ks::ToUtf16(at->second);
}

int VelWriteModuleList(DWORD processId, WCHAR* buffer, int capacity) {
  VelReportText text(buffer, capacity);
  HMODULE modules[kVelMaxReportModules];
  DWORD count = 0;
  ModuleMap found;
  if (!VelEnumProcessModules(processId, kVelMaxReportModules, modules, &count) || count == 0 ||
      !Modules(processId, found))
    return 0;
  text.Append(u"<modules>\n");
  for (DWORD i = 0; i < count; ++i) {
    auto at = found.find(reinterpret_cast<uintptr_t>(modules[i]));
    if (at == found.end()) continue;
    const ks::wstring path = ks::ToUtf16(at->second);
    text.Append(u"<module>\n<pathname>" + VelSanitizeReportText(path) + u"</pathname>\n");
    WORD major = 0, minor = 0, build = 0, revision = 0;
    if (VelGetFileVersion(path.c_str(), major, minor, build, revision))
      text.Format("<version>%u.%u.%u.%u</version>\n", major, minor, build, revision);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
      text.Format("<size>%lu</size>\n", static_cast<unsigned long>(data.nFileSizeLow));
      WCHAR date[64] = {};
      if (VelFormatFileTimeIso(data.ftLastWriteTime, date, 64) > 0)
        text.Append(u"<modtime>" + ks::wstring(date) + u"</modtime>\n");
    }
    text.Append(u"</module>\n");
  }
  text.Append(u"</modules>\n");
  return text.Length();
}
