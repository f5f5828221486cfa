#include "framework/src/enterprise/ks3_enterprise_logon_info.h"

#include "framework/src/enterprise/ks3_enterprise_client.h"
#include "utility/vel_error.h"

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

}  // namespace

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

void KS3_EnterpriseLogonInfo::SetServer(const WCHAR* address) {
  m_server = Kept(address);
  m_secure = BeginsWithHttps(m_server);
}

void KS3_EnterpriseLogonInfo::SetUser(const WCHAR* user, const WCHAR* password) {
  m_user = Kept(user);
  m_password = Kept(password);
  m_displayName = Kept((m_server + u" (" + m_user + u")").c_str());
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
