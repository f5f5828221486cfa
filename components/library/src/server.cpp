// The KS_DRep server: the Library component's class, the task-list
// progress dialog's class, the Library's type library with its automation
// interface and its two progress interfaces, and the COM entry points.
// Registering it also writes the module's AppID names ("KS_DRep", with the
// key "KS_DRep.DLL") and enters the component in the main program's
// component list (HKLM "...\Kestrane Professional\Library": ProgID, ID 5,
// "KS_DRep.dll" and "KS_DRepRes.dll", the names the main program knows it
// by); that entry stays when the server is unregistered.
#include "components/library/iks_library_component.h"
#include "components/library/iks_task_list_progress.h"
#include "components/library/ks_drep_ids.h"
#include "components/library/src/component/ks3_design_repository_component.h"
#include "components/library/src/ks3_dr_task_list_progress_dlg.h"
#include "framework/iks_task_progress.h"
#include "platform/com/classfactory.h"
#include "platform/com/server.h"
#include "platform/registry/registry.h"

namespace {

constexpr char16_t kAppIdKey[] = u"AppID";
constexpr char16_t kComponentKey[] = u"SOFTWARE\\Orvane\\InstallApps\\Kestrane Professional\\Library";

bool PutText(HKEY key, const char16_t* name, const char16_t* text) {
  const DWORD size = static_cast<DWORD>((ks::WView(text).size() + 1) * sizeof(char16_t));
  return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), size) == ERROR_SUCCESS;
}

HRESULT EnterComponentList() {
  HKEY component = nullptr;
  if (RegCreateKeyW(HKEY_LOCAL_MACHINE, kComponentKey, &component) != ERROR_SUCCESS) return SELFREG_E_CLASS;
  const bool written = PutText(component, u"ProgID", kLibraryVersionIndependentProgId) &&
                       PutText(component, u"ID", u"5") && PutText(component, u"Dll", u"KS_DRep.dll") &&
                       PutText(component, u"ResDll", u"KS_DRepRes.dll");
  RegCloseKey(component);
  return written ? S_OK : SELFREG_E_CLASS;
}

HRESULT WriteAppId() {
  if (HRESULT hr = EnterComponentList(); FAILED(hr)) return hr;
  HKEY appId = nullptr;
  if (RegCreateKeyW(HKEY_CLASSES_ROOT, kAppIdKey, &appId) != ERROR_SUCCESS) return SELFREG_E_CLASS;
  bool written = PutText(appId, nullptr, kDRepAppIdName);
  HKEY dll = nullptr;
  if (written && RegCreateKeyW(appId, kDRepAppIdKey, &dll) == ERROR_SUCCESS) {
    written = PutText(dll, u"AppID", u"");
    RegCloseKey(dll);
  } else {
    written = false;
  }
  RegCloseKey(appId);
  return written ? S_OK : SELFREG_E_CLASS;
}

HRESULT RemoveAppId() {
  HKEY appId = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, kAppIdKey, 0, KEY_ALL_ACCESS, &appId) != ERROR_SUCCESS) return S_OK;
  RegDeleteKeyW(appId, kDRepAppIdKey);
  char16_t value[64] = {};
  DWORD size = sizeof(value) - sizeof(char16_t);
  DWORD type = 0;
  // Only our own default value goes; another module's stays.
  if (RegQueryValueExW(appId, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) == ERROR_SUCCESS &&
      ks::WView(value) == kDRepAppIdName)
    RegDeleteValueW(appId, nullptr);
  RegCloseKey(appId);
  return S_OK;
}

const ks::ServerClass kClasses[] = {
    {.getClassObject = ks::ClassFactory<ksdrep::KS3_DesignRepositoryComponent>::GetClassObject,
     .clsid = CLSID_KS3_DesignRepositoryComponent,
     .name = u"Library",
     .description = u"Orvane Kestrane Professional Library Component Class"},
    {.getClassObject = ks::ClassFactory<ksdrep::KS3_DRTaskListProgressDlg>::GetClassObject,
     .clsid = CLSID_KS3_DRTaskListProgressDlg,
     .name = u"DRTaskListProgressDlg",
     .description = u"KS3_DRTaskListProgressDlg Object"},
};
const ks::TypeLibRegistration kTypeLib{LIBID_KS_DRepLib, 1, 0, u"KS_DRep 1.0 Type Library"};
const ks::InterfaceRegistration kInterfaces[] = {
    {IID_IKSLibraryComponent, u"IKSLibraryComponent", /*dispatch=*/true},
    {ks::IidOf<IKS_TaskProgress>(), u"IKS_TaskProgress", /*dispatch=*/false},
    {ks::IidOf<IKS_TaskListProgress>(), u"IKS_TaskListProgress", /*dispatch=*/false},
};
const ks::ServerDescription kServer{.module = u"KS_DRep",
                                    .classes = kClasses,
                                    .typeLib = &kTypeLib,
                                    .interfaces = kInterfaces,
                                    .progIdModule = u"KestranePro",
                                    .progIdVersion = 9,
                                    .beforeRegister = WriteAppId,
                                    .beforeUnregister = RemoveAppId};

}  // namespace

KS_COM_SERVER_EXPORTS(kServer)
