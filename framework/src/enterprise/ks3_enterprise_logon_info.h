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
// A logon is also a stored connection (ks3_connection_store.h): read from
// its registry key and saved into one, its password sealed there
// (ks3_stored_password.h), never in the clear:
//
//   VelRegKey logons(apps.ApplicationKey(), u"Design Repository\\DotNetConnections", KEY_ALL_ACCESS);
//   logon.Save(logons);                                   // throws VelError (text 1006)
//   KS3_EnterpriseLogonInfo again(logons, u"https://docs.example.com (ann)");   // text 1007
//
// Texts are kept to 259 characters, as the server's own buffers hold them.
#pragma once

#include <memory>

#include "framework/src/enterprise/ks3_connection.h"
#include "framework/src/enterprise/ks3_enterprise_server_properties.h"
#include "platform/base/wstr.h"

class KS3_EnterpriseClient;

class KS3_EnterpriseLogonInfo : public KS3_Connection {
 public:
  static constexpr size_t kTextLength = 259;
  // The kind (default value) of its key.
  static constexpr const WCHAR* kKind = u"Enterprise Folder";

  KS3_EnterpriseLogonInfo() = default;
  // Reads an enumerated, open key: "Address", "Email" and the password; the
  // name is "<address> (<email>)" whatever the key is called. Throws
  // VelError (text 1008) when the key is not open.
  explicit KS3_EnterpriseLogonInfo(const VelRegKey& key);
  // Reads the subkey `name` of `parent`, which names the logon. Throws
  // VelError (text 1007) when it cannot be opened.
  KS3_EnterpriseLogonInfo(const VelRegKey& parent, const WCHAR* name);
  KS3_EnterpriseLogonInfo(const KS3_EnterpriseLogonInfo& other);
  KS3_EnterpriseLogonInfo& operator=(const KS3_EnterpriseLogonInfo& other);

  // Name, address, user and password all equal, with case; the secure flag
  // and the server properties are not compared.
  bool Equals(const KS3_EnterpriseLogonInfo& other) const;
  // Writes the logon into the subkey of `parent` named after it (created
  // when missing; a backslash in the name becomes "_"): kind, "Address", "Email"
  // and the sealed password. Throws VelError (text 1006) when the subkey or
  // a value cannot be written.
  void Save(const VelRegKey& parent) const;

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
  void Read(const VelRegKey& key);

  bool m_secure = false;
  ks::wstring m_displayName;
  ks::wstring m_server;
  ks::wstring m_user;
  ks::wstring m_password;
  std::unique_ptr<KS3_EnterpriseServerProperties> m_properties;
};
