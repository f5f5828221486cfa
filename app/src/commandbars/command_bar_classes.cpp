#include "app/src/commandbars/command_bar_classes.h"

#include "app/kestrane_ids.h"
#include "app/src/commandbars/ks_command_bar.h"
#include "app/src/commandbars/ks_command_bar_control.h"
#include "app/src/commandbars/ks_command_bar_controls.h"
#include "platform/com/classfactory.h"
#include "platform/com/guid.h"
#include "platform/registry/registry.h"

namespace kestrane {
namespace {

struct CommandBarClass {
  const CLSID* clsid;
  const WCHAR* progId;
  const WCHAR* versionIndependentProgId;
  const WCHAR* friendlyName;
};

constexpr CommandBarClass kCommandBarClass{&CLSID_KSCommandBar, kCommandBarProgId,
                                           kCommandBarVersionIndependentProgId, u"KSCommandBar Object"};
constexpr CommandBarClass kCommandBarButtonClass{&CLSID_KSCommandBarButton, kCommandBarButtonProgId,
                                                 kCommandBarButtonVersionIndependentProgId,
                                                 u"KSCommandBarButton Object"};
constexpr CommandBarClass kCommandBarPopupClass{&CLSID_KSCommandBarPopup, kCommandBarPopupProgId,
                                                kCommandBarPopupVersionIndependentProgId, u"KSCommandBarPopup Object"};

ks::wstring ClassGuidText(REFGUID guid) {
  WCHAR text[40] = {};
  StringFromGUID2(guid, text, 40);
  return text;
}

bool SetClassValue(const ks::wstring& path, const WCHAR* name, const ks::wstring& text) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                      &key, nullptr) != ERROR_SUCCESS)
    return false;
  const bool set = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                  static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR))) == ERROR_SUCCESS;
  RegCloseKey(key);
  return set;
}

HRESULT RegisterCommandBarClass(const CommandBarClass& c, bool add, ks::wstring_view programPath) {
  const ks::wstring clsid = ClassGuidText(*c.clsid);
  const ks::wstring classKey = u"CLSID\\" + clsid;
  for (const ks::wstring& key : {classKey, ks::wstring(c.progId), ks::wstring(c.versionIndependentProgId)}) {
    const LONG gone = RegDeleteTreeW(HKEY_CLASSES_ROOT, key.c_str());
    if (gone != ERROR_SUCCESS && gone != ERROR_FILE_NOT_FOUND) return REGDB_E_WRITEREGDB;
  }
  if (!add) return S_OK;
  const bool done =
      SetClassValue(c.progId, nullptr, c.friendlyName) &&
      SetClassValue(ks::wstring(c.progId) + u"\\CLSID", nullptr, clsid) &&
      SetClassValue(c.versionIndependentProgId, nullptr, c.friendlyName) &&
      SetClassValue(ks::wstring(c.versionIndependentProgId) + u"\\CLSID", nullptr, clsid) &&
      SetClassValue(ks::wstring(c.versionIndependentProgId) + u"\\CurVer", nullptr, c.progId) &&
      SetClassValue(classKey, nullptr, c.friendlyName) && SetClassValue(classKey + u"\\ProgID", nullptr, c.progId) &&
      SetClassValue(classKey + u"\\VersionIndependentProgID", nullptr, c.versionIndependentProgId) &&
      SetClassValue(classKey + u"\\LocalServer32", nullptr, ks::wstring(programPath)) &&
      SetClassValue(classKey + u"\\TypeLib", nullptr, ClassGuidText(LIBID_KestraneProLib));
  return done ? S_OK : REGDB_E_WRITEREGDB;
}

HRESULT RegisterCommandBar(bool add, ks::wstring_view path) { return RegisterCommandBarClass(kCommandBarClass, add, path); }
HRESULT RegisterCommandBarButton(bool add, ks::wstring_view path) {
  return RegisterCommandBarClass(kCommandBarButtonClass, add, path);
}
HRESULT RegisterCommandBarPopup(bool add, ks::wstring_view path) {
  return RegisterCommandBarClass(kCommandBarPopupClass, add, path);
}

}  // namespace

void AddCommandBarClasses(std::vector<ObjectMapEntry>& map) {
  map.push_back({&CLSID_KSCommandBar, &ks::ClassFactory<KSCommandBar>::GetClassObject, &RegisterCommandBar});
  map.push_back(
      {&CLSID_KSCommandBarButton, &ks::ClassFactory<KSCommandBarButton>::GetClassObject, &RegisterCommandBarButton});
  map.push_back(
      {&CLSID_KSCommandBarPopup, &ks::ClassFactory<KSCommandBarPopup>::GetClassObject, &RegisterCommandBarPopup});
}

}  // namespace kestrane
