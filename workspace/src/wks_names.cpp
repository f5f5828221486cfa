/*
 * Converts between worksheet types, GUIDs and their text forms, checks and cleans names, finds
 * free names, and sorts files into source kinds. The functions keep no state between calls, but
 * FileExists, HasImporterForFile and HasRegisteredContentType ask the file system, COM and the
 * registry, so their answers can change from one call to the next. ClassifyFile builds on the last
 * two and MakeUniqueFileName on FileExists. CheckPathLength and NewGuid report failure by throwing
 * WksError, while the query functions turn a failure into a plain negative answer.
 */
#include "workspace/src/wks_names.h"

#include <cstdio>

#include "import/tarnel/itarnel.h"
#include "import/tarnel/tarnel_ids.h"
#include "platform/base/file.h"
#include "platform/base/find.h"
#include "platform/base/path.h"
#include "platform/com/activation.h"
#include "platform/com/comptr.h"
#include "platform/registry/registry.h"
#include "workspace/src/wks_errors.h"

namespace atelier3d {

// The limit counts the units of the view without a terminator: 260 pass, 261 throw.
void CheckPathLength(ks::wstring_view path) {
  if (path.size() > kWksMaxPath) throw WksError(kWksPathTooLong);
}

const char16_t* WorksheetTypeName(WorksheetType type) {
  switch (type) {
    case WorksheetTypeOrbisXML:
    case WorksheetTypeNative3D:
    case WorksheetTypeDot3D:
      return u"Orbis";
    case WorksheetTypePloverXML:
    case WorksheetTypeRaster:
    case WorksheetTypeEMF:
    case WorksheetTypeNative2D:
      return u"Plover";
    case WorksheetTypeIE:
      return u"IE";
    default:
      return u"INVALID";
  }
}

// Not the inverse of WorksheetTypeName: WorksheetTypeEMF is written as "Plover", which reads back
// as WorksheetTypePloverXML. "RASTER" and "EMF" are accepted here although WorksheetTypeName does
// not produce them.
WorksheetType WorksheetTypeFromName(ks::wstring_view name) {
  if (EqualsNoCase(name, u"Orbis")) return WorksheetTypeOrbisXML;
  if (EqualsNoCase(name, u"Plover")) return WorksheetTypePloverXML;
  if (EqualsNoCase(name, u"IE")) return WorksheetTypeIE;
  if (EqualsNoCase(name, u"RASTER")) return WorksheetTypeRaster;
  if (EqualsNoCase(name, u"EMF")) return WorksheetTypeEMF;
  return WorksheetTypeUnknown;
}

ks::wstring GuidText(const GUID& guid) { return ks::FormatGuid(guid); }

GUID ToGuid(const WorksheetID& id) {
  GUID g{};
  g.Data1 = id.Data1;
  g.Data2 = id.Data2;
  g.Data3 = id.Data3;
  for (int i = 0; i < 8; ++i) g.Data4[i] = id.Data4[i];
  return g;
}

WorksheetID ToWorksheetId(const GUID& guid) {
  WorksheetID id{};
  id.Data1 = guid.Data1;
  id.Data2 = guid.Data2;
  id.Data3 = guid.Data3;
  for (int i = 0; i < 8; ++i) id.Data4[i] = guid.Data4[i];
  return id;
}

GUID NewGuid() {
  GUID g{};
  // A failed creation throws, so a caller does not receive the zeroed GUID as if it were new.
  WksCheck(CoCreateGuid(&g));
  return g;
}

ks::wstring MakePloverFileName(const GUID& uid) { return u"plv_" + GuidText(uid) + u".xml"; }

bool IsPlainFileName(ks::wstring_view name) {
  if (name.empty() || name == u"." || name == u"..") return false;
  for (WCHAR c : name) {
    // A zero unit is refused because a call taking a C string would stop there and see a shorter
    // name than the one tested.
    if (c == u'/' || c == u'\\' || c == u':' || c == 0) return false;
  }
  return true;
}

bool HasInvalidNameCharacters(ks::wstring_view text) {
  return text.find_first_of(u"\"#&'/:<>?\\{|}") != ks::wstring_view::npos;
}

ks::wstring ReplaceInvalidNameCharacters(ks::wstring_view text) {
  ks::wstring out(text);
  for (WCHAR& c : out) {
    // Each bad character becomes one blank, so the length stays the same: "a:b/c" gives "a b c".
    // Blanks made at the ends stay until TrimBlanks is applied.
    if (HasInvalidNameCharacters(ks::wstring_view(&c, 1))) c = u' ';
  }
  return out;
}

ks::wstring TrimBlanks(ks::wstring_view text) {
  const size_t first = text.find_first_not_of(u' ');
  if (first == ks::wstring_view::npos) return {};
  const size_t last = text.find_last_not_of(u' ');
  // For "  a b " first is 2 and last is 4, so three units, "a b", are kept; inner blanks stay.
  return ks::wstring(text.substr(first, last - first + 1));
}

bool EqualsNoCase(ks::wstring_view a, ks::wstring_view b) { return ks::WCompareNoCase(a, b) == 0; }

ks::wstring MakeUniqueName(ks::wstring_view name, const std::function<bool(ks::wstring_view)>& taken) {
  ks::wstring candidate(name);
  for (unsigned long n = 1; taken(candidate) && n < 2147483647UL; ++n) {
    // The number goes onto the original name, not onto the last candidate: "Part", "Part(1)",
    // "Part(2)".
    candidate = ks::wstring(name) + u"(" + ks::ToUtf16(std::to_string(n)) + u")";
  }
  return candidate;
}

bool FileExists(ks::wstring_view path) {
  const ks::wstring p(path);
  return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES;
}

ks::wstring MakeUniqueFileName(ks::wstring_view folder, ks::wstring_view path) {
  const ks::wstring name = ks::PathName(path);
  // Only the last dot splits the name, so "a.tar.gz" is tried next as "a.tar(1).gz". Without a dot
  // the number goes at the end.
  const size_t dot = name.rfind(u'.');
  const ks::wstring base = dot == ks::wstring::npos ? name : name.substr(0, dot);
  const ks::wstring extension = dot == ks::wstring::npos ? ks::wstring() : name.substr(dot);
  ks::wstring candidate = ks::PathJoin(folder, base + extension);
  for (unsigned long n = 1; FileExists(candidate) && n < 2147483647UL; ++n) {
    candidate = ks::PathJoin(folder, base + u"(" + ks::ToUtf16(std::to_string(n)) + u")" + extension);
  }
  return candidate;
}

// A failure at any step, such as an unregistered manager or a thread without COM initialised,
// counts as "no importer".
bool HasImporterForFile(ks::wstring_view path) {
  CLSID clsid{};
  if (FAILED(CLSIDFromProgID(kImportManager2ProgId, &clsid))) return false;
  ks::ComPtr<ITarnel> manager;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_ITarnel, manager.PutVoid())) || !manager) return false;
  ks::Bstr answer;
  if (FAILED(manager->GetImporterCLSIDFromFileName(ks::Bstr(path), answer.Out()))) return false;
  return !answer.IsNull() && !answer.Str().empty();
}

bool HasRegisteredContentType(ks::wstring_view path) {
  const ks::wstring extension = ks::PathExtension(path);
  if (extension.empty()) return false;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, extension.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  WCHAR value[256] = {};
  // One unit is held back so the zeroed buffer stays terminated. Text that does not fit makes the
  // query fail, and the answer is then false.
  DWORD size = sizeof(value) - sizeof(WCHAR);
  DWORD type = 0;
  const LSTATUS status =
      RegQueryValueExW(key, u"Content Type", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  return status == ERROR_SUCCESS && type == REG_SZ;
}

int ClassifyFile(ks::wstring_view path) {
  const ks::wstring extension = ks::PathExtension(path);
  auto is = [&](const char16_t* e) { return EqualsNoCase(extension, e); };
  if (is(u".3D")) return 1;
  if (is(u".emf") || is(u".wmf")) return 2;
  // The order decides the kind: an importer that takes ".png" gives 4, not 3, while ".3D" and
  // metafiles are settled before the import manager is created. The registry is asked last.
  if (HasImporterForFile(path)) return 4;
  for (const char16_t* raster : {u".jpg", u".jpeg", u".gif", u".png", u".tiff", u".tif", u".bmp", u".dib", u".exif"}) {
    if (is(raster)) return 3;
  }
  if (HasRegisteredContentType(path)) return 5;
  return 0;
}

}  // namespace atelier3d
