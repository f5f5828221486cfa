// The KS_MDoc server: the multi-document component, its progress dialog
// and the automation objects of its document set, its type library and interfaces, and the
// COM entry points. Registering it also enters the component in the main
// program's component list (HKLM "...\Kestrane Professional\MDoc": its
// ProgID, ID 15, the server's own file, from which the main program loads
// the tab's icon, and its language module) and writes its AppID keys.
#include <string>

#include "components/mdoc/iks_mdoc_component.h"
#include "components/mdoc/mdoc_ids.h"
#include "components/mdoc/src/md_documents.h"
#include "components/mdoc/src/md_progress_dlg.h"
#include "components/mdoc/src/md_workspace.h"
#include "components/mdoc/src/mdoc_component.h"
#include "platform/com/classfactory.h"
#include "platform/com/module.h"
#include "platform/com/server.h"
#include "platform/registry/registry.h"
#include "workspace/iworkspace_host.h"

namespace {

constexpr char16_t kComponentKey[] = u"SOFTWARE\\Orvane\\InstallApps\\Kestrane Professional\\MDoc";
// Both written and compared: EnterComponentList stores it as the default value of the AppID key,
// and LeaveComponentList deletes that value only while it still equals this name.
constexpr char16_t kAppIdName[] = u"KS_MDoc";
constexpr char16_t kAppIdDllKey[] = u"AppID\\KS_MDoc.DLL";

// Writes one string value; a null name addresses the key's default value. The byte count includes
// the terminating null, as REG_SZ data requires: "15" is stored as (2 + 1) * 2 = 6 bytes.
bool PutText(HKEY key, const char16_t* name, const std::u16string& text) {
  return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>((text.size() + 1) * sizeof(char16_t))) == ERROR_SUCCESS;
}

// The server's own file name, as the main program finds it beside itself.
std::u16string OwnFileName() {
  // The part after the last slash is kept, so "/bin/a.dll" gives "a.dll"; a path without a slash
  // is used whole.
  const std::string path = ks::ComModule::Instance().Path();
  const size_t slash = path.find_last_of('/');
  return ks::ToUtf16(slash == std::string::npos ? path : path.substr(slash + 1));
}

// Runs as the beforeRegister hook of kServer. The component's own key comes first, and the AppID
// keys are attempted only while the earlier writes succeeded.
HRESULT EnterComponentList() {
  HKEY component = nullptr;
  // RegCreateKeyW opens the key if it already exists, so registering again overwrites the values
  // in place.
  if (RegCreateKeyW(HKEY_LOCAL_MACHINE, kComponentKey, &component) != ERROR_SUCCESS) return SELFREG_E_CLASS;
  // The chain stops at the first value that fails. The key is closed afterwards in either case,
  // and the failure is carried in `written` to the return value.
  bool written = PutText(component, u"ProgID", kMDocComponentVersionIndependentProgId) &&
                 PutText(component, u"ID", u"15") && PutText(component, u"Dll", OwnFileName()) &&
                 PutText(component, u"ResDll", mdoc::kResourceFileName);
  RegCloseKey(component);
  HKEY appId = nullptr;
  if (written && RegCreateKeyW(HKEY_CLASSES_ROOT, u"AppID", &appId) == ERROR_SUCCESS) {
    // The null name makes this the default value of the AppID key itself, which other modules
    // share; that is why LeaveComponentList compares before it deletes.
    written = PutText(appId, nullptr, kAppIdName);
    RegCloseKey(appId);
  }
  HKEY dll = nullptr;
  if (written && RegCreateKeyW(HKEY_CLASSES_ROOT, kAppIdDllKey, &dll) == ERROR_SUCCESS) {
    written = PutText(dll, u"AppID", u"");
    RegCloseKey(dll);
  }
  return written ? S_OK : SELFREG_E_CLASS;
}

// Undoes EnterComponentList as the beforeUnregister hook. The results of the deletions are ignored
// and S_OK is returned in every case, so keys that are already gone do not stop unregistering.
HRESULT LeaveComponentList() {
  RegDeleteKeyW(HKEY_LOCAL_MACHINE, kComponentKey);
  RegDeleteKeyW(HKEY_CLASSES_ROOT, kAppIdDllKey);
  HKEY appId = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, u"AppID", 0, KEY_ALL_ACCESS, &appId) == ERROR_SUCCESS) {
    char16_t value[64] = {};
    // Offers the query 126 of the 128 bytes, so the last character stays zero and the text is
    // terminated even if the stored data is not. A longer value makes the query fail and is
    // therefore left alone.
    DWORD size = sizeof(value) - sizeof(char16_t);
    DWORD type = 0;
    // Only our own default value goes; another module's stays.
    if (RegQueryValueExW(appId, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) == ERROR_SUCCESS &&
        ks::WView(value) == kAppIdName)
      RegDeleteValueW(appId, nullptr);
    RegCloseKey(appId);
  }
  return S_OK;
}

// Each entry pairs a CLSID with the factory that makes its class, so a new creatable class needs
// an entry here. The last three carry a ProgID description that differs from the class
// description.
const ks::ServerClass kClasses[] = {
    {.getClassObject = ks::ClassFactory<mdoc::KS_MDocComponent>::GetClassObject,
     .clsid = CLSID_KS_MDocComponent,
     .name = u"MDoc",
     .description = u"KS_MDocComponent Object"},
    {.getClassObject = ks::ClassFactory<mdoc::KS_MDProgressDlg>::GetClassObject,
     .clsid = CLSID_KS_MDProgressDlg,
     .name = u"MDProgressDlg",
     .description = u"KS_MDProgressDlg Class"},
    {.getClassObject = ks::ClassFactory<mdoc::KS_MDWorkspace>::GetClassObject,
     .clsid = CLSID_KS_MDWorkspace,
     .name = u"Workspace",
     .description = u"Orvane Kestrane Professional Workspace Class",
     .progIdDescription = u"KS_MDWorkspace Object"},
    {.getClassObject = ks::ClassFactory<mdoc::KS_MDDocuments>::GetClassObject,
     .clsid = CLSID_KS_MDDocuments,
     .name = u"Documents",
     .description = u"Orvane Kestrane Professional Documents Collection Class",
     .progIdDescription = u"KS_MDDocuments Object"},
    {.getClassObject = ks::ClassFactory<mdoc::KS_MDDocument>::GetClassObject,
     .clsid = CLSID_KS_MDDocument,
     .name = u"Document",
     .description = u"Orvane Kestrane Professional Document Class",
     .progIdDescription = u"KS_MDDocument Object"},
};
const ks::TypeLibRegistration kTypeLib{LIBID_KS_MDocLib, 1, 0, u"KS_MDoc 1.0"};
const ks::InterfaceRegistration kInterfaces[] = {
    {IID_IKSMDocComponent, u"IKSMDocComponent", /*dispatch=*/true},
    {IID_IKSReaderWorkspace, u"IKSReaderWorkspace", /*dispatch=*/true},
    {IID_IKSReaderDocuments, u"IKSReaderDocuments", /*dispatch=*/true},
    {IID_IKSReaderDocument, u"IKSReaderDocument", /*dispatch=*/true},
};
// Gathers the tables and both hooks for the export macro. The type library is passed by address,
// so kTypeLib must keep static storage.
const ks::ServerDescription kServer{.module = u"KS_MDoc",
                                    .classes = kClasses,
                                    .typeLib = &kTypeLib,
                                    .interfaces = kInterfaces,
                                    .progIdModule = u"KestranePro",
                                    .progIdVersion = 9,
                                    .beforeRegister = EnterComponentList,
                                    .beforeUnregister = LeaveComponentList};

}  // namespace

// Stands outside the unnamed namespace because COM entry points need external linkage to be found
// by name.
KS_COM_SERVER_EXPORTS(kServer)
