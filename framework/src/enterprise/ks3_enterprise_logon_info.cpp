#include "framework/src/enterprise/ks3_enterprise_logon_info.h"

#include "framework/src/enterprise/ks3_connection.h"
#include "framework/src/enterprise/ks3_enterprise_client.h"
#include "framework/src/enterprise/ks3_stored_password.h"
#include "framework/src/ks3_base_texts.h"
#include "utility/vel_error.h"
#include "utility/vel_reg_key.h"

namespace {

ks::wstring Kept(const WCHAR* text) {
  ks::wstring kept = text ? ks::wstring(text) : ks::wstring();
  if (kept.size() > KS3_EnterpriseLogonInfo::kTextLength) kept.resize(KS3_EnterpriseLogonInfo::kTextLength);
  return kept;
}

bool BeginsWithHttps(const ks::wstring& address) {
  static constexpr char16_t kHttps[] = u"https://";
  if (address.size() < 8) return false;
  for (size_t i = 0; i < 8; ++i) {
    WCHAR c = address[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<WCHAR>(c - u'A' + u'a');
    if (c != kHttps[i]) return false;
  }
  return true;
}

// The name of a logon with this address and user, which is also the
// additional data of its sealed password.
ks::wstring LogonName(const ks::wstring& address, const ks::wstring& user) {
  return Kept((address + u" (" + user + u")").c_str());
}

[[noreturn]] void Fail(UINT id, const WCHAR* defaultText) {
  const VelResModule texts(KS3_BaseResources::kFileName);
  throw VelError(KS3_LoadText(texts, id, defaultText).c_str());
}

// A registry key name holds no backslash.
ks::wstring KeyName(ks::wstring name) {
  for (WCHAR& c : name)
    if (c == u'\\') c = u'_';
  return name;
}

constexpr UINT kTextNotSaved = 1006;
constexpr UINT kTextKeyNotOpened = 1007;
constexpr UINT kTextKeyInvalid = 1008;

}  // namespace

KS3_EnterpriseLogonInfo::KS3_EnterpriseLogonInfo(const VelRegKey& key) {
  if (!key.IsOpen()) Fail(kTextKeyInvalid, u"Registry key invalid. Possible permission problem.");
  Read(key);
}

KS3_EnterpriseLogonInfo::KS3_EnterpriseLogonInfo(const VelRegKey& parent, const WCHAR* name) {
  VelRegKey key;
  if (!name || !key.Open(parent, name, KEY_READ))
    Fail(kTextKeyNotOpened, u"Error opening registry key. Possible permission problem.");
  Read(key);
  m_displayName = Kept(name);
}

void KS3_EnterpriseLogonInfo::Read(const VelRegKey& key) {
  SetServer(KS3_ReadConnectionText(key, u"Address").c_str());
  m_user = Kept(KS3_ReadConnectionText(key, u"Email").c_str());
  m_displayName = LogonName(m_server, m_user);
  m_password = Kept(KS3_ReadStoredPassword(key, m_displayName).c_str());
}

KS3_EnterpriseLogonInfo::KS3_EnterpriseLogonInfo(const KS3_EnterpriseLogonInfo& other)
    : m_secure(other.m_secure),
      m_displayName(other.m_displayName),
      m_server(other.m_server),
      m_user(other.m_user),
      m_password(other.m_password),
      m_properties(other.m_properties ? std::make_unique<KS3_EnterpriseServerProperties>(*other.m_properties)
                                      : nullptr) {}

KS3_EnterpriseLogonInfo& KS3_EnterpriseLogonInfo::operator=(const KS3_EnterpriseLogonInfo& other) {
  if (this != &other) {
    KS3_EnterpriseLogonInfo copy(other);
    std::swap(m_secure, copy.m_secure);
    m_displayName.swap(copy.m_displayName);
    m_server.swap(copy.m_server);
    m_user.swap(copy.m_user);
    m_password.swap(copy.m_password);
    m_properties.swap(copy.m_properties);
  }
  return *this;
}

bool KS3_EnterpriseLogonInfo::Equals(const KS3_EnterpriseLogonInfo& other) const {
  return m_displayName == other.m_displayName && m_server == other.m_server && m_user == other.m_user &&
         m_password == other.m_password;
}

void KS3_EnterpriseLogonInfo::Save(const VelRegKey& parent) const {
  VelRegKey key;
  const bool saved = key.Create(parent, KeyName(m_displayName).c_str(), KEY_READ | KEY_WRITE) &&
                     key.SetString(nullptr, kKind) && key.SetString(u"Address", m_server.c_str()) &&
                     key.SetString(u"Email", m_user.c_str()) &&
                     KS3_WriteStoredPassword(key, LogonName(m_server, m_user), m_password);
  if (!saved) Fail(kTextNotSaved, u"Cannot save the information about a remote server in the registry.");
}

void KS3_EnterpriseLogonInfo::SetServer(const WCHAR* address) {
  m_server = Kept(address);
  m_secure = BeginsWithHttps(m_server);
}

void KS3_EnterpriseLogonInfo::SetUser(const WCHAR* user, const WCHAR* password) {
  m_user = Kept(user);
  m_password = Kept(password);
  m_displayName = LogonName(m_server, m_user);
}

void KS3_EnterpriseLogonInfo::RefreshServerProperties(KS3_EnterpriseClient& client) {
  const KS3_DataSetNode result = client.DownloadServerProperties();
  auto properties = std::make_unique<KS3_EnterpriseServerProperties>(result, client.GetLastError());
  if (properties->GetBaseService().size() > kTextLength)
    throw VelError(u"The server's base service address is longer than 259 characters.",
                   properties->GetBaseService().substr(0, 80).c_str());
  m_server = properties->GetBaseService();
  m_secure = BeginsWithHttps(m_server);
  m_properties = std::move(properties);
}
