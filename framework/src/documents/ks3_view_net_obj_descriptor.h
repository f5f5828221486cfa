// The descriptor of a document of the enterprise server: the canonical URL
// of its stream, the server's address, the logon, the server folder and
// object ids (-1: not on the server yet) and the cached copy GetLocalFile
// downloads (see ks3_downloading_descriptor.h). The title is "<name> on
// <server>". It answers IUnknown and IBindStatusCallback.
//
//   KS3_ViewNetObjDescriptor document(u"Bracket.3D", component);
//   document.SetUrl(stream);
//   document.SetLogon(server, user, password);    // the password stays in memory, shown nowhere
//   document.SetFileId(42);                       // checks the document out
//   ...
//   document.Save(viewer);                        // saves it back to the server
//   document.CommitSave();                        // after a package was written to the cached file
//
// Server steps, each through a client of its own (KS3_EnterpriseClient):
// SetFileId checks the document out: a document locked on the server (by
// anybody) opens read-only, any other is locked for this user, and its
// folder and server name are read. Save (SaveBack) writes the document
// through the viewer to "ksptmp.3D" in the temporary folder and uploads it
// over the server file; CommitSave (Upload) uploads the cached file under
// "<name>_<user number><extension>" to the streaming service and updates
// the server file, or creates one in the folder when the document has no
// server id yet (after RetargetTo3D). A failure leaves the message "Remote
// update for <name> failed." with the reason. The destructor gives back the
// lock this user took, and only that one. The upload's progress goes to the
// progress sink.
#pragma once

#include "framework/src/documents/ks3_downloading_descriptor.h"

class KS3_EnterpriseClient;
class KS3_EnterpriseLogonInfo;

class KS3_ViewNetObjDescriptor : public KS3_DownloadingDescriptor {
 public:
  KS3_ViewNetObjDescriptor(const WCHAR* name, KS3_BaseComponent* owner);
  ~KS3_ViewNetObjDescriptor() override;

  void RetargetTo3D() override;
  const WCHAR* GetTitle() override;
  // The user name (no caller relies on it).
  const WCHAR* GetTempFolder() override { return m_user.c_str(); }
  bool Save(IUnknown* component) override;
  KS3_ViewObjDescriptor* SaveAs(IUnknown* component, const WCHAR* path) override;
  bool CommitSave() override;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override { return AnswerBindStatus(iid, object); }

  // Makes the URL canonical and classifies it (not split: the server is
  // given by SetLogon).
  void SetUrl(const WCHAR* url);
  void SetLogon(const WCHAR* server, const WCHAR* user, const WCHAR* password);
  // A streaming link without its keys in order: nothing to open, said in the message.
  void SetIncompleteLink(const ks::wstring& link);
  // Keeps the id and checks the document out (nothing more without a server).
  void SetFileId(LONG fileId);

  // The check-out's steps.
  bool IsLocked(KS3_EnterpriseClient& client, LONG id);
  void SetLock(KS3_EnterpriseClient& client, LONG id, bool on);
  bool ReadName(KS3_EnterpriseClient& client, LONG id);
  int ReadFolder(KS3_EnterpriseClient& client, LONG id);
  // The Save and CommitSave slots.
  bool SaveBack(IUnknown* component);
  bool Upload();
  // Progress call 1 of the uploader: the fraction sent, to the progress sink.
  void UploadProgress(float fraction);

  const ks::wstring& GetServer() const { return m_server; }
  const ks::wstring& GetUser() const { return m_user; }
  // Only for the share text the library component logs on with.
  const ks::wstring& GetPassword() const { return m_password; }
  LONG GetFolderId() const { return m_folderId; }
  LONG GetFileId() const { return m_fileId; }

 private:
  // The logon every step builds from the descriptor's server and user.
  KS3_EnterpriseLogonInfo MakeLogon() const;
  // Uploads `file` as "<stem>_<user number><extension>" of `nameSource`;
  // the upload name, or empty with the message set.
  ks::wstring SendToServer(KS3_EnterpriseClient& client, const ks::wstring& file, const ks::wstring& nameSource);
  void FailRemoteUpdate(const ks::wstring& reason);

  ks::wstring m_server;
  ks::wstring m_user;
  ks::wstring m_password;
  LONG m_folderId = 0;
  LONG m_fileId = -1;
  LONG m_lockedId = -1;  // the object this user locked at check-out, -1: none
};
