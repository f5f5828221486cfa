/*
 * Writes and removes the HKEY_CLASSES_ROOT entries by which COM finds a class from its ProgID or
 * its CLSID. UpdateServedClass deletes the class's three key trees first, for adding as well as
 * for removing, so a new registration never mixes with values of an older one. When adding, it
 * rebuilds the trees through helpers that open and close their own key for each write, and folds
 * their results into one HRESULT.
 */
#include "app/src/exe/class_registration.h"

#include "app/kestrane_ids.h"
#include "platform/registry/registry.h"

namespace kestrane {
namespace {

// For keys whose presence alone counts, such as Programmable. An existing key is simply opened,
// which is a success too.
bool MakeKey(const ks::wstring& path) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                      &key, nullptr) != ERROR_SUCCESS)
    return false;
  RegCloseKey(key);
  return true;
}

}  // namespace

ks::wstring ClassGuidText(REFGUID guid) {
  // A GUID in braces takes 38 characters, 39 with the terminator, so 40 is enough.
  WCHAR text[40] = {};
  StringFromGUID2(guid, text, 40);
  return text;
}

// A null name writes the key's default value; missing keys along the path are created.
bool SetClassesRootValue(const ks::wstring& path, const WCHAR* name, const ks::wstring& text) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                      &key, nullptr) != ERROR_SUCCESS)
    return false;
  // The registry wants the size in bytes with the terminator: "apartment" has 9 characters, so (9
  // + 1) * 2 = 20.
  const bool set = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                  static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR))) == ERROR_SUCCESS;
  RegCloseKey(key);
  return set;
}

ks::wstring InProcessServerPath(ks::wstring_view programPath) {
  const size_t slash = programPath.find_last_of(u'/');
  // The slash is kept, so "/opt/k/kestrane" leads to "/opt/k/libKestranePro.so"; a program path
  // without a slash gives the bare library name.
  const ks::wstring folder(slash == ks::wstring_view::npos ? ks::wstring_view() : programPath.substr(0, slash + 1));
  return folder + u"libKestranePro.so";
}

HRESULT UpdateServedClass(const ServedClass& c, bool add, ks::wstring_view programPath) {
  const ks::wstring clsid = ClassGuidText(*c.clsid);
  const ks::wstring classKey = u"CLSID\\" + clsid;
  for (const ks::wstring& key : {classKey, ks::wstring(c.progId), ks::wstring(c.versionIndependentProgId)}) {
    const LONG gone = RegDeleteTreeW(HKEY_CLASSES_ROOT, key.c_str());
    // A key that does not exist counts as deleted, so a first registration and a repeated removal
    // both succeed.
    if (gone != ERROR_SUCCESS && gone != ERROR_FILE_NOT_FOUND) return REGDB_E_WRITEREGDB;
  }
  if (!add) return S_OK;
  const ks::wstring server = classKey + u"\\LocalServer32";
  // The chain stops at the first write that fails. What was written before it stays in the
  // registry until the next call deletes the trees.
  const bool done =
      SetClassesRootValue(c.progId, nullptr, c.friendlyName) && SetClassesRootValue(ks::wstring(c.progId) + u"\\CLSID", nullptr, clsid) &&
      SetClassesRootValue(c.versionIndependentProgId, nullptr, c.friendlyName) &&
      SetClassesRootValue(ks::wstring(c.versionIndependentProgId) + u"\\CLSID", nullptr, clsid) &&
      SetClassesRootValue(ks::wstring(c.versionIndependentProgId) + u"\\CurVer", nullptr, c.progId) &&
      SetClassesRootValue(classKey, nullptr, c.friendlyName) && SetClassesRootValue(classKey + u"\\ProgID", nullptr, c.progId) &&
      SetClassesRootValue(classKey + u"\\VersionIndependentProgID", nullptr, c.versionIndependentProgId) &&
      MakeKey(classKey + u"\\Programmable") && SetClassesRootValue(server, nullptr, ks::wstring(programPath)) &&
      SetClassesRootValue(server, u"ThreadingModel", u"apartment") && SetClassesRootValue(classKey, u"AppID", ClassGuidText(APPID_Kestrane)) &&
      SetClassesRootValue(classKey + u"\\TypeLib", nullptr, ClassGuidText(LIBID_KestraneProLib));
  const ks::wstring inProcess = classKey + u"\\InprocServer32";
  // A class without an in-process server counts as served with nothing written. Any InprocServer32
  // key from before went with the CLSID tree above.
  const bool served = !c.inProcess || (SetClassesRootValue(inProcess, nullptr, InProcessServerPath(programPath)) &&
                                       SetClassesRootValue(inProcess, u"ThreadingModel", u"Apartment"));
  return done && served ? S_OK : REGDB_E_WRITEREGDB;
}

}  // namespace kestrane
