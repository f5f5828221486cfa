// The sample tool's server. Registration adds the tool's subkey under the
// control's Skins key (the display name, its class id, its file and its
// key), then registers the class; unregistration takes both out again.
#include "platform/com/server.h"

#include "examples/sample-skin/crosshair_skin.h"
#include "platform/base/module.h"
#include "platform/com/guid.h"
#include "platform/registry/registry.h"

namespace {

const ks::ServerClass kClasses[] = {
    {.getClassObject = ks::ClassFactory<sample_skin::KSSampleCrosshair>::GetClassObject,
     .clsid = CLSID_KSSampleCrosshair,
     .name = u"KSSampleCrosshair"},
};
constexpr WCHAR kSkinsKey[] = u"Software\\Orvane\\Skins";
constexpr WCHAR kToolKey[] = u"Software\\Orvane\\Skins\\KSSampleCrosshair";

LONG SetText(HKEY key, const WCHAR* name, const ks::wstring& text) {
  return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR)));
}

HRESULT EnterSkins() {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kToolKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return SELFREG_E_CLASS;
  const ks::wstring self = ks::ModuleFileOf(reinterpret_cast<const void*>(&EnterSkins));
  const bool written = SetText(key, nullptr, u"Sample Tool") == ERROR_SUCCESS &&
                       SetText(key, u"CLSID", ks::FormatGuid(CLSID_KSSampleCrosshair)) == ERROR_SUCCESS &&
                       SetText(key, u"FileName", self) == ERROR_SUCCESS &&
                       SetText(key, u"KEY Access", u"T") == ERROR_SUCCESS;
  RegCloseKey(key);
  return written ? S_OK : SELFREG_E_CLASS;
}

// The Skins key itself goes only when no other tool is left in it.
HRESULT LeaveSkins() {
  RegDeleteKeyW(HKEY_LOCAL_MACHINE, kToolKey);
  HKEY skins = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSkinsKey, 0, KEY_READ, &skins) == ERROR_SUCCESS) {
    DWORD subkeys = 0, values = 0;
    const bool empty = RegQueryInfoKeyW(skins, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr,
                                        nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
                       subkeys == 0 && values == 0;
    RegCloseKey(skins);
    if (empty) RegDeleteKeyW(HKEY_LOCAL_MACHINE, kSkinsKey);
  }
  return S_OK;
}

const ks::ServerDescription kServer{.module = u"KSSampleSkin",
                                    .classes = kClasses,
                                    .typeLib = nullptr,
                                    .interfaces = {},
                                    .beforeRegister = EnterSkins,
                                    .beforeUnregister = LeaveSkins};

}  // namespace

KS_COM_SERVER_EXPORTS(kServer)
