// A logon to the enterprise server: its address (secure when it begins
// with "https://"), the user and password, the display name
// "<server> (<user>)" and, once downloaded, the server's properties. The
// password stays in memory: no display name, message or log shows it.
//
//   KS3_EnterpriseLogonInfo logon;
//   logon.SetServer(u"https://docs.example.com");
//   logon.SetUser(u"ann", password);
//   KS3_EnterpriseClient client(logon, KS3_EnterpriseClient::kFrameworkApplicationNumber);
//   client.GetLogon().RefreshServerProperties(client);   // throws VelError
//
// Texts are kept to 259 characters, as the server's own buffers hold them.
#pragma once

#include <memory>

#include "framework/src/enterprise/ks3_enterprise_server_properties.h"
#include "platform/base/wstr.h"

class KS3_EnterpriseClient;

// The base of every kind of connection a component keeps; it has no fields.
class KS3_Connection {};

class KS3_EnterpriseLogonInfo : public KS3_Connection {
 public:
  static constexpr size_t kTextLength = 259;

  KS3_EnterpriseLogonInfo() = default;
  KS3_EnterpriseLogonInfo(const KS3_EnterpriseLogonInfo& other);
  KS3_EnterpriseLogonInfo& operator=(const KS3_EnterpriseLogonInfo& other);

  void SetServer(const WCHAR* address);
  void SetUser(const WCHAR* user, const WCHAR* password);
  // Downloads the properties through `client` (whose logon this is), keeps
  // them and makes their base service address the server address.
  // Throws VelError when they cannot be had.
  void RefreshServerProperties(KS3_EnterpriseClient& client);

  bool IsSecure() const { return m_secure; }
  const ks::wstring& GetDisplayName() const { return m_displayName; }
  const ks::wstring& GetServer() const { return m_server; }
  const ks::wstring& GetUser() const { return m_user; }
  const ks::wstring& GetPassword() const { return m_password; }
  // Null until downloaded.
  const KS3_EnterpriseServerProperties* GetServerProperties() const { return m_properties.get(); }

 private:
  bool m_secure = false;
  ks::wstring m_displayName;
  ks::wstring m_server;
  ks::wstring m_user;
  ks::wstring m_password;
  std::unique_ptr<KS3_EnterpriseServerProperties> m_properties;
};
