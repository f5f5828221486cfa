// The pieces of the control's automatic update check that stand without
// a control: the day and month marks the check compares with the
// registry's, the update client's arguments, and the component list the
// client leaves, read against the installed files' versions.
//
//   const orbis3d::ComponentListAnswer a = orbis3d::ReadComponentList(root, orbis3d::InstalledFileVersion);
//   if (a == orbis3d::ComponentListAnswer::kUpdate) ...
//
// Process-wide: the check runs at most once a process (UpdateCheckDone),
// and the user's yes to looking for updates (UpdateAccepted) quiets the
// document version warning.
#pragma once

#include <atomic>
#include <functional>
#include <vector>

#include "platform/base/types.h"
#include "platform/base/wintime.h"
#include "platform/base/wstr.h"

namespace orbis3d {

struct FileVersion {
  int part[4] = {0, 0, 0, 0};  // major, minor, build, revision
};
// The installed version of a file; false when it has none.
using VersionReader = std::function<bool(const ks::wstring& path, FileVersion& version)>;
bool InstalledFileVersion(const ks::wstring& path, FileVersion& version);

enum class ComponentListAnswer { kNoUpdate, kUpdate, kNotAComponentList };

// <root>\Kernel\OrvComp.xml: an update when the list holds no component,
// or when one that takes part in automatic updates lists a version newer
// than its reference file's (without a version: when it is recommended).
ComponentListAnswer ReadComponentList(const ks::wstring& kernelRoot, const VersionReader& readVersion);

// (year x 12 + month) - 24000 from the year 2000 on, else 0.
int UpdateMonthNumber(const SYSTEMTIME& date);
// The client's argument vector: its path, then "/s", "/u", "/f", "/t" for
// the bits 1, 2, 4, 8 of `flags`, in that order.
std::vector<ks::wstring> UpdateClientArguments(const ks::wstring& program, int flags);

struct UpdateCheckFlags {
  std::atomic<bool> checkDone{false};
  std::atomic<bool> updateAccepted{false};
  static UpdateCheckFlags& Process();
};

}  // namespace orbis3d
