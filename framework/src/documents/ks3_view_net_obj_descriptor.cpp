#include "framework/src/documents/ks3_view_net_obj_descriptor.h"

#include "framework/src/documents/ks3_document_texts.h"
#include "framework/src/enterprise/ks3_enterprise_client.h"
#include "framework/src/enterprise/ks3_enterprise_texts.h"
#include "framework/src/enterprise/vel_http_uploader.h"
#include "framework/src/ks3_base_texts.h"
#include "platform/base/tempfile.h"
#include "utility/vel_error.h"

namespace {

namespace texts = KS3_EnterpriseTexts;

constexpr const WCHAR* kSaveBackFile = u"ksptmp.3D";
constexpr size_t kServerNameLength = 4095;

// A reply's id confirms the file when it is the file's id or its negative.
bool ConfirmsFile(LONG answer, LONG fileId) { return answer > 0 && (answer == fileId || answer == -fileId); }

}  // namespace

KS3_ViewNetObjDescriptor::KS3_ViewNetObjDescriptor(const WCHAR* name, KS3_BaseComponent* owner)
    : KS3_DownloadingDescriptor(name, owner) {}

KS3_ViewNetObjDescriptor::~KS3_ViewNetObjDescriptor() {
  // Only the lock this user took at check-out is given back.
  if (m_server.empty() || m_readOnly || m_lockedId < 0) return;
  KS3_EnterpriseClient client(MakeLogon(), KS3_EnterpriseClient::kFrameworkApplicationNumber);
  SetLock(client, m_lockedId, false);
}

KS3_EnterpriseLogonInfo KS3_ViewNetObjDescriptor::MakeLogon() const {
  KS3_EnterpriseLogonInfo logon;
  logon.SetServer(m_server.c_str());
  logon.SetUser(m_user.c_str(), m_password.c_str());
  return logon;
}

void KS3_ViewNetObjDescriptor::SetFileId(LONG fileId) {
  m_fileId = fileId;
  if (m_server.empty()) return;
  KS3_EnterpriseClient client(MakeLogon(), KS3_EnterpriseClient::kFrameworkApplicationNumber);
  m_readOnly = IsLocked(client, fileId);
  m_folderId = ReadFolder(client, fileId);
  ReadName(client, fileId);
  if (!m_readOnly) SetLock(client, fileId, true);
  m_server = client.GetLogon().GetServer();
}

bool KS3_ViewNetObjDescriptor::IsLocked(KS3_EnterpriseClient& client, LONG id) {
  const KS3_DataSetNode object = client.GetObject(id);
  const KS3_DataSetNode lock = object.Find("Lock");
  return lock && lock.Text() == "1";
}

void KS3_ViewNetObjDescriptor::SetLock(KS3_EnterpriseClient& client, LONG id, bool on) {
  const bool confirmed = client.SetProperties(id, on ? u"Lock:true;" : u"Lock:false;");
  if (on && confirmed) m_lockedId = id;
  if (!on && id == m_lockedId) m_lockedId = -1;
}

bool KS3_ViewNetObjDescriptor::ReadName(KS3_EnterpriseClient& client, LONG id) {
  if (id < 0) return false;
  WCHAR name[kServerNameLength + 1] = {};
  if (client.GetObjectName(id, name, kServerNameLength + 1) < 0 || !name[0]) return false;
  m_name = name;
  return true;
}

int KS3_ViewNetObjDescriptor::ReadFolder(KS3_EnterpriseClient& client, LONG id) {
  return client.GetParentFolder(id);
}

void KS3_ViewNetObjDescriptor::UploadProgress(float fraction) {
  if (IKS_TaskProgress* sink = GetProgressSink()) sink->Progress(fraction);
}

void KS3_ViewNetObjDescriptor::FailRemoteUpdate(const ks::wstring& reason) {
  SetMessage(KS3_FormatText(Resources(), texts::kRemoteUpdateFailed, texts::kRemoteUpdateFailedText,
                            {m_name.c_str(), reason.c_str()}));
}

ks::wstring KS3_ViewNetObjDescriptor::SendToServer(KS3_EnterpriseClient& client, const ks::wstring& file,
                                                   const ks::wstring& nameSource) {
  client.GetLogon().RefreshServerProperties(client);
  const LONG user = client.GetUserNumber(m_user.c_str());
  // Without the user's number the upload name would be another user's.
  if (user < 0) throw VelError(client.GetLastError());
  const ks::wstring leaf = ks::PathName(nameSource);
  const ks::wstring extension = ks::PathExtension(leaf);
  const ks::wstring stem = leaf.substr(0, leaf.size() - extension.size());
  const ks::wstring uploadName = stem + u"_" + ks::ToUtf16(std::to_string(user)) + extension;
  const ks::wstring target = client.GetLogon().GetServerProperties()->GetStreamingService() + u"/upload/" + uploadName;
  VelhttpUploader<KS3_ViewNetObjDescriptor> uploader(this);
  uploader.SetProgressCall(&KS3_ViewNetObjDescriptor::UploadProgress);
  uploader.SetSource(file.c_str());
  uploader.SetTarget(target.c_str());
  if (!uploader.Upload()) {
    const ks::wstring text =
        KS3_FormatText(Resources(), texts::kUploadFailed, texts::kUploadFailedText, {m_name.c_str(), m_server.c_str()});
    throw VelError(text.c_str(), uploader.GetFailure().c_str());
  }
  return uploadName;
}

void KS3_ViewNetObjDescriptor::RetargetTo3D() {
  KS3_ViewObjDescriptor::RetargetTo3D();
  m_cachedFile += u".3D";
  m_fileId = -1;
}

const WCHAR* KS3_ViewNetObjDescriptor::GetTitle() {
  return MakeTitle(KS3_FormatText(Resources(), kTitleOnHost, u"%1 on %2", {m_name.c_str(), m_server.c_str()}));
}

bool KS3_ViewNetObjDescriptor::Save(IUnknown* component) { return SaveBack(component); }

bool KS3_ViewNetObjDescriptor::SaveBack(IUnknown* component) {
  if (m_readOnly) {
    SetMessage(KS3_FormatText(Resources(), texts::kReadOnlySaveBack, texts::kReadOnlySaveBackText, {m_name.c_str()}));
    return false;
  }
  WCHAR folder[kPathBufferLength] = {};
  const DWORD length = GetTempPathW(kPathBufferLength, folder);
  if (length == 0 || length >= kPathBufferLength) return false;
  const ks::wstring file = ks::wstring(folder) + kSaveBackFile;
  if (CallOrvSaving(component, OrvSave::kSaveAs, file.c_str()) == VARIANT_FALSE) return false;
  try {
    KS3_EnterpriseClient client(MakeLogon(), KS3_EnterpriseClient::kFrameworkApplicationNumber);
    const ks::wstring uploadName = SendToServer(client, file, kSaveBackFile);
    if (ConfirmsFile(client.UpdateFile(m_fileId, uploadName.c_str(), nullptr), m_fileId)) return true;
    FailRemoteUpdate(client.GetLastError());
  } catch (const VelError& e) {
    FailRemoteUpdate(ks::wstring(e.GetMessage()) + (*e.GetDetails() ? u"\r\n" + ks::wstring(e.GetDetails()) : u""));
  }
  return false;
}

KS3_ViewObjDescriptor* KS3_ViewNetObjDescriptor::SaveAs(IUnknown* component, const WCHAR* path) {
  return SaveAsLocal(component, path);
}

bool KS3_ViewNetObjDescriptor::CommitSave() { return Upload(); }

bool KS3_ViewNetObjDescriptor::Upload() {
  if (m_fileId < 0 && m_folderId < 0) return false;
  try {
    KS3_EnterpriseClient client(MakeLogon(), KS3_EnterpriseClient::kFrameworkApplicationNumber);
    const ks::wstring nameSource = m_name.empty() ? m_cachedFile : m_name;
    const ks::wstring uploadName = SendToServer(client, m_cachedFile, nameSource);
    if (m_fileId > 0) {
      if (ConfirmsFile(client.UpdateFile(m_fileId, uploadName.c_str(), nullptr), m_fileId)) return true;
    } else {
      const ks::wstring plain = ks::PathName(nameSource);
      // A new server file in the folder; a creation answering no id (-1)
      // or failing (0) is a failure, never the document's id.
      const LONG answer = client.CheckNewFile(m_folderId, plain.c_str())
                              ? client.CreateFile(m_folderId, uploadName.c_str(), plain.c_str(), u"",
                                                  m_cachedFile.c_str(), nullptr)
                              : client.UpdateFile(m_fileId, uploadName.c_str(), nullptr);
      if (answer > 0) {
        m_fileId = answer;
        return true;
      }
    }
    FailRemoteUpdate(client.GetLastError());
  } catch (const VelError& e) {
    FailRemoteUpdate(ks::wstring(e.GetMessage()) + (*e.GetDetails() ? u"\r\n" + ks::wstring(e.GetDetails()) : u""));
  }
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
