// The Kse client object: the enterprise server's web services called as
// COM methods. Each operation posts one SOAP request (soap_envelope.h) to
// the service address last set and answers an HRESULT and the reply's
// result text, the diffgram the framework's enterprise client reads.
//
//   ks::soap::MakeKseClientCreatable();                 // once: the class in this process
//   ks::ComPtr<IKseClient> kse;
//   CoCreateInstance(CLSID_KseClient, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKseClient>(), ...);
//   kse->SetServiceAddress(ks::Bstr(u"https://docs.example.com/kse10b/service.asmx?WSDL"));
//   kse->SetTimeout(90000);
//   ks::Bstr reply;
//   HRESULT hr = kse->GetObject(signature, user, password, 42, reply.Out());
//
// Wire form: document/literal POST to the service address, SOAPAction
// "urn:kestrane:kse/<Operation>", the operation element in namespace
// "urn:kestrane:kse" named as the method, its arguments child elements
// named as the parameters below, in their order; the reply is
// "<Operation>Response" holding one result element whose text is the
// diffgram. A failed call answers one of these codes with error information
// (GetErrorInfo) saying why: INET_E_* for the transport (time-out, no
// connection, TLS), KSE_E_FAULT for a SOAP fault (its faultstring),
// KSE_E_HTTP_STATUS for another HTTP status, KSE_E_BAD_REPLY for a reply
// that is no envelope of the operation, E_INVALIDARG for an address that is
// not http or https or a text XML cannot carry, E_UNEXPECTED before an
// address is set. No error text holds the request or the password.
//
// Calls are synchronous on the caller's thread, each bounded by the time-out
// (90000 ms until SetTimeout).
#pragma once

#include <memory>

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/base/winerror.h"
#include "platform/com/bstr.h"
#include "platform/com/guid.h"
#include "platform/com/unknown.h"

namespace ks::soap {
class Transport;
}

inline constexpr HRESULT KSE_E_FAULT = MAKE_HRESULT(1, FACILITY_ITF, 0x0A01);
inline constexpr HRESULT KSE_E_HTTP_STATUS = MAKE_HRESULT(1, FACILITY_ITF, 0x0A02);
inline constexpr HRESULT KSE_E_BAD_REPLY = MAKE_HRESULT(1, FACILITY_ITF, 0x0A03);

inline constexpr CLSID CLSID_KseClient = ks::GuidLiteral("{1878283E-15A4-4BE3-96AA-03613582926B}");

struct IKseClient : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetServiceAddress(BSTR address) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetTimeout(LONG milliseconds) = 0;
  virtual HRESULT STDMETHODCALLTYPE HandshakeAdministration(BSTR* reply) = 0;
  virtual HRESULT STDMETHODCALLTYPE HandshakeBase(BSTR* reply) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetServerProperties(BSTR signature, BSTR user, BSTR password, BSTR* reply) = 0;
  virtual HRESULT STDMETHODCALLTYPE CheckNewFile(BSTR signature, BSTR user, BSTR password, LONG folderId,
                                                 BSTR name, BSTR* reply) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateFile(BSTR signature, BSTR user, BSTR password, BSTR uploadName,
                                               BSTR name, LONG folderId, BSTR description, BSTR mimeType,
                                               BSTR* reply) = 0;
  virtual HRESULT STDMETHODCALLTYPE UpdateFile(BSTR signature, BSTR user, BSTR password, LONG fileId,
                                               BSTR uploadName, BSTR* reply) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetUserNumber(BSTR signature, BSTR user, BSTR password, BSTR userName,
                                                  BSTR* reply) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetObject(BSTR signature, BSTR user, BSTR password, LONG objectId,
                                              BSTR* reply) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetProperties(BSTR signature, BSTR user, BSTR password, LONG objectId,
                                                  BSTR properties, BSTR* reply) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetObjectName(BSTR signature, BSTR user, BSTR password, LONG objectId,
                                                  BSTR* reply) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetParentFolder(BSTR signature, BSTR user, BSTR password, LONG objectId,
                                                    BSTR* reply) = 0;
  virtual HRESULT STDMETHODCALLTYPE HandshakePublishing(BSTR* reply) = 0;
  virtual HRESULT STDMETHODCALLTYPE HandshakeStreaming(BSTR* reply) = 0;
};
KS_DECLARE_IID(IKseClient, "{97F5ECB8-3879-4C61-9FA8-F332643688EE}");

namespace ks::soap {

// A new client object over `transport` (one reference, the caller's).
KS_PLATFORM_API IKseClient* CreateKseClient(std::shared_ptr<Transport> transport);
// Registers CLSID_KseClient's class object in this process (once; later
// calls do nothing), making clients over libcurl.
KS_PLATFORM_API HRESULT MakeKseClientCreatable();

}  // namespace ks::soap
