// The rules a .3D package must pass before the 3D control unpacks it: disk
// space, the version it was written with, and the names of its entries.
//
//   ks::wstring text;
//   LONG code = orbis3d::CheckPackageSpace(freeBytes, packageBytes, text);
//   if (code) report(code, text);
//
// Sizes are 64-bit: free space past 4 GiB never wraps to a small figure.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/types.h"
#include "platform/base/wstr.h"

namespace orbis3d {

constexpr LONG kOrbisPackageDiskFull = static_cast<LONG>(0xC004026C);
constexpr LONG kOrbisPackageUnopened = static_cast<LONG>(0xC0040276);
constexpr LONG kOrbisPackageTooLarge = static_cast<LONG>(0xC0040280);
constexpr LONG kOrbisPackageUnpackFailed = static_cast<LONG>(0xC00402DA);
constexpr LONG kOrbisPackageNoScene = static_cast<LONG>(0xC0040244);
// The highest version this control reads without a warning.
constexpr int kOrbisPackageReadVersion = 1003;
// Assumed when properties.xml is missing or unreadable.
constexpr int kOrbisPackageDefaultVersion = 435;
// Open mode: bit 1 keeps the version warning away.
constexpr int kOrbisOpenModeQuiet = 2;

constexpr const char16_t* kOrbisVersionCaption = u"Kestrane Version Check";
constexpr const char16_t* kOrbisVersionText =
    u"The File you are reading may require a NEWER version of Kestrane\nThis version may not be able to read or "
    u"write back all the data contained in this file.\n\n\rIt is recommended to upgrade your software with the "
    u"latest version.";
constexpr const char16_t* kOrbisNoSceneCaption = u"Kestrane Open .3D Error";
constexpr const char16_t* kOrbisNoSceneText = u"Kestrane cannot locate a 3D document to display.";

// 0 when a package of `packageBytes` may be unpacked with `freeBytes` free;
// else the code, with its text in `text`: less than 1000 KB free, or less
// than three times the package's KB.
LONG CheckPackageSpace(uint64_t freeBytes, uint64_t packageBytes, ks::wstring& text);

// Whether the version warning shows: above 1003 (unsigned), no update
// accepted and the quiet bit clear.
bool PackageVersionWarns(int version, bool updateAccepted, int openMode);

// The entries' names as paths inside the work folder ("\sub\f" as "sub/f").
std::vector<ks::wstring> PackageEntryPaths(const std::vector<std::string>& names);

// The entry whose path equals `name` (letter case ignored), or else the
// first whose file name equals the file-name part of `name` (exact case);
// "" when none.
ks::wstring FindPackageEntry(const std::vector<ks::wstring>& entries, ks::wstring_view name);

}  // namespace orbis3d
