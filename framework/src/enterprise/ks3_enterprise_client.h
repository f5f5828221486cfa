// The framework's client of the enterprise server's web services: the
// address of each service, the request signature of each, the handshake,
// the typed calls the enterprise descriptor needs, the replies read as
// data sets, and the server's error codes as texts. The calls go through
// the process's one Kse client object (platform/soap/kse_client.h), made
// the first time a client is constructed and shared with the signature map
// in KS3_SharedClient until KS3_BaseComponent::ReleaseSharedClient.
//
//   KS3_EnterpriseClient client(logon, KS3_EnterpriseClient::kFrameworkApplicationNumber);
//   const LONG folder = client.GetParentFolder(42);
//   if (folder < 0) Show(client.GetLastError());
//
// Every call clears the last-error text first and leaves in it why it
// failed; calls answer their failure values (false, -1, 0 or an empty
// node), never exceptions. A call signs with the service's signature
// (learnt by a handshake the first time, "0" when the service never
// answers it) and is made up to three times while the server asks for a
// fresh signature (EID 2001 or 3001), each attempt bounded by the time-out.
// Nothing the client writes holds the password. UI thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "framework/src/enterprise/ks3_data_set.h"
#include "framework/src/enterprise/ks3_enterprise_logon_info.h"
#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/com/bstr.h"
#include "utility/vel_res_module.h"

struct IKseClient;

class KS3_EnterpriseClient {
 public:
  static constexpr size_t kLastErrorLength = 4095;
  static constexpr DWORD kTimeoutMs = 90000;
  static constexpr size_t kAddressLength = 259;
  // The application identifier's parts (platform/soap/vel_signature.h):
  // product settings the server accepts, not secrets.
  static constexpr const char* kApplicationPrefix = "KSPR";
  static constexpr long kFrameworkApplicationNumber = 3;

  // Service flags, tested in the order 1, 8, 4, 2.
  static constexpr DWORD kBaseService = 1;
  static constexpr DWORD kPublishingService = 2;
  static constexpr DWORD kStreamingService = 4;
  static constexpr DWORD kAdministrationService = 8;

  KS3_EnterpriseClient(const KS3_EnterpriseLogonInfo& logon, long applicationNumber);

  const WCHAR* GetLastError() const { return m_lastError.c_str(); }
  KS3_EnterpriseLogonInfo& GetLogon() { return m_logon; }
  // Each attempt's bound (kTimeoutMs unless set).
  void SetTimeout(DWORD milliseconds) { m_timeoutMs = milliseconds; }

  // The typed calls of the base service, with their failure values.
  KS3_DataSetNode DownloadServerProperties();  // the KSE_Result element, or empty
  bool CheckNewFile(LONG folderId, const WCHAR* name);
  // The new object id, -1 when the reply has none, 0 when the call failed.
  // The MIME type is GetMimeType of `localFile`; without one, the upload's
  // address "<server>/Upload/<upload name>" tells it by its extension
  // (".3D", else "application/octet-stream").
  LONG CreateFile(LONG folderId, const WCHAR* uploadName, const WCHAR* name, const WCHAR* description,
                  const WCHAR* localFile, bool* inSync);
  LONG UpdateFile(LONG fileId, const WCHAR* uploadName, bool* inSync);
  LONG GetUserNumber(const WCHAR* userName);
  KS3_DataSetNode GetObject(LONG objectId);
  bool SetProperties(LONG objectId, const WCHAR* properties);
  // Copies at most `length` - 1 characters and a terminator; the id or -1.
  LONG GetObjectName(LONG objectId, WCHAR* buffer, size_t length);
  LONG GetParentFolder(LONG objectId);

  // The handshake of each service flagged; false when a service refuses
  // or cannot be reached.
  bool Connect(DWORD flags);
  ks::wstring GetServiceSignature(DWORD flags);
  void AddSignature(long level, const ks::wstring& address);
  // The address of the first service flagged; empty for the
  // administration, streaming and publishing services while the logon has
  // no properties, and for an address longer than kAddressLength (a cut
  // address would name another service).
  ks::wstring BuildServiceUrl(DWORD flags) const;

  static KS3_DataSetNode ParseDataSet(std::string_view reply) { return KS3_ParseDataSet(reply); }
  // 0 with the value element of `typeName` ("//Name": the first such
  // element anywhere), -1 when it is missing or the reply is malformed,
  // the EID of a t_Error (with its Status as the value for 2001 and 3001,
  // the result element for the others); reports into the last error.
  long ReadResult(const KS3_DataSetNode& root, const char* typeName, KS3_DataSetNode& value);

  // The text of a server error code (0xC0060000 plus a number, as a signed
  // number), cut to `length` - 1 characters; false for a code not known.
  static bool GetServerErrorText(const VelResModule& texts, long code, WCHAR* buffer, size_t length);
  // ".3D" files are "application/Orbis3D-3D"; others by their first 8192
  // bytes. False, with `why`, when the file cannot be read.
  static bool GetMimeType(const WCHAR* file, ks::wstring& type, ks::wstring& why);
  // Whether a name or address ends in ".3D" (without case).
  static bool HasPackageExtension(const ks::wstring& name);

 private:
  using Operation = std::function<HRESULT(IKseClient*, BSTR signature, BSTR user, BSTR password, BSTR* reply)>;
  // The shape of every call: the value node of `typeName`, or empty.
  KS3_DataSetNode Call(const char* typeName, const Operation& operation);
  // The shared client object pointed at `address`; null, with the last
  // error set, when it cannot be had or takes no address.
  IKseClient* Prepare(const ks::wstring& address);
  ks::wstring KnownSignature(const ks::wstring& address) const;
  void Report(UINT id, const WCHAR* defaultFormat, const WCHAR* insert);
  void ReportComFailure(HRESULT hr);
  void SetLastError(const ks::wstring& text);
  void ClearLastError() { m_lastError.clear(); }

  ks::wstring m_lastError;
  KS3_EnterpriseLogonInfo m_logon;
  VelResModule m_resources;
  long m_applicationNumber;
  DWORD m_timeoutMs = kTimeoutMs;
};
