// The descriptor of a document at a URL: the canonical URL and its parts
// (the host names the title: "<name> on <host>"), the system's temporary
// folder, and the cached copy GetLocalFile downloads (see
// ks3_downloading_descriptor.h). It answers IUnknown, IBindStatusCallback
// and IAuthenticate, which asks the user nothing: no user name or password
// is supplied, so a server that wants them refuses the download.
//
//   KS3_ViewUrlObjDescriptor document(u"Bracket", component);
//   document.SetUrl(u"https://models.example/Bracket.qvm");  // "Bracket on models.example"
#pragma once

#include "framework/src/documents/ks3_downloading_descriptor.h"
#include "platform/base/url_crack.h"
#include "platform/net/authenticate.h"

class KS3_ViewUrlObjDescriptor : public KS3_DownloadingDescriptor, public IAuthenticate {
 public:
  static constexpr size_t kHostLength = 256;
  static constexpr size_t kCredentialLength = 128;
  static constexpr size_t kPathLength = 2048;

  KS3_ViewUrlObjDescriptor(const WCHAR* name, KS3_BaseComponent* owner);

  void RetargetTo3D() override;
  const WCHAR* GetTitle() override;
  const WCHAR* GetTempFolder() override { return m_tempFolder.c_str(); }
  bool Save(IUnknown* component) override;
  KS3_ViewObjDescriptor* SaveAs(IUnknown* component, const WCHAR* path) override;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return KS3_DownloadingDescriptor::AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return KS3_DownloadingDescriptor::Release(); }
  HRESULT STDMETHODCALLTYPE Authenticate(HWND* owner, LPWSTR* userName, LPWSTR* password) override;

  // Makes the URL canonical, splits it into its parts and classifies it;
  // a URL too long for the suite's buffers gives a message instead.
  void SetUrl(const WCHAR* url);

  const ks::wstring& GetHostName() const { return m_host; }
  INTERNET_PORT GetPort() const { return m_port; }
  const ks::wstring& GetScheme() const { return m_scheme; }
  const ks::wstring& GetUrlPath() const { return m_path; }

 private:
  ks::wstring m_scheme = u"http";
  INTERNET_PORT m_port = 80;
  ks::wstring m_host;
  ks::wstring m_user;
  ks::wstring m_password;
  ks::wstring m_path;
  ks::wstring m_extra;
  ks::wstring m_tempFolder;
};
