// The naming rules of the workspace module: catalogue type names, worksheet
// names, document file names, the plain-name test every file a package
// names must pass, and the classification of a file by its kind.
//
//   atelier3d::WorksheetTypeName(WorksheetTypeEMF);        // "Plover"
//   atelier3d::WorksheetTypeFromName(u"orbis");             // WorksheetTypeOrbisXML
//   atelier3d::MakePloverFileName(uid);                     // "plv_{...}.xml"
//   atelier3d::IsPlainFileName(u"../x.xml");                // false
#pragma once

#include <algorithm>
#include <functional>

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/com/guid.h"
#include "workspace/iworksheet.h"

namespace atelier3d {

// Longest path this module takes or makes, in UTF-16 units; a longer one
// fails with 0x800700CE and is never cut.
inline constexpr size_t kWksMaxPath = 260;
inline constexpr HRESULT kWksPathTooLong = static_cast<HRESULT>(0x800700CE);
// Throws WksError(kWksPathTooLong) for a path over kWksMaxPath units.
void CheckPathLength(ks::wstring_view path);

const char16_t* WorksheetTypeName(WorksheetType type);
WorksheetType WorksheetTypeFromName(ks::wstring_view name);

// "{8-4-4-4-12}", upper case.
ks::wstring GuidText(const GUID& guid);
GUID ToGuid(const WorksheetID& id);
WorksheetID ToWorksheetId(const GUID& guid);
GUID NewGuid();
// "plv_" + GuidText + ".xml".
ks::wstring MakePloverFileName(const GUID& uid);

// A name that stays inside the working folder: not empty, no separator or
// colon, not "." or "..".
bool IsPlainFileName(ks::wstring_view name);
// The thirteen characters a worksheet name may not hold: " # & ' / : < > ? \ { | }.
bool HasInvalidNameCharacters(ks::wstring_view text);
ks::wstring ReplaceInvalidNameCharacters(ks::wstring_view text);
// Without leading and trailing blanks (U+0020 only).
ks::wstring TrimBlanks(ks::wstring_view text);

bool EqualsNoCase(ks::wstring_view a, ks::wstring_view b);
// The first of name, name(1), name(2) ... for which `taken` is false.
ks::wstring MakeUniqueName(ks::wstring_view name, const std::function<bool(ks::wstring_view)>& taken);
// A file or folder of that path exists.
bool FileExists(ks::wstring_view path);
// The first free "<folder>/<base><ext>", "<folder>/<base>(1)<ext>" ...
ks::wstring MakeUniqueFileName(ks::wstring_view folder, ks::wstring_view path);

// The source kind of a file: 1 package, 2 metafile, 3 raster image, 4 a
// file an importer reads, 5 registered web content, 0 none.
int ClassifyFile(ks::wstring_view path);
// The import manager names an importer for the file name.
bool HasImporterForFile(ks::wstring_view path);
// HKEY_CLASSES_ROOT\<extension> has a "Content Type".
bool HasRegisteredContentType(ks::wstring_view path);

// Bounded copy into a record's array, terminator kept; longer text is cut.
template <size_t N>
void CopyIntoRecord(WCHAR (&field)[N], ks::wstring_view text) {
  const size_t n = std::min(text.size(), N - 1);
  std::copy_n(text.data(), n, field);
  field[n] = 0;
}

}  // namespace atelier3d
