// What the enterprise server says about itself: where each of its services
// lives, who runs it, and every other property it sends, by name. Built
// from the result element DownloadServerProperties hands back; a reply
// without usable properties raises a VelError whose message says which
// part was missing (texts 1009, 1010, 1012, 1013, 1014) and whose details
// hold the client's last error, if any.
//
//   KS3_EnterpriseServerProperties properties(client.DownloadServerProperties(), client.GetLastError());
//   properties.GetStreamingService();      // where uploads go
#pragma once

#include <map>

#include "framework/src/enterprise/ks3_data_set.h"
#include "platform/base/wstr.h"
#include "utility/vel_res_module.h"

class KS3_EnterpriseServerProperties {
 public:
  // Throws VelError (see above). `clientError` (may be null) becomes the details.
  KS3_EnterpriseServerProperties(const KS3_DataSetNode& result, const WCHAR* clientError);
  KS3_EnterpriseServerProperties(const KS3_EnterpriseServerProperties&) = default;
  KS3_EnterpriseServerProperties& operator=(const KS3_EnterpriseServerProperties&) = default;

  const ks::wstring& GetBaseService() const { return m_baseService; }
  const ks::wstring& GetAdministrationService() const { return m_administrationService; }
  const ks::wstring& GetStreamingService() const { return m_streamingService; }
  const ks::wstring& GetPublishingService() const { return m_publishingService; }
  const ks::wstring& GetCompanyName() const { return m_companyName; }
  const ks::wstring& GetCompanyUrl() const { return m_companyUrl; }
  const ks::wstring& GetCompanyLogoUrl() const { return m_companyLogoUrl; }
  const ks::wstring& GetCopyrightNotice() const { return m_copyrightNotice; }
  const ks::wstring& GetMessageOfTheDay() const { return m_messageOfTheDay; }
  const ks::wstring& GetServerVersion() const { return m_serverVersion; }
  // Every property whose name is none of the ten above.
  const std::map<ks::wstring, ks::wstring>& GetOthers() const { return m_others; }

 private:
  [[noreturn]] void Fail(UINT id, const WCHAR* defaultText, const WCHAR* insert = nullptr) const;
  void Take(const ks::wstring& name, const ks::wstring& value);

  ks::wstring m_baseService;
  ks::wstring m_administrationService;
  ks::wstring m_streamingService;
  ks::wstring m_publishingService;
  ks::wstring m_companyName;
  ks::wstring m_companyUrl;
  ks::wstring m_companyLogoUrl;
  ks::wstring m_copyrightNotice;
  ks::wstring m_messageOfTheDay;
  ks::wstring m_serverVersion;
  std::map<ks::wstring, ks::wstring> m_others;
  VelResModule m_resources;
  ks::wstring m_clientError;
};
