// The descriptor of a document of the enterprise server: the canonical URL
// of its stream, the server's address, the logon, the server folder and
// object ids (-1: not on the server yet) and the cached copy GetLocalFile
// downloads (see ks3_downloading_descriptor.h). The title is "<name> on
// <server>". It answers IUnknown and IBindStatusCallback.
//
//   KS3_ViewNetObjDescriptor document(u"Bracket.3D", component);
//   document.SetUrl(stream);
//   document.SetLogon(server, user, password);    // the password stays in memory, shown nowhere
//   document.SetFileId(42);
//
// The server steps (checking the document out, saving it back, the upload
// after a save) are not built yet: SetFileId keeps the id, and Save and
// CommitSave answer false with a message saying the server link is not
// available.
#pragma once

#include "framework/src/documents/ks3_downloading_descriptor.h"

class KS3_ViewNetObjDescriptor : public KS3_DownloadingDescriptor {
 public:
  KS3_ViewNetObjDescriptor(const WCHAR* name, KS3_BaseComponent* owner);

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
  void SetFileId(LONG fileId) { m_fileId = fileId; }

  const ks::wstring& GetServer() const { return m_server; }
  const ks::wstring& GetUser() const { return m_user; }
  LONG GetFolderId() const { return m_folderId; }
  LONG GetFileId() const { return m_fileId; }

 private:
  ks::wstring m_server;
  ks::wstring m_user;
  ks::wstring m_password;
  LONG m_folderId = 0;
  LONG m_fileId = -1;
};
