#include "utility/vel_os_version.h"

#include <mutex>

namespace {
std::once_flag gOnce;
VelOsVersionFlags gFlags;
}  // namespace

VelOsVersionFlags VelComputeOsVersionFlags(DWORD platformId, DWORD major, DWORD minor) {
  VelOsVersionFlags flags;
  if (platformId == kVelPlatformWin9x) {
    flags.win98OrMe = major > 4 || (major == 4 && minor > 0);
    return flags;
  }
  flags.ntFamily = true;
  flags.nt4OrOlder = major <= 4;
  flags.win2000 = major == 5 && minor == 0;
  flags.xpOr2003 = major == 5 && minor >= 1;
  return flags;
}

void VelGetOsVersion(DWORD& platformId, DWORD& major, DWORD& minor) {
  platformId = kVelPlatformNt;
  major = 10;
  minor = 0;
}

void VelInitOsVersionFlags() {
  std::call_once(gOnce, [] {
    DWORD platform, major, minor;
    VelGetOsVersion(platform, major, minor);
    gFlags = VelComputeOsVersionFlags(platform, major, minor);
  });
}

const VelOsVersionFlags& VelGetOsVersionFlags() {
  VelInitOsVersionFlags();
  return gFlags;
}

bool VelIsWin98OrMe() { return VelGetOsVersionFlags().win98OrMe; }
bool VelIsWinNT() { return VelGetOsVersionFlags().ntFamily; }
bool VelIsWinNT4OrOlder() { return VelGetOsVersionFlags().nt4OrOlder; }
bool VelIsWin2000() { return VelGetOsVersionFlags().win2000; }

bool VelIsOldSystemForAssociations(DWORD major, DWORD minor) { return major < 4 || (major == 4 && minor != 90); }
