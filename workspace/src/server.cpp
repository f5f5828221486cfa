// The Atelier3D server: the Workspace, Worksheet and WorksheetSettings
// classes, its type library and interfaces, its AppID keys, and the COM
// entry points.
#include "platform/com/classfactory.h"
#include "platform/com/server.h"
#include "platform/registry/registry.h"
#include "workspace/atelier3d_ids.h"
#include "workspace/src/workspace.h"
#include "workspace/src/worksheet.h"
#include "workspace/src/worksheet_settings.h"

namespace {

// The module's AppID text is empty: its keys are "HKCR\AppID" with the
// default value "Atelier3D" and "HKCR\AppID\Atelier3D.DLL" with an empty
// "AppID", which the generic registration cannot derive.
constexpr char16_t kAtelierAppIdName[] = u"Atelier3D";
constexpr char16_t kAtelierDllKey[] = u"AppID\\Atelier3D.DLL";

// Both keys are attempted in turn and the first failure decides the result: one status variable
// carries the outcome forward, and whatever error it holds at the end is reported as
// SELFREG_E_CLASS. The registry's own error code is not passed on.
HRESULT RegisterAtelierAppId() {
  HKEY appId = nullptr;
  if (RegCreateKeyW(HKEY_CLASSES_ROOT, u"AppID", &appId) != ERROR_SUCCESS) return SELFREG_E_CLASS;
  // A null value name writes the key's default value. The size is in bytes and includes the
  // terminator: nine characters plus one, two bytes each, gives 20.
  LSTATUS status = RegSetValueExW(appId, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(kAtelierAppIdName),
                                  sizeof(kAtelierAppIdName));
  RegCloseKey(appId);
  HKEY dll = nullptr;
  // Runs only if the default value was written; otherwise dll stays null and the block that uses
  // and closes it is skipped.
  if (status == ERROR_SUCCESS) status = RegCreateKeyW(HKEY_CLASSES_ROOT, kAtelierDllKey, &dll);
  if (status == ERROR_SUCCESS) {
    status = RegSetValueExW(dll, u"AppID", 0, REG_SZ, reinterpret_cast<const BYTE*>(u""), sizeof(char16_t));
    RegCloseKey(dll);
  }
  return status == ERROR_SUCCESS ? S_OK : SELFREG_E_CLASS;
}

// Undoes the registration from the inside out and answers S_OK whatever it finds, so unregistering
// a module whose keys are already gone does not fail.
HRESULT UnregisterAtelierAppId() {
  // Goes before the subkeys are counted below; left in place, this key would itself keep AppID
  // from looking empty.
  RegDeleteKeyW(HKEY_CLASSES_ROOT, kAtelierDllKey);
  HKEY appId = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, u"AppID", 0, KEY_ALL_ACCESS, &appId) == ERROR_SUCCESS) {
    char16_t value[64] = {};
    // One character is held back from the size, 126 of the 128 bytes, so the zero-filled buffer
    // stays terminated even when the stored text has no terminator.
    DWORD size = sizeof(value) - sizeof(char16_t);
    DWORD type = 0;
    // Only our own default value goes; another module's stays.
    if (RegQueryValueExW(appId, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) == ERROR_SUCCESS &&
        ks::WView(value) == kAtelierAppIdName)
      RegDeleteValueW(appId, nullptr);
    // Counted after our own value is gone. A default value counts as a value, so another module's
    // keeps the count above zero.
    DWORD subkeys = 0, values = 0;
    RegQueryInfoKeyW(appId, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr,
                     nullptr, nullptr);
    RegCloseKey(appId);
    // HKCR\AppID is shared by the whole system, so it goes only when nothing is left in it.
    if (subkeys == 0 && values == 0) RegDeleteKeyW(HKEY_CLASSES_ROOT, u"AppID");
  }
  return S_OK;
}

const ks::ServerClass kClasses[] = {
    {.getClassObject = ks::ClassFactory<atelier3d::Workspace>::GetClassObject,
     .clsid = CLSID_Workspace,
     .name = u"Workspace",
     .progIdDescription = u"Workspace Object"},
    {.getClassObject = ks::ClassFactory<atelier3d::Worksheet>::GetClassObject,
     .clsid = CLSID_Worksheet,
     .name = u"Worksheet",
     .progIdDescription = u"Worksheet Object"},
    {.getClassObject = ks::ClassFactory<atelier3d::WorksheetSettings>::GetClassObject,
     .clsid = CLSID_WorksheetSettings,
     .name = u"WorksheetSettings",
     .progIdDescription = u"WorksheetSettings Object"},
};
const ks::TypeLibRegistration kTypeLib{LIBID_Atelier3DLib, 1, 0, u"Atelier3D 1.0 Type Library"};
// The dispatch flag has to agree with how each interface is declared: the five host callbacks at
// the end derive from IUnknown, the last of them by way of IWorkspaceProgress, and so carry false.
const ks::InterfaceRegistration kInterfaces[] = {
    {IID_IWorkspace, u"IWorkspace", /*dispatch=*/true},
    {IID_IWorksheets, u"IWorksheets", /*dispatch=*/true},
    {IID_IWorksheet, u"IWorksheet", /*dispatch=*/true},
    {IID_IWorksheetSettings, u"IWorksheetSettings", /*dispatch=*/true},
    {IID_IWorksheetPrivate, u"IWorksheetPrivate", /*dispatch=*/false},
    {IID_IWorksheetComponentMgr, u"IWorksheetComponentMgr", /*dispatch=*/false},
    {IID_IWorksheetComponentMgr2, u"IWorksheetComponentMgr2", /*dispatch=*/false},
    {IID_IWorkspaceImporterMgr, u"IWorkspaceImporterMgr", /*dispatch=*/false},
    {IID_IWorkspaceProgress, u"IWorkspaceProgress", /*dispatch=*/false},
    {IID_IWorkspaceProgress2, u"IWorkspaceProgress2", /*dispatch=*/false},
};
// Holds the address of kTypeLib, so that object needs static storage. The two hooks add the AppID
// keys to the generic registration.
const ks::ServerDescription kServer{.module = u"Atelier3D",
                                    .classes = kClasses,
                                    .typeLib = &kTypeLib,
                                    .interfaces = kInterfaces,
                                    .progIdModule = u"Orvane.Atelier3D",
                                    .beforeRegister = RegisterAtelierAppId,
                                    .beforeUnregister = UnregisterAtelierAppId};

}  // namespace

// Stands outside the unnamed namespace, whose members have internal linkage and could not be
// exported.
KS_COM_SERVER_EXPORTS(kServer)
