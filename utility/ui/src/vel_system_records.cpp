/*
 * Fills the two Win32 system records from POSIX calls: processor and memory layout from sysconf
 * and fixed values, the version from VelGetOsVersion and uname. Each function clears its record
 * first, so a field it does not set reads as zero.
 */
#include "utility/ui/vel_system_records.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/base/wstr.h"
#include "utility/vel_os_version.h"

void VelGetSystemInfo(SYSTEM_INFO& info) {
  info = SYSTEM_INFO{};
#if defined(__x86_64__)
  info.wProcessorArchitecture = PROCESSOR_ARCHITECTURE_AMD64;
  info.dwProcessorType = 8664;
#elif defined(__aarch64__)
  info.wProcessorArchitecture = PROCESSOR_ARCHITECTURE_ARM64;
#else
  info.wProcessorArchitecture = PROCESSOR_ARCHITECTURE_INTEL;
  info.dwProcessorType = 586;
#endif
  const long page = sysconf(_SC_PAGESIZE);
  info.dwPageSize = page > 0 ? static_cast<DWORD>(page) : 4096;
  info.lpMinimumApplicationAddress = reinterpret_cast<LPVOID>(static_cast<uintptr_t>(0x10000));
  info.lpMaximumApplicationAddress = reinterpret_cast<LPVOID>(static_cast<uintptr_t>(0x7FFFFFFEFFFF));
  const long processors = sysconf(_SC_NPROCESSORS_ONLN);
  info.dwNumberOfProcessors = processors > 0 ? static_cast<DWORD>(processors) : 1;
  // Shifting by the full width of the type is undefined, so 64 processors and up take the all-ones
  // mask; 4 processors give (1 << 4) - 1 = 0xF.
  info.dwActiveProcessorMask =
      info.dwNumberOfProcessors >= 64 ? ~DWORD_PTR{0} : (DWORD_PTR{1} << info.dwNumberOfProcessors) - 1;
  info.dwAllocationGranularity = 65536;
  info.wProcessorLevel = 6;
}

void VelGetVersionInfo(OSVERSIONINFOW& info) {
  info = OSVERSIONINFOW{};
  info.dwOSVersionInfoSize = sizeof info;
  VelGetOsVersion(info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion);
  utsname names{};
  if (uname(&names) == 0) {
    const ks::wstring release = ks::ToUtf16(names.release);
    // The record starts zeroed and the field holds 128 characters, so stopping at 127 leaves a
    // terminator in place.
    const size_t count = std::min<size_t>(release.size(), 127);
    std::copy_n(release.data(), count, info.szCSDVersion);
  }
}
