#include "framework/src/documents/ks3_view_net_obj_descriptor.h"

#include "framework/src/documents/ks3_document_texts.h"
#include "framework/src/ks3_base_texts.h"

KS3_ViewNetObjDescriptor::KS3_ViewNetObjDescriptor(const WCHAR* name, KS3_BaseComponent* owner)
    : KS3_DownloadingDescriptor(name, owner) {}

void KS3_ViewNetObjDescriptor::RetargetTo3D() {
  KS3_ViewObjDescriptor::RetargetTo3D();
  m_cachedFile += u".3D";
  m_fileId = -1;
}

const WCHAR* KS3_ViewNetObjDescriptor::GetTitle() {
  return MakeTitle(KS3_FormatText(Resources(), kTitleOnHost, u"%1 on %2", {m_name.c_str(), m_server.c_str()}));
}

bool KS3_ViewNetObjDescriptor::Save(IUnknown*) {
  SetMessage(KS3_DocumentTexts::ServerLinkUnavailable(Resources(), m_name));
  return false;
}

KS3_ViewObjDescriptor* KS3_ViewNetObjDescriptor::SaveAs(IUnknown* component, const WCHAR* path) {
  return SaveAsLocal(component, path);
}

bool KS3_ViewNetObjDescriptor::CommitSave() {
  SetMessage(KS3_DocumentTexts::ServerLinkUnavailable(Resources(), m_name));
  return false;
}

void KS3_ViewNetObjDescriptor::SetUrl(const WCHAR* url) {
  if (!SetCanonicalUrl(url)) return;
  ClassifyAddress();
}

void KS3_ViewNetObjDescriptor::SetIncompleteLink(const ks::wstring& link) {
  SetMessage(KS3_DocumentTexts::IncompleteServerLink(Resources(), link));
}

void KS3_ViewNetObjDescriptor::SetLogon(const WCHAR* server, const WCHAR* user, const WCHAR* password) {
  m_server = server ? ks::wstring(ks::WView(server)) : ks::wstring();
  m_user = user ? ks::wstring(ks::WView(user)) : ks::wstring();
  m_password = password ? ks::wstring(ks::WView(password)) : ks::wstring();
}
