// The Kse client object: its wire form as a SOAP server receives it, its
// answers, and each way a call fails, over libcurl against the loopback
// SOAP server and over a transport of the test's own.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/com/activation.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/com/errorinfo.h"
#include "platform/soap/kse_client.h"
#include "platform/soap/soap_transport.h"
#include "testing/fresh_registry.h"
#include "testing/loopback_soap_server.h"

namespace {

using ks::testing::SoapAnswer;
using ks::testing::SoapCall;

const char* const kService = "/kse10b/service.asmx";

ks::ComPtr<IKseClient> CurlClient() {
  ks::ComPtr<IKseClient> client;
  client.Attach(ks::soap::CreateKseClient(ks::soap::MakeCurlTransport()));
  return client;
}

std::string ErrorText() {
  ks::ComPtr<IErrorInfo> info;
  if (GetErrorInfo(0, info.Put()) != S_OK || !info) return {};
  ks::Bstr text;
  info->GetDescription(text.Out());
  return text.Utf8();
}

TEST(KseClient, SendsTheOperationWithItsArgumentsInOrderAndAnswersTheResultText) {
  ks::testing::LoopbackSoapServer soap;
  soap.Route(kService, "CreateFile", [](const SoapCall&) { return SoapAnswer::Result("<d>&amp;</d>"); });
  ks::ComPtr<IKseClient> client = CurlClient();
  ASSERT_EQ(client->SetServiceAddress(ks::Bstr(ks::ToUtf16(soap.Url(std::string(kService) + "?WSDL")))), S_OK);
  ks::Bstr reply;
  ASSERT_EQ(client->CreateFile(ks::Bstr(u"SIG"), ks::Bstr(u"ann"), ks::Bstr(u"p<&>w"), ks::Bstr(u"a_7.3D"),
                               ks::Bstr(u"a b.3D"), 5, ks::Bstr(u""), ks::Bstr(u"application/Orbis3D-3D"), reply.Out()),
            S_OK)
      << ErrorText();
  EXPECT_EQ(reply.Utf8(), "<d>&amp;</d>");
  const std::vector<SoapCall> calls = soap.Received();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].path, kService);
  EXPECT_EQ(calls[0].action, "urn:kestrane:kse/CreateFile");
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"signature", "SIG"}, {"user", "ann"},     {"password", "p<&>w"},      {"uploadName", "a_7.3D"},
      {"name", "a b.3D"},   {"folderId", "5"},   {"description", ""},       {"mimeType", "application/Orbis3D-3D"}};
  EXPECT_EQ(calls[0].arguments, expected);
}

TEST(KseClient, FailuresAnswerTheirCodeAndSayWhyWithoutThePassword) {
  ks::testing::LoopbackSoapServer soap;
  soap.Http().Add("/moved/service.asmx", ks::testing::HttpRoute::Status(302, "ftp://127.0.0.1/service.asmx"));
  struct Case {
    const char* what;
    SoapAnswer answer;
    std::string path;
    HRESULT code;
    std::string says;
  } cases[] = {
      {"a fault", SoapAnswer::Fault("object 42 is gone"), kService, KSE_E_FAULT, "object 42 is gone"},
      {"another status", SoapAnswer::Status(503, "busy"), kService, KSE_E_HTTP_STATUS, "503"},
      {"no envelope", SoapAnswer::Status(200, "<html/>"), kService, KSE_E_BAD_REPLY, "envelope"},
      {"a redirect to another scheme", SoapAnswer::Result(""), "/moved/service.asmx", INET_E_UNKNOWN_PROTOCOL, ""},
  };
  for (const Case& c : cases) {
    soap.Script("GetObject", c.answer);
    ks::ComPtr<IKseClient> client = CurlClient();
    client->SetServiceAddress(ks::Bstr(ks::ToUtf16(soap.Url(c.path))));
    ks::Bstr reply;
    EXPECT_EQ(client->GetObject(ks::Bstr(u"0"), ks::Bstr(u"ann"), ks::Bstr(u"hunter2"), 42, reply.Out()), c.code)
        << c.what;
    const std::string text = ErrorText();
    EXPECT_NE(text.find(c.says), std::string::npos) << c.what << ": " << text;
    EXPECT_EQ(text.find("hunter2"), std::string::npos) << c.what << ": " << text;
    EXPECT_EQ(reply.Get(), nullptr);
  }
}

TEST(KseClient, ACallEndsAtItsTimeOut) {
  ks::testing::LoopbackSoapServer soap;
  soap.Script("HandshakeBase", SoapAnswer::Result("late").After(60000));
  ks::ComPtr<IKseClient> client = CurlClient();
  client->SetServiceAddress(ks::Bstr(ks::ToUtf16(soap.Url(kService))));
  ASSERT_EQ(client->SetTimeout(300), S_OK);
  ks::Bstr reply;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(client->HandshakeBase(reply.Out()), INET_E_CONNECTION_TIMEOUT);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  EXPECT_NE(ErrorText().find("300 ms"), std::string::npos) << ErrorText();
}

// Records what the client hands its transport.
class RecordingTransport final : public ks::soap::Transport {
 public:
  HRESULT Post(const std::string& address, const std::string& action, const std::string& envelope, unsigned timeoutMs,
               ks::soap::Response&, std::string& reason) override {
    posts.push_back({address, action, envelope, timeoutMs});
    reason = "no network here";
    return INET_E_CANNOT_CONNECT;
  }
  struct Post_ {
    std::string address, action, envelope;
    unsigned timeoutMs;
  };
  std::vector<Post_> posts;
};

TEST(KseClient, RefusesCallsWithoutAnAddressOrWithTextsXmlCannotCarry) {
  auto transport = std::make_shared<RecordingTransport>();
  ks::ComPtr<IKseClient> client;
  client.Attach(ks::soap::CreateKseClient(transport));
  ks::Bstr reply;
  EXPECT_EQ(client->HandshakeBase(reply.Out()), E_UNEXPECTED);
  EXPECT_EQ(client->SetServiceAddress(ks::Bstr(u"file:///etc/passwd")), E_INVALIDARG);
  EXPECT_EQ(client->SetTimeout(0), E_INVALIDARG);
  ASSERT_EQ(client->SetServiceAddress(ks::Bstr(u"HTTPS://docs.example.com/kse10b/service.asmx")), S_OK);
  EXPECT_EQ(client->GetObjectName(ks::Bstr(u"0"), ks::Bstr(u"a\x01"), ks::Bstr(u"p"), 1, reply.Out()), E_INVALIDARG);
  EXPECT_TRUE(transport->posts.empty());
  EXPECT_EQ(client->HandshakeStreaming(reply.Out()), INET_E_CANNOT_CONNECT);
  ASSERT_EQ(transport->posts.size(), 1u);
  EXPECT_EQ(transport->posts[0].timeoutMs, 90000u) << "the default time-out";
  EXPECT_EQ(transport->posts[0].action, "urn:kestrane:kse/HandshakeStreaming");
}

class KseClientClass : public ks::testing::FreshRegistryWithCom {};

TEST_F(KseClientClass, IsCreatableInTheProcessByItsClassId) {
  ASSERT_EQ(ks::soap::MakeKseClientCreatable(), S_OK);
  ASSERT_EQ(ks::soap::MakeKseClientCreatable(), S_OK) << "a second call does nothing";
  ks::ComPtr<IKseClient> client;
  ASSERT_EQ(CoCreateInstance(CLSID_KseClient, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKseClient>(),
                             client.PutVoid()),
            S_OK);
  EXPECT_EQ(client->SetTimeout(1000), S_OK);
}

}  // namespace
