#include "framework/src/documents/ks3_view_url_obj_descriptor.h"

#include <vector>

#include "framework/src/documents/ks3_view_local_obj_descriptor.h"
#include "framework/src/ks3_base_texts.h"
#include "platform/ui/window.h"

KS3_ViewUrlObjDescriptor::KS3_ViewUrlObjDescriptor(const WCHAR* name, KS3_BaseComponent* owner)
    : KS3_DownloadingDescriptor(name, owner),
      m_tempFolder(KS3_SystemTempFolder(KS3_ViewLocalObjDescriptor::kTempFolderLength)) {}

void KS3_ViewUrlObjDescriptor::RetargetTo3D() {
  KS3_ViewObjDescriptor::RetargetTo3D();
  m_cachedFile += u".3D";
}

const WCHAR* KS3_ViewUrlObjDescriptor::GetTitle() {
  return MakeTitle(KS3_FormatText(Resources(), kTitleOnHost, u"%1 on %2", {m_name.c_str(), m_host.c_str()}));
}

bool KS3_ViewUrlObjDescriptor::Save(IUnknown* component) {
  return CallOrvSaving(component, OrvSave::kSaveAs, m_cachedFile.c_str()) == VARIANT_TRUE;
}

KS3_ViewObjDescriptor* KS3_ViewUrlObjDescriptor::SaveAs(IUnknown* component, const WCHAR* path) {
  return SaveAsLocal(component, path);
}

HRESULT KS3_ViewUrlObjDescriptor::QueryInterface(REFIID iid, void** object) {
  if (object && iid == ks::IidOf<IAuthenticate>()) {
    *object = static_cast<IAuthenticate*>(this);
    AddRef();
    return S_OK;
  }
  return AnswerBindStatus(iid, object);
}

HRESULT KS3_ViewUrlObjDescriptor::Authenticate(HWND* owner, LPWSTR* userName, LPWSTR* password) {
  if (!owner || !userName || !password) return E_INVALIDARG;
  *owner = GetDesktopWindow();
  *userName = nullptr;
  *password = nullptr;
  return S_OK;
}

void KS3_ViewUrlObjDescriptor::SetUrl(const WCHAR* url) {
  if (!SetCanonicalUrl(url)) return;
  std::vector<WCHAR> scheme(kHostLength), host(kHostLength), user(kCredentialLength), password(kCredentialLength),
      path(kPathLength), extra(kPathLength);
  URL_COMPONENTSW parts{};
  parts.dwStructSize = sizeof parts;
  parts.lpszScheme = scheme.data();
  parts.dwSchemeLength = kHostLength;
  parts.lpszHostName = host.data();
  parts.dwHostNameLength = kHostLength;
  parts.lpszUserName = user.data();
  parts.dwUserNameLength = kCredentialLength;
  parts.lpszPassword = password.data();
  parts.dwPasswordLength = kCredentialLength;
  parts.lpszUrlPath = path.data();
  parts.dwUrlPathLength = kPathLength;
  parts.lpszExtraInfo = extra.data();
  parts.dwExtraInfoLength = kPathLength;
  if (InternetCrackUrlW(m_url.c_str(), 0, 0, &parts)) {
    m_scheme = scheme.data();
    m_port = parts.nPort;
    m_host = host.data();
    m_user = user.data();
    m_password = password.data();
    m_path = path.data();
    m_extra = extra.data();
  }
  ClassifyAddress();
}
