#include "platform/soap/kse_client.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "platform/com/activation.h"
#include "platform/com/com_guard.h"
#include "platform/com/errorinfo.h"
#include "platform/com/refcounted.h"
#include "platform/soap/soap_envelope.h"
#include "platform/soap/soap_transport.h"

namespace ks::soap {

namespace {

constexpr const OLECHAR* kKseSource = u"KseClient";

std::string Text(BSTR text) { return text ? ks::ToUtf8(ks::wstring_view(text, SysStringLen(text))) : std::string(); }

class KseClient final : public RefCounted<IKseClient> {
 public:
  explicit KseClient(std::shared_ptr<Transport> transport) : transport_(std::move(transport)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid != IidOf<IUnknown>() && iid != IidOf<IKseClient>()) return E_NOINTERFACE;
    *out = static_cast<IKseClient*>(this);
    AddRef();
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE SetServiceAddress(BSTR address) override {
    return Guarded([&] {
      const std::string text = Text(address);
      const std::string lower = Lower(text.substr(0, 8));
      if (lower.rfind("http://", 0) != 0 && lower.rfind("https://", 0) != 0)
        return ReportError(E_INVALIDARG, kKseSource, u"The service address is not an http or https address.");
      address_ = text;
      return S_OK;
    });
  }

  HRESULT STDMETHODCALLTYPE SetTimeout(LONG milliseconds) override {
    if (milliseconds <= 0) return ReportError(E_INVALIDARG, kKseSource, u"The time-out must be above 0 ms.");
    timeoutMs_ = static_cast<unsigned>(milliseconds);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE HandshakeAdministration(BSTR* reply) override {
    return Call("HandshakeAdministration", {}, reply);
  }
  HRESULT STDMETHODCALLTYPE HandshakeBase(BSTR* reply) override { return Call("HandshakeBase", {}, reply); }
  HRESULT STDMETHODCALLTYPE GetServerProperties(BSTR signature, BSTR user, BSTR password, BSTR* reply) override {
    return Call("GetServerProperties", Signed(signature, user, password, {}), reply);
  }
  HRESULT STDMETHODCALLTYPE CheckNewFile(BSTR signature, BSTR user, BSTR password, LONG folderId, BSTR name,
                                         BSTR* reply) override {
    return Call("CheckNewFile",
                Signed(signature, user, password, {{"folderId", std::to_string(folderId)}, {"name", Text(name)}}),
                reply);
  }
  HRESULT STDMETHODCALLTYPE CreateFile(BSTR signature, BSTR user, BSTR password, BSTR uploadName, BSTR name,
                                       LONG folderId, BSTR description, BSTR mimeType, BSTR* reply) override {
    return Call("CreateFile",
                Signed(signature, user, password,
                       {{"uploadName", Text(uploadName)},
                        {"name", Text(name)},
                        {"folderId", std::to_string(folderId)},
                        {"description", Text(description)},
                        {"mimeType", Text(mimeType)}}),
                reply);
  }
  HRESULT STDMETHODCALLTYPE UpdateFile(BSTR signature, BSTR user, BSTR password, LONG fileId, BSTR uploadName,
                                       BSTR* reply) override {
    return Call("UpdateFile",
                Signed(signature, user, password,
                       {{"fileId", std::to_string(fileId)}, {"uploadName", Text(uploadName)}}),
                reply);
  }
  HRESULT STDMETHODCALLTYPE GetUserNumber(BSTR signature, BSTR user, BSTR password, BSTR userName,
                                          BSTR* reply) override {
    return Call("GetUserNumber", Signed(signature, user, password, {{"userName", Text(userName)}}), reply);
  }
  HRESULT STDMETHODCALLTYPE GetObject(BSTR signature, BSTR user, BSTR password, LONG objectId,
                                      BSTR* reply) override {
    return Call("GetObject", Signed(signature, user, password, {{"objectId", std::to_string(objectId)}}), reply);
  }
  HRESULT STDMETHODCALLTYPE SetProperties(BSTR signature, BSTR user, BSTR password, LONG objectId, BSTR properties,
                                          BSTR* reply) override {
    return Call("SetProperties",
                Signed(signature, user, password,
                       {{"objectId", std::to_string(objectId)}, {"properties", Text(properties)}}),
                reply);
  }
  HRESULT STDMETHODCALLTYPE GetObjectName(BSTR signature, BSTR user, BSTR password, LONG objectId,
                                          BSTR* reply) override {
    return Call("GetObjectName", Signed(signature, user, password, {{"objectId", std::to_string(objectId)}}),
                reply);
  }
  HRESULT STDMETHODCALLTYPE GetParentFolder(BSTR signature, BSTR user, BSTR password, LONG objectId,
                                            BSTR* reply) override {
    return Call("GetParentFolder", Signed(signature, user, password, {{"objectId", std::to_string(objectId)}}),
                reply);
  }
  HRESULT STDMETHODCALLTYPE HandshakePublishing(BSTR* reply) override {
    return Call("HandshakePublishing", {}, reply);
  }
  HRESULT STDMETHODCALLTYPE HandshakeStreaming(BSTR* reply) override { return Call("HandshakeStreaming", {}, reply); }

 private:
  static std::string Lower(std::string text) {
    for (char& c : text)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
  }

  static std::vector<Argument> Signed(BSTR signature, BSTR user, BSTR password, std::vector<Argument> more) {
    std::vector<Argument> all{{"signature", Text(signature)}, {"user", Text(user)}, {"password", Text(password)}};
    for (Argument& a : more) all.push_back(std::move(a));
    return all;
  }

  static HRESULT Fail(HRESULT hr, const std::string& why) {
    return ReportError(hr, kKseSource, ks::ToUtf16(why).c_str());
  }

  HRESULT Call(const char* operation, std::vector<Argument> arguments, BSTR* reply) {
    if (!reply) return E_POINTER;
    *reply = nullptr;
    return Guarded([&] {
      if (address_.empty()) return Fail(E_UNEXPECTED, std::string(operation) + ": no service address was set");
      std::string envelope, reason;
      if (!WriteRequest(kKseNamespace, operation, arguments, envelope, reason))
        return Fail(E_INVALIDARG, std::string(operation) + ": " + reason);
      Response response;
      const HRESULT sent = transport_->Post(address_, std::string(kKseNamespace) + "/" + operation, envelope,
                                            timeoutMs_, response, reason);
      if (FAILED(sent)) {
        if (sent == INET_E_CONNECTION_TIMEOUT)
          reason = std::string(operation) + ": the service did not answer within " + std::to_string(timeoutMs_) +
                   " ms (" + reason + ")";
        return Fail(sent, reason);
      }
      Reply answer;
      const bool read = ReadReply(response.body, kKseNamespace, operation, answer, reason);
      if (read && answer.fault)
        return Fail(KSE_E_FAULT, std::string(operation) + ": the service answered with a fault: " +
                                     (answer.faultText.empty() ? answer.faultCode : answer.faultText));
      if (response.status != 200)
        return Fail(KSE_E_HTTP_STATUS,
                    std::string(operation) + ": the service answered HTTP status " + std::to_string(response.status));
      if (!read) return Fail(KSE_E_BAD_REPLY, std::string(operation) + ": " + reason);
      *reply = NewBstr(ks::ToUtf16(answer.result));
      return S_OK;
    });
  }

  std::shared_ptr<Transport> transport_;
  std::string address_;
  unsigned timeoutMs_ = 90000;
};

class KseClientClass final : public RefCounted<IClassFactory> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid != IidOf<IUnknown>() && iid != IidOf<IClassFactory>()) return E_NOINTERFACE;
    *out = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    return Guarded([&] {
      IKseClient* client = CreateKseClient(MakeCurlTransport());
      const HRESULT hr = client->QueryInterface(iid, out);
      client->Release();
      return hr;
    });
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

}  // namespace

IKseClient* CreateKseClient(std::shared_ptr<Transport> transport) { return new KseClient(std::move(transport)); }

HRESULT MakeKseClientCreatable() {
  static std::mutex mutex;
  static bool registered = false;
  std::lock_guard lock(mutex);
  if (registered) return S_OK;
  KseClientClass* factory = new KseClientClass;
  DWORD cookie = 0;
  const HRESULT hr = CoRegisterClassObject(CLSID_KseClient, factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie);
  factory->Release();
  registered = SUCCEEDED(hr);
  return hr;
}

}  // namespace ks::soap
