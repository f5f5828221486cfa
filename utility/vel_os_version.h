// Classification of the operating-system version, computed once per
// process: Windows 98/Me, NT family, NT 4.0 or older, 2000, XP/2003.
//
// The platform layer reports itself as an NT-family system of version 10.0
// (it has no Windows version record), so the suite takes its current-system
// paths: VelIsWin98OrMe() is false and associations use the per-user
// Explorer settings. VelComputeOsVersionFlags classifies any version record
// for code that needs the rule itself.
#pragma once

#include "platform/base/types.h"

struct VelOsVersionFlags {
  bool win98OrMe = false;
  bool ntFamily = false;
  bool nt4OrOlder = false;
  bool win2000 = false;
  bool xpOr2003 = false;
};

// Platform ids of the version record.
constexpr DWORD kVelPlatformWin9x = 1;
constexpr DWORD kVelPlatformNt = 2;

VelOsVersionFlags VelComputeOsVersionFlags(DWORD platformId, DWORD major, DWORD minor);

// The version record of the running system (platform, major, minor).
void VelGetOsVersion(DWORD& platformId, DWORD& major, DWORD& minor);

// Computes the process-wide flags once; later calls do nothing.
void VelInitOsVersionFlags();
const VelOsVersionFlags& VelGetOsVersionFlags();
bool VelIsWin98OrMe();
// NT platform; NT with major version 4 or less; NT 5.0.
bool VelIsWinNT();
bool VelIsWinNT4OrOlder();
bool VelIsWin2000();

// The association rule: major below 4, or 4 with a minor other than 90
// (95, 98, NT 4.0), counts as old.
bool VelIsOldSystemForAssociations(DWORD major, DWORD minor);
