#include "app/src/shell/automation_model.h"

#include <string>

#include "app/src/shell/ks3_app.h"
#include "platform/base/file.h"
#include "platform/base/lasterror.h"
#include "platform/com/bstr.h"
#include "platform/com/variant.h"
#include "platform/ui/message_box.h"
#include "utility/ui/vel_message_dlg.h"
#include "utility/vel_language.h"
#include "utility/vel_res_string.h"
#include "utility/vel_special_folders.h"
#include "utility/vel_system_error.h"

namespace kestrane {

void KS3_AutomationModel::CreateSplash(KS3_App&, HWND) {}
void KS3_AutomationModel::SetSplashText(const WCHAR*) {}
HWND KS3_AutomationModel::SplashWindow() const { return nullptr; }
void KS3_AutomationModel::DestroySplash() {}

void KS3_AutomationModel::CreateCommandBars(KS3_App&) {}
void KS3_AutomationModel::ReleaseCommandBars() {}
int KS3_AutomationModel::CommandBarsTopOffset() const { return 0; }

void KS3_AutomationModel::CreateAutomationObjects(KS3_App&) {}
void KS3_AutomationModel::ReleaseAutomationObjects() {}
IDispatch* KS3_AutomationModel::ApplicationDispatch() const { return nullptr; }
IDispatch* KS3_AutomationModel::ComponentsDispatch() const { return nullptr; }
void KS3_AutomationModel::EventsFiring(bool) const {}

const std::vector<ks::ComPtr<IDispatch>>& KS3_AutomationModel::ApplicationEventSinks() const {
  static const std::vector<ks::ComPtr<IDispatch>> none;
  return none;
}

void KS3_AutomationModel::LoadRecentDocuments() {}
void KS3_AutomationModel::AddRecentDocument(const WCHAR*, const WCHAR*) {}
void KS3_AutomationModel::WriteStartPageData() {}
void KS3_AutomationModel::CopyStartPageFiles() {}

void KS3_AutomationModel::DeleteUserOptionFiles() {
  const ks::wstring folder = ks::wstring(ks::WView(VelGetUserAppFolder()));
  if (folder.empty()) return;
  const ks::wstring recent = u"LastOpenDocs" + ks::ToUtf16(std::to_string(VelGetUiLanguage())) + u".xml";
  // A file missing or that cannot go is passed over.
  for (const ks::wstring& name : {recent, ks::wstring(u"ViewerOptions.xml"), ks::wstring(u"PlvViewerOptions.xml"),
                                  ks::wstring(u"Configuration.xml"), ks::wstring(u"Importers.xml"),
                                  ks::wstring(u"Plugins.xml")})
    DeleteFileW((folder + u"\\" + name).c_str());
}

void KS3_AutomationModel::WriteViewerOptionsXml() {}
void KS3_AutomationModel::WritePlvViewerOptionsXml() {}
void KS3_AutomationModel::WriteImportersXml() {}
void KS3_AutomationModel::WriteExportersXml() {}
void KS3_AutomationModel::WritePluginsXml() {}
void KS3_AutomationModel::WriteConfigurationXml() {}
bool KS3_AutomationModel::WriteConfigXml(const WCHAR*) { return false; }

bool KS3_AutomationModel::OnFileOpen(KS3_App& app) {
  ks::Bstr open(u"Open");
  return app.ExecuteVerb(open.Get(), nullptr, ks::Variant(u""), ks::Variant(u""), ks::Variant::Missing());
}

bool KS3_AutomationModel::CopyFileForAllUsers(const WCHAR* source, const WCHAR* target) {
  const DWORD attributes = GetFileAttributesW(target);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    SetFileAttributesW(target, attributes & ~FILE_ATTRIBUTE_READONLY);
  if (CopyFileW(source, target, FALSE)) return true;
  const DWORD error = GetLastError();
  VelResString message, paths;
  message.Format(kTextCopyFailed, {VelFormatSystemError(error)});
  paths.Format(kTextCopyPaths, {source, target});
  VelMessageBoxForHwnd(nullptr, message.Text(), nullptr, paths.Text(), MB_ICONERROR | MB_SETFOREGROUND);
  return false;
}

}  // namespace kestrane
