#include "framework/src/enterprise/ks3_enterprise_server_properties.h"

#include <cstdlib>

#include "framework/src/enterprise/ks3_enterprise_client.h"
#include "framework/src/enterprise/ks3_enterprise_texts.h"
#include "framework/src/ks3_base_texts.h"
#include "utility/vel_error.h"

namespace texts = KS3_EnterpriseTexts;

KS3_EnterpriseServerProperties::KS3_EnterpriseServerProperties(const KS3_DataSetNode& result, const WCHAR* clientError)
    : m_resources(KS3_BaseResources::kFileName), m_clientError(clientError ? clientError : u"") {
  if (!result) Fail(texts::kNoProperties, texts::kNoPropertiesText);
  // The element handed over is the KSE_Result itself, or holds it.
  KS3_DataSetNode kse = result;
  if (!xmlStrEqual(result.Get()->name, reinterpret_cast<const xmlChar*>("KSE_Result"))) kse = result.Find("KSE_Result");
  if (!kse) Fail(texts::kResultMissing, texts::kResultMissingText);
  if (const KS3_DataSetNode error = kse.Child("t_Error")) {
    long code = 0;
    WCHAR text[1024];
    const std::string codeText = error.Child("ErrorCode").Text();
    char* end = nullptr;
    code = std::strtol(codeText.c_str(), &end, 10);
    if (!codeText.empty() && end && *end == 0 && KS3_EnterpriseClient::GetServerErrorText(m_resources, code, text, 1024))
      Fail(0, text);
    if (const KS3_DataSetNode description = error.Child("Description"))
      Fail(texts::kServerError, texts::kServerErrorText, ks::ToUtf16(description.Text()).c_str());
    Fail(texts::kNoProperties, texts::kNoPropertiesText);
  }
  bool any = false;
  size_t count = 0;
  kse.ForEach("t_ServerProperties", [&](const KS3_DataSetNode& p) {
    any = true;
    if (!p.Child("Name") && !p.Child("Value")) return;
    ++count;
    Take(ks::ToUtf16(p.Child("Name").Text()), ks::ToUtf16(p.Child("Value").Text()));
  });
  if (!any) Fail(texts::kPropertiesMissing, texts::kPropertiesMissingText);
  if (count == 0) Fail(texts::kPropertiesEmpty, texts::kPropertiesEmptyText);
}

void KS3_EnterpriseServerProperties::Take(const ks::wstring& name, const ks::wstring& value) {
  if (name == u"Base Service") m_baseService = value;
  else if (name == u"Administration Service") m_administrationService = value;
  else if (name == u"Streaming Service") m_streamingService = value;
  else if (name == u"Publishing Service") m_publishingService = value;
  else if (name == u"Company Name") m_companyName = value;
  else if (name == u"Company URL") m_companyUrl = value;
  else if (name == u"Company Logo URL") m_companyLogoUrl = value;
  else if (name == u"Copyright Notice") m_copyrightNotice = value;
  else if (name == u"Message of the Day") m_messageOfTheDay = value;
  else if (name == u"KSE Version" || name == u"Orvane Server Version") m_serverVersion = value;
  else m_others[name] = value;
}

void KS3_EnterpriseServerProperties::Fail(UINT id, const WCHAR* defaultText, const WCHAR* insert) const {
  const ks::wstring text = id == 0 ? ks::wstring(defaultText)
                           : insert ? KS3_FormatText(m_resources, id, defaultText, {insert})
                                    : KS3_LoadText(m_resources, id, defaultText);
  throw VelError(text.c_str(), m_clientError.empty() ? nullptr : m_clientError.c_str());
}
