#include "framework/src/enterprise/ks3_enterprise_client.h"

#include <algorithm>
#include <cstdlib>

#include "framework/src/documents/ks3_document_texts.h"
#include "framework/src/enterprise/ks3_enterprise_texts.h"
#include "framework/src/enterprise/shared_client.h"
#include "framework/src/ks3_base_texts.h"
#include "utility/vel_system_error.h"
#include "platform/com/activation.h"
#include "platform/com/errorinfo.h"
#include "platform/soap/kse_client.h"
#include "platform/soap/vel_signature.h"

namespace {

namespace texts = KS3_EnterpriseTexts;

ks::wstring LowerCase(ks::wstring text) {
  for (WCHAR& c : text)
    if (c >= u'A' && c <= u'Z') c = static_cast<WCHAR>(c - u'A' + u'a');
  return text;
}

bool IsTrueWithoutCase(const std::string& text) {
  if (text.size() != 4) return false;
  for (size_t i = 0; i < 4; ++i)
    if ((text[i] | 0x20) != "true"[i]) return false;
  return true;
}

bool AsksForSignature(long code) { return code == 2001 || code == 3001; }

// A whole decimal number (a sign allowed), false for any other text.
bool ReadNumber(const std::string& text, long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtol(text.c_str(), &end, 10);
  return end && *end == 0;
}

// The value of a typed reply as a number; -1 when it is none.
LONG NumberOf(const KS3_DataSetNode& node) {
  long value = -1;
  return node && ReadNumber(node.Text(), value) ? static_cast<LONG>(value) : -1;
}

ks::Bstr Utf16Bstr(const ks::wstring& text) { return ks::Bstr(text.c_str()); }

}  // namespace

KS3_EnterpriseClient::KS3_EnterpriseClient(const KS3_EnterpriseLogonInfo& logon, long applicationNumber)
    : m_logon(logon), m_resources(KS3_BaseResources::kFileName), m_applicationNumber(applicationNumber) {
  // The process's one Kse object; a failure shows at the first call.
  KS3_SharedClient& shared = KS3_SharedClient::Instance();
  if (!shared.client && SUCCEEDED(ks::soap::MakeKseClientCreatable()))
    CoCreateInstance(CLSID_KseClient, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IUnknown>(), shared.client.PutVoid());
}

void KS3_EnterpriseClient::SetLastError(const ks::wstring& text) {
  m_lastError = text.substr(0, kLastErrorLength);
}

void KS3_EnterpriseClient::Report(UINT id, const WCHAR* defaultFormat, const WCHAR* insert) {
  SetLastError(KS3_FormatText(m_resources, id, defaultFormat, {insert}));
}

void KS3_EnterpriseClient::ReportComFailure(HRESULT hr) {
  // The object's own account of the failure first, the system's text of the code else.
  ks::ComPtr<IErrorInfo> info;
  ks::Bstr description;
  if (GetErrorInfo(0, info.Put()) == S_OK && info && SUCCEEDED(info->GetDescription(description.Out())) &&
      SysStringLen(description.Get()) > 0) {
    SetLastError(ks::wstring(description.Get(), SysStringLen(description.Get())));
    return;
  }
  const WCHAR* system = VelFormatSystemError(static_cast<DWORD>(hr));
  SetLastError(system && *system ? ks::wstring(system)
                                 : u"The enterprise service failed (error " + KS3_DocumentTexts::HexCode(hr) + u").");
}

IKseClient* KS3_EnterpriseClient::Prepare(const ks::wstring& address) {
  ks::ComPtr<IKseClient> kse;
  KS3_SharedClient& shared = KS3_SharedClient::Instance();
  if (!shared.client) {  // released since this client was made: a fresh object, as a new client would
    if (SUCCEEDED(ks::soap::MakeKseClientCreatable()))
      CoCreateInstance(CLSID_KseClient, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IUnknown>(), shared.client.PutVoid());
  }
  if (!shared.client || FAILED(shared.client->QueryInterface(ks::IidOf<IKseClient>(), kse.PutVoid()))) {
    SetLastError(u"The enterprise server's client object is not available.");
    return nullptr;
  }
  if (address.empty()) {
    SetLastError(u"No address is known for the enterprise service of " + m_logon.GetServer() + u".");
    return nullptr;
  }
  HRESULT hr = kse->SetServiceAddress(Utf16Bstr(address));
  if (SUCCEEDED(hr)) hr = kse->SetTimeout(static_cast<LONG>(m_timeoutMs));
  if (FAILED(hr)) {
    ReportComFailure(hr);
    return nullptr;
  }
  return kse.Get();  // the shared holder keeps it alive
}

ks::wstring KS3_EnterpriseClient::BuildServiceUrl(DWORD flags) const {
  const KS3_EnterpriseServerProperties* properties = m_logon.GetServerProperties();
  ks::wstring address;
  if (flags & kBaseService) {
    address = m_logon.GetServer() + u"/kse10b/service.asmx?WSDL";
  } else if (flags & (kAdministrationService | kStreamingService | kPublishingService)) {
    if (!properties) return {};
    const WCHAR* service = (flags & kAdministrationService) ? u"/kse10a/service.asmx?WSDL"
                           : (flags & kStreamingService)    ? u"/kse10s/service.asmx?WSDL"
                                                            : u"/kse10p/service.asmx?WSDL";
    address = properties->GetAdministrationService() + service;
  }
  return address.size() > kAddressLength ? ks::wstring() : address;
}

ks::wstring KS3_EnterpriseClient::KnownSignature(const ks::wstring& address) const {
  const auto& map = KS3_SharedClient::Instance().signatures;
  const auto found = map.find(LowerCase(address));
  return found == map.end() ? ks::wstring() : found->second;
}

ks::wstring KS3_EnterpriseClient::GetServiceSignature(DWORD flags) {
  const ks::wstring address = LowerCase(BuildServiceUrl(flags));
  auto& map = KS3_SharedClient::Instance().signatures;
  if (!map.count(address)) Connect(flags);
  const auto found = map.find(address);
  return found == map.end() ? ks::wstring(u"0") : found->second;
}

void KS3_EnterpriseClient::AddSignature(long level, const ks::wstring& address) {
  const ks::wstring key = LowerCase(address);
  ks::wstring signature;
  if (level > 0) {
    VelApplicationId id;
    std::string reason;
    if (!VelApplicationID(kApplicationPrefix, static_cast<std::uint32_t>(m_applicationNumber), id, reason) ||
        (signature = ks::ToUtf16(VelSignature(id, level))).empty()) {
      if (reason.empty()) reason = "the level " + std::to_string(level) + " is out of range";
      SetLastError(KS3_FormatText(m_resources, texts::kSignatureFailed, texts::kSignatureFailedText, {address.c_str()}) +
                   u", " + ks::ToUtf16(reason));
      return;
    }
  }
  auto& map = KS3_SharedClient::Instance().signatures;
  map.erase(key);
  map.emplace(key, signature);
}

bool KS3_EnterpriseClient::Connect(DWORD flags) {
  const ks::wstring start = BuildServiceUrl(flags);
  static constexpr DWORD kOrder[] = {kBaseService, kAdministrationService, kStreamingService, kPublishingService};
  for (int pass = 0; pass < 3; ++pass) {
    ks::Bstr reply;
    bool called = false;
    for (const DWORD flag : kOrder) {
      if (!(flags & flag)) continue;
      IKseClient* kse = Prepare(BuildServiceUrl(flag));
      if (!kse) return false;
      reply.Reset();
      const HRESULT hr = flag == kBaseService             ? kse->HandshakeBase(reply.Out())
                         : flag == kAdministrationService ? kse->HandshakeAdministration(reply.Out())
                         : flag == kStreamingService      ? kse->HandshakeStreaming(reply.Out())
                                                          : kse->HandshakePublishing(reply.Out());
      if (FAILED(hr)) {
        ReportComFailure(hr);
        return false;
      }
      called = true;
    }
    if (!called) return true;
    const KS3_DataSetNode root = ParseDataSet(reply.Utf8());
    bool retry = false;
    KS3_DataSetNode value;
    long code = ReadResult(root, "Bool", value);
    retry = AsksForSignature(code);
    if (code == 0 && value && !IsTrueWithoutCase(value.Text())) return false;
    value = {};
    code = ReadResult(root, "Status", value);
    retry = retry || AsksForSignature(code);
    long level = 0;
    if (value && ReadNumber(value.Text(), level)) AddSignature(level, start);
    if (!retry) break;
  }
  return true;
}

long KS3_EnterpriseClient::ReadResult(const KS3_DataSetNode& root, const char* typeName, KS3_DataSetNode& value) {
  value = {};
  if (!root) {
    Report(texts::kMessageFormat, texts::kMessageFormatText, u"<diffgr:diffgram>");
    return -1;
  }
  const KS3_DataSetNode result = root.FindInDocument("KSE_Result");
  if (!result) {
    Report(texts::kMessageFormat, texts::kMessageFormatText, u"<diffgr:diffgram/KSE_Result>");
    return -1;
  }
  const KS3_DataSetNode error = result.Child("t_Error");
  if (!error) {
    const std::string_view type(typeName);
    if (type.substr(0, 2) == "//") {
      value = result.FindInDocument(type.substr(2));
    } else {
      value = result.Child(type);
      if (!value) value = result.Child("t_Result").Child(type);
    }
    return value ? 0 : -1;
  }
  long eid = -1;
  const KS3_DataSetNode eidNode = error.Child("EID");
  if (!eidNode || !ReadNumber(eidNode.Text(), eid)) {
    Report(texts::kMessageFormat, texts::kMessageFormatText, u"<EID>");
    value = result;
    return -1;
  }
  if (AsksForSignature(eid)) {
    value = error.Child("Status");
    if (!value) Report(texts::kMessageFormat, texts::kMessageFormatText, u"<status>");
    return eid;
  }
  long code = 0;
  WCHAR text[1024];
  const KS3_DataSetNode errorCode = error.Child("ErrorCode");
  const KS3_DataSetNode description = error.Child("Description");
  if (errorCode && ReadNumber(errorCode.Text(), code) && GetServerErrorText(m_resources, code, text, 1024))
    Report(texts::kServerError, texts::kServerErrorText, text);
  else if (description)
    Report(texts::kServerError, texts::kServerErrorText, ks::ToUtf16(description.Text()).c_str());
  else
    Report(texts::kMessageFormat, texts::kMessageFormatText, u"<Description>");
  value = result;
  return eid;
}

KS3_DataSetNode KS3_EnterpriseClient::Call(const char* typeName, const Operation& operation) {
  // The first signature is fetched (and learnt) before the first attempt;
  // an attempt after a fresh signature sends that one: resending the
  // refused signature could never succeed.
  ks::wstring signature = GetServiceSignature(kBaseService);
  KS3_DataSetNode value;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const ks::wstring address = BuildServiceUrl(kBaseService);
    if (attempt > 0) signature = KnownSignature(address);
    IKseClient* kse = Prepare(address);
    if (!kse) return {};
    ks::Bstr reply;
    const HRESULT hr = operation(kse, Utf16Bstr(signature), Utf16Bstr(m_logon.GetUser()),
                                 Utf16Bstr(m_logon.GetPassword()), reply.Out());
    if (FAILED(hr)) {
      ReportComFailure(hr);
      return {};
    }
    const long code = ReadResult(ParseDataSet(reply.Utf8()), typeName, value);
    if (!AsksForSignature(code)) {
      if (code != 0) value = {};
      break;
    }
    // The Status (the level to sign with) is no answer of the call.
    long level = 0;
    const bool hasLevel = value && ReadNumber(value.Text(), level);
    value = {};
    if (hasLevel)
      AddSignature(level, address);
    else if (!Connect(kBaseService))
      break;
  }
  return value;
}

KS3_DataSetNode KS3_EnterpriseClient::DownloadServerProperties() {
  ClearLastError();
  return Call("//KSE_Result", [](IKseClient* k, BSTR s, BSTR u, BSTR p, BSTR* r) {
    return k->GetServerProperties(s, u, p, r);
  });
}

bool KS3_EnterpriseClient::CheckNewFile(LONG folderId, const WCHAR* name) {
  ClearLastError();
  const ks::Bstr fileName(name ? name : u"");
  const KS3_DataSetNode value = Call("Bool", [&](IKseClient* k, BSTR s, BSTR u, BSTR p, BSTR* r) {
    return k->CheckNewFile(s, u, p, folderId, fileName.Get(), r);
  });
  return value && IsTrueWithoutCase(value.Text());
}

LONG KS3_EnterpriseClient::CreateFile(LONG folderId, const WCHAR* uploadName, const WCHAR* name,
                                      const WCHAR* description, const WCHAR* localFile, bool* inSync) {
  ClearLastError();
  if (inSync) *inSync = false;
  ks::wstring type, why;
  const ks::wstring upload = uploadName ? uploadName : u"";
  if (!localFile || !*localFile)
    type = HasPackageExtension(m_logon.GetServer() + u"/Upload/" + upload) ? u"application/Orbis3D-3D"
                                                                             : u"application/octet-stream";
  else if (!GetMimeType(localFile, type, why)) {
    SetLastError(why);
    return 0;
  }
  const ks::Bstr up(upload.c_str()), plain(name ? name : u""), text(description ? description : u""),
      mime(type.c_str());
  const KS3_DataSetNode value = Call("Objects", [&](IKseClient* k, BSTR s, BSTR u, BSTR p, BSTR* r) {
    return k->CreateFile(s, u, p, up.Get(), plain.Get(), folderId, text.Get(), mime.Get(), r);
  });
  if (!value) return 0;
  if (inSync) *inSync = value.Child("InSync").Text() == "true";
  const KS3_DataSetNode oid = value.Child("OID");
  if (!oid) SetLastError(u"KS_CreateFile()");
  return NumberOf(oid);
}

LONG KS3_EnterpriseClient::UpdateFile(LONG fileId, const WCHAR* uploadName, bool* inSync) {
  ClearLastError();
  if (inSync) *inSync = false;
  const ks::Bstr up(uploadName ? uploadName : u"");
  const KS3_DataSetNode value = Call("Objects", [&](IKseClient* k, BSTR s, BSTR u, BSTR p, BSTR* r) {
    return k->UpdateFile(s, u, p, fileId, up.Get(), r);
  });
  if (!value) return 0;
  if (inSync) *inSync = value.Child("InSync").Text() == "true";
  const KS3_DataSetNode oid = value.Child("OID");
  if (!oid) SetLastError(u"KS_CreateFile()");
  return NumberOf(oid);
}

LONG KS3_EnterpriseClient::GetUserNumber(const WCHAR* userName) {
  ClearLastError();
  const ks::Bstr name(userName ? userName : u"");
  return NumberOf(Call("Long", [&](IKseClient* k, BSTR s, BSTR u, BSTR p, BSTR* r) {
    return k->GetUserNumber(s, u, p, name.Get(), r);
  }));
}

KS3_DataSetNode KS3_EnterpriseClient::GetObject(LONG objectId) {
  ClearLastError();
  return Call("Objects", [&](IKseClient* k, BSTR s, BSTR u, BSTR p, BSTR* r) {
    return k->GetObject(s, u, p, objectId, r);
  });
}

bool KS3_EnterpriseClient::SetProperties(LONG objectId, const WCHAR* properties) {
  ClearLastError();
  const ks::Bstr text(properties ? properties : u"");
  const LONG answer = NumberOf(Call("Long", [&](IKseClient* k, BSTR s, BSTR u, BSTR p, BSTR* r) {
    return k->SetProperties(s, u, p, objectId, text.Get(), r);
  }));
  return answer == objectId && answer != -1;
}

LONG KS3_EnterpriseClient::GetObjectName(LONG objectId, WCHAR* buffer, size_t length) {
  ClearLastError();
  if (buffer && length > 0) buffer[0] = 0;
  const KS3_DataSetNode value = Call("String", [&](IKseClient* k, BSTR s, BSTR u, BSTR p, BSTR* r) {
    return k->GetObjectName(s, u, p, objectId, r);
  });
  if (!value) return -1;
  if (buffer && length > 0) {
    const ks::wstring name = ks::ToUtf16(value.Text());
    const size_t kept = std::min(name.size(), length - 1);
    std::copy_n(name.data(), kept, buffer);
    buffer[kept] = 0;
  }
  return objectId;
}

LONG KS3_EnterpriseClient::GetParentFolder(LONG objectId) {
  ClearLastError();
  return NumberOf(Call("Long", [&](IKseClient* k, BSTR s, BSTR u, BSTR p, BSTR* r) {
    return k->GetParentFolder(s, u, p, objectId, r);
  }));
}
