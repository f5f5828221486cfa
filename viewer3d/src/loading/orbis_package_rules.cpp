/*
 * Stateless checks that a package open runs in turn: room on the disk, then the entry names, then
 * the version found in the package. The space check is made to be called twice, first with size 0
 * before the file is opened and again with the real size. Entry names are turned into slash paths
 * once, and the lookups then search that list.
 */
#include "viewer3d/src/loading/orbis_package_rules.h"

#include <cstdio>

#include "viewer3d/src/loading/orbis_references.h"

namespace orbis3d {

namespace {

// The format must take %llu values; one that reads only the first leaves b unused, and text past
// 255 characters is cut.
ks::wstring PackageRulesFormat(const char* format, unsigned long long a, unsigned long long b = 0) {
  char text[256];
  std::snprintf(text, sizeof text, format, a, b);
  return ks::ToUtf16(text);
}

bool PackageRulesSameLetters(ks::wstring_view a, ks::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Only A to Z are folded, so accented letters must match exactly.
    const auto lower = [](WCHAR c) { return c >= u'A' && c <= u'Z' ? WCHAR(c - u'A' + u'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

LONG CheckPackageSpace(uint64_t freeBytes, uint64_t packageBytes, ks::wstring& text) {
  // Both sizes round down to whole KB: 1,023,999 free bytes count as 999 and fail the floor, while
  // a 5120 KB package needs 15360 KB free.
  const uint64_t freeKb = freeBytes / 1024;
  if (freeKb < 1000) {
    text = PackageRulesFormat("Insufficient disk space = %lluKb ", freeKb);
    return kOrbisPackageDiskFull;
  }
  const uint64_t sizeKb = packageBytes / 1024;
  // sizeKb < 2^54, so three times it cannot wrap.
  if (freeKb < 3 * sizeKb) {
    text = PackageRulesFormat("Large file (%lluKb). Insufficient disk space to uncompress = %lluKb.", sizeKb, freeKb);
    return kOrbisPackageTooLarge;
  }
  text.clear();
  return 0;
}

bool PackageVersionWarns(int version, bool updateAccepted, int openMode) {
  // As unsigned, a negative version becomes a huge one and warns too; 1003 stays silent and 1004
  // warns.
  return static_cast<unsigned>(version) > static_cast<unsigned>(kOrbisPackageReadVersion) && !updateAccepted &&
         !(openMode & kOrbisOpenModeQuiet);
}

std::vector<ks::wstring> PackageEntryPaths(const std::vector<std::string>& names) {
  std::vector<ks::wstring> paths;
  for (const std::string& name : names) {
    ks::wstring path = ks::ToUtf16(name);
    for (WCHAR& c : path)
      if (c == u'\\') c = u'/';
    while (!path.empty() && path[0] == u'/') path.erase(0, 1);
    // A name made only of separators is dropped, so positions here need not match those in names.
    if (!path.empty()) paths.push_back(std::move(path));
  }
  return paths;
}

ks::wstring FindPackageEntry(const std::vector<ks::wstring>& entries, ks::wstring_view name) {
  ks::wstring wanted(name);
  for (WCHAR& c : wanted)
    if (c == u'\\') c = u'/';
  for (const ks::wstring& entry : entries)
    if (PackageRulesSameLetters(entry, wanted)) return entry;
  // Reached only when no full path matched, so "view3D.xml" can come back as "sub/view3D.xml"; a
  // caller wanting a top-level entry must test for "/".
  const ks::wstring_view file = FileNamePart(wanted);
  for (const ks::wstring& entry : entries)
    if (FileNamePart(entry) == file) return entry;
  return ks::wstring();
}

}  // namespace orbis3d
