// The enterprise-server client against the loopback Kse server: logon and
// properties, signatures learnt and renewed, the typed calls and their
// failure values, replies read (a table of shapes), the server's error
// texts, service addresses and MIME sniffing.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "framework/src/enterprise/shared_client.h"
#include "framework/src/ks3_base_texts.h"
#include "framework/tests/enterprise_fixture.h"
#include "platform/soap/vel_signature.h"
#include "utility/vel_error.h"

namespace {

using ks::testing::KseDiffgram;
using ks::testing::KseError;
using ks::testing::KseValue;
using ks::testing::SoapAnswer;

// A server error code as a reply writes it: 0xC0060000 plus the number, signed.
long ServerCode(int number) { return static_cast<long>(static_cast<std::int32_t>(0xC0060000u + number)); }

std::string Signature(long level) {
  VelApplicationId id;
  std::string reason;
  EXPECT_TRUE(VelApplicationID(KS3_EnterpriseClient::kApplicationPrefix,
                               KS3_EnterpriseClient::kFrameworkApplicationNumber, id, reason));
  return VelSignature(id, level);
}

using KseClient = EnterpriseTest;

TEST_F(KseClient, LogsOnDownloadsThePropertiesAndMovesToTheBaseService) {
  KS3_EnterpriseClient client = Client();
  ASSERT_NO_THROW(client.GetLogon().RefreshServerProperties(client)) << ks::ToUtf8(client.GetLastError());
  const KS3_EnterpriseServerProperties* properties = client.GetLogon().GetServerProperties();
  ASSERT_NE(properties, nullptr);
  EXPECT_EQ(properties->GetCompanyName(), u"Loopback Documents");
  EXPECT_EQ(properties->GetServerVersion(), u"10.0");
  EXPECT_EQ(client.GetLogon().GetServer(), properties->GetBaseService());
  // The handshake came first, then the signed call with the level's signature and the logon.
  const auto calls = kse.Soap().Received();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].operation, "HandshakeBase");
  EXPECT_EQ(calls[1].operation, "GetServerProperties");
  EXPECT_EQ(calls[1].Argument("signature"), Signature(2));
  EXPECT_EQ(calls[1].Argument("user"), "ann");
  // The signature is kept for the lower-cased base address, for the next client too.
  const ks::wstring base = client.BuildServiceUrl(KS3_EnterpriseClient::kBaseService);
  ks::wstring lower = base;
  for (WCHAR& c : lower) c = static_cast<WCHAR>(std::tolower(c));
  EXPECT_EQ(ks::ToUtf8(KS3_SharedClient::Instance().signatures[lower]), Signature(2));
  KS3_EnterpriseClient next = Client();
  EXPECT_EQ(next.GetUserNumber(u"ann"), 7);
  EXPECT_EQ(kse.Soap().Calls("HandshakeBase"), 1);
}

TEST_F(KseClient, SignsAgainWhenTheServerAsksAndGivesUpAfterThreeAttempts) {
  const long folder = 5, id = kse.AddObject("a.3D", folder);
  KS3_EnterpriseClient client = Client();
  ASSERT_EQ(client.GetParentFolder(id), folder);
  // The server moves to another level: the refused call signs with it and goes through.
  kse.SetLevel(9);
  EXPECT_EQ(client.GetParentFolder(id), folder) << ks::ToUtf8(client.GetLastError());
  const auto calls = kse.Soap().Received();
  EXPECT_EQ(calls.back().Argument("signature"), Signature(9));
  // A server that asks for a new signature every time: three attempts, then the failure value.
  kse.Soap().Script("GetParentFolder", SoapAnswer::Result(KseError(2001, "<Status>2</Status>")), 3);
  const int before = kse.Soap().Calls("GetParentFolder");
  EXPECT_EQ(client.GetParentFolder(id), -1);
  EXPECT_EQ(kse.Soap().Calls("GetParentFolder") - before, 3);
}

TEST_F(KseClient, TypedCallsAnswerTheirValuesAndTheirFailureValues) {
  const long id = kse.AddObject("Bracket assembly.3D", 5);
  KS3_EnterpriseClient client = Client();
  EXPECT_EQ(client.GetUserNumber(u"ann"), 7);
  EXPECT_EQ(client.GetUserNumber(u"nobody"), -1);
  EXPECT_EQ(Text(client.GetLastError()), u"Orvane Server Error: Not a valid user ID.");
  WCHAR name[8];
  EXPECT_EQ(client.GetObjectName(id, name, 8), id);
  EXPECT_EQ(Text(name), u"Bracket") << "cut to the buffer";
  EXPECT_EQ(client.GetObjectName(999, name, 8), -1);
  EXPECT_EQ(Text(name), u"");
  EXPECT_FALSE(client.GetObject(999));
  EXPECT_TRUE(client.GetObject(id).Find("OID"));
  EXPECT_TRUE(client.SetProperties(id, u"Lock:true;"));
  EXPECT_EQ(kse.Get(id).lockedBy, "ann");
  EXPECT_FALSE(client.SetProperties(999, u"Lock:true;"));

  // Bool "TRUE" is true; InSync only in lower case.
  kse.Soap().Script("CheckNewFile", SoapAnswer::Result(KseValue("Bool", "TRUE")));
  EXPECT_TRUE(client.CheckNewFile(5, u"b.3D"));
  kse.Soap().Script("UpdateFile", SoapAnswer::Result(KseValue("Objects", "<OID>12</OID><InSync>TRUE</InSync>")));
  bool inSync = true;
  EXPECT_EQ(client.UpdateFile(12, u"b_7.3D", &inSync), 12);
  EXPECT_FALSE(inSync);
  kse.Soap().Script("CreateFile", SoapAnswer::Result(KseValue("Objects", "<Name>b.3D</Name>")));
  EXPECT_EQ(client.CreateFile(5, u"b_7.3D", u"b.3D", u"", nullptr, &inSync), -1);
  EXPECT_EQ(Text(client.GetLastError()), u"KS_CreateFile()");
  EXPECT_EQ(kse.Soap().Received().back().Argument("mimeType"), "application/Orbis3D-3D");
}

TEST_F(KseClient, AWrongPasswordFailsEveryCallWithoutShowingIt) {
  logon.SetUser(u"ann", u"wrong-pass");
  KS3_EnterpriseClient client = Client();
  EXPECT_EQ(client.GetUserNumber(u"ann"), -1);
  const std::u16string text = Text(client.GetLastError());
  EXPECT_EQ(text, u"Orvane Server Error: You don't have an account on this server or the password is wrong.");
  EXPECT_THROW(client.GetLogon().RefreshServerProperties(client), VelError);
  EXPECT_EQ(Text(client.GetLastError()).find(u"wrong-pass"), std::u16string::npos);
  EXPECT_EQ(logon.GetDisplayName().find(u"wrong-pass"), std::u16string::npos);
}

TEST_F(KseClient, AServerThatNeverAnswersEndsEachCallAtItsTimeOut) {
  kse.Soap().Script("HandshakeBase", SoapAnswer::Result("").After(120000));
  KS3_EnterpriseClient client = Client();
  client.SetTimeout(300);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(client.GetServiceSignature(KS3_EnterpriseClient::kBaseService), u"0");
  EXPECT_NE(Text(client.GetLastError()).find(u"300 ms"), std::u16string::npos) << ks::ToUtf8(client.GetLastError());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

TEST_F(KseClient, ReadsEveryShapeOfReply) {
  const std::string locked = std::to_string(ServerCode(2014));
  struct Case {
    const char* what;
    std::string reply;
    const char* type;
    long code;
    std::u16string error;
    std::string value;
  } cases[] = {
      {"no root", "<unclosed", "Long", -1, u"Message Format Error: <diffgr:diffgram>", ""},
      {"no KSE_Result", "<diffgram/>", "Long", -1, u"Message Format Error: <diffgr:diffgram/KSE_Result>", ""},
      {"a value below t_Result", KseValue("Long", "5"), "Long", 0, u"", "5"},
      {"a value directly below the result", KseDiffgram("<Long>6</Long>"), "Long", 0, u"", "6"},
      {"another value", KseValue("String", "a"), "Long", -1, u"", ""},
      {"the result itself", KseValue("Long", "5"), "//KSE_Result", 0, u"", "5"},
      {"EID 2001 with its Status", KseError(2001, "<Status>2</Status>"), "Long", 2001, u"", "2"},
      {"EID 3001 without Status", KseError(3001), "Long", 3001, u"Message Format Error: <status>", ""},
      {"a known ErrorCode", KseError(7, "<ErrorCode>" + locked + "</ErrorCode><Description>x</Description>"), "Long", 7,
       u"Orvane Server Error: The file is locked. The application can't change a locked file.", ""},
      {"an unknown ErrorCode with a Description", KseError(7, "<ErrorCode>12</ErrorCode><Description>disk full</Description>"),
       "Long", 7, u"Orvane Server Error: disk full", ""},
      {"an unknown ErrorCode alone", KseError(7, "<ErrorCode>12</ErrorCode>"), "Long", 7,
       u"Message Format Error: <Description>", ""},
      {"no EID", KseDiffgram("<t_Error><Description>x</Description></t_Error>"), "Long", -1,
       u"Message Format Error: <EID>", ""},
  };
  for (const Case& c : cases) {
    KS3_EnterpriseClient client = Client();  // a last error of its own
    KS3_DataSetNode value;
    EXPECT_EQ(client.ReadResult(KS3_EnterpriseClient::ParseDataSet(c.reply), c.type, value), c.code) << c.what;
    EXPECT_EQ(Text(client.GetLastError()), c.error) << c.what;
    if (!c.value.empty()) EXPECT_EQ(value.Text(), c.value) << c.what;
    if (c.code >= 0) EXPECT_EQ(static_cast<bool>(value), c.code != 3001) << c.what;
  }
}

TEST_F(KseClient, BuildsEachServiceAddressByTheFirstFlagInItsOrder) {
  KS3_EnterpriseClient client = Client();
  EXPECT_EQ(client.BuildServiceUrl(1), server + u"/kse10b/service.asmx?WSDL");
  EXPECT_EQ(client.BuildServiceUrl(1 | 8), server + u"/kse10b/service.asmx?WSDL");
  for (const DWORD flags : {2u, 4u, 8u}) EXPECT_EQ(client.BuildServiceUrl(flags), u"") << "no properties yet";
  client.GetLogon().RefreshServerProperties(client);
  const ks::wstring admin = client.GetLogon().GetServerProperties()->GetAdministrationService();
  EXPECT_EQ(client.BuildServiceUrl(8 | 4), admin + u"/kse10a/service.asmx?WSDL");
  EXPECT_EQ(client.BuildServiceUrl(4 | 2), admin + u"/kse10s/service.asmx?WSDL");
  EXPECT_EQ(client.BuildServiceUrl(2), admin + u"/kse10p/service.asmx?WSDL");
  EXPECT_EQ(client.BuildServiceUrl(0), u"");
  EXPECT_TRUE(client.Connect(8 | 4 | 2));
  EXPECT_EQ(kse.Soap().Calls("HandshakeStreaming"), 1);

  KS3_EnterpriseLogonInfo far;
  far.SetServer((u"https://" + std::u16string(240, u'h')).c_str());
  KS3_EnterpriseClient longer(far, KS3_EnterpriseClient::kFrameworkApplicationNumber);
  EXPECT_EQ(longer.BuildServiceUrl(1), u"") << "an address over 259 characters is refused, not cut";
}

TEST(EnterpriseLogonInfo, SecureFromItsSchemeAndCopiedWhole) {
  KS3_EnterpriseLogonInfo logon;
  for (const auto& [address, secure] : {std::pair<const char16_t*, bool>{u"HTTPS://docs.example.com", true},
                                        {u"https://d", true},
                                        {u"http://docs.example.com", false},
                                        {u"https:/docs", false},
                                        {u"https:", false}}) {
    logon.SetServer(address);
    EXPECT_EQ(logon.IsSecure(), secure) << ks::ToUtf8(address);
  }
  logon.SetServer(u"https://docs.example.com");
  logon.SetUser(u"ann", u"s3cret");
  EXPECT_EQ(logon.GetDisplayName(), u"https://docs.example.com (ann)");
  const KS3_EnterpriseLogonInfo copy = logon;
  EXPECT_EQ(copy.GetPassword(), u"s3cret");
  EXPECT_EQ(copy.GetServerProperties(), nullptr);
}

TEST(ServerProperties, TakesEachNamedFieldAndKeepsTheRestInTheMap) {
  const auto property = [](const char* name, const char* value) {
    return std::string("<t_ServerProperties><Name>") + name + "</Name><Value>" + value + "</Value></t_ServerProperties>";
  };
  const std::string list = property("Base Service", "https://b") + property("Streaming Service", "https://s") +
                           property("KSE Version", "9") + property("Orvane Server Version", "10") +
                           property("Max Upload", "1 GB") + property("Message of the Day", "Hello");
  const KS3_EnterpriseServerProperties properties(KS3_ParseDataSet(KseDiffgram(list)).Find("KSE_Result"), nullptr);
  EXPECT_EQ(properties.GetBaseService(), u"https://b");
  EXPECT_EQ(properties.GetStreamingService(), u"https://s");
  EXPECT_EQ(properties.GetServerVersion(), u"10") << "the later name wins";
  EXPECT_EQ(properties.GetMessageOfTheDay(), u"Hello");
  const std::map<ks::wstring, ks::wstring> others = {{u"Max Upload", u"1 GB"}};
  EXPECT_EQ(properties.GetOthers(), others);
  const KS3_EnterpriseServerProperties copy = properties;
  EXPECT_EQ(copy.GetOthers(), others);
}

TEST(ServerProperties, EachMissingPartRaisesItsText) {
  const std::string locked = std::to_string(ServerCode(2014));
  struct Case {
    const char* what;
    KS3_DataSetNode node;
    std::u16string message;
  } cases[] = {
      {"no element", {}, u"Kestrane cannot download server properties.\r\nWeb service unavailable."},
      {"no KSE_Result", KS3_ParseDataSet("<other/>"),
       u"Kestrane was not able to download Orvane Server properties.\r\n(<KSE_Result> is missing)."},
      {"a known error", KS3_ParseDataSet(KseError(5, "<ErrorCode>" + locked + "</ErrorCode>")),
       u"The file is locked. The application can't change a locked file."},
      {"an error with its description", KS3_ParseDataSet(KseError(5, "<Description>down</Description>")),
       u"Orvane Server Error: down"},
      {"an error without either", KS3_ParseDataSet(KseError(5)),
       u"Kestrane cannot download server properties.\r\nWeb service unavailable."},
      {"no properties at all", KS3_ParseDataSet(KseDiffgram("")),
       u"Kestrane was not able to download Orvane Server properties.\r\n(<t_ServerProperties> is missing."},
      {"an empty list", KS3_ParseDataSet(KseDiffgram("<t_ServerProperties/>")),
       u"Kestrane was not able to download Orvane Server properties.\r\nNo properties available."},
  };
  for (const Case& c : cases) {
    try {
      KS3_EnterpriseServerProperties properties(c.node, u"why");
      ADD_FAILURE() << c.what << ": no error";
    } catch (const VelError& e) {
      EXPECT_EQ(std::u16string(e.GetMessage()), c.message) << c.what;
      EXPECT_EQ(std::u16string(e.GetDetails()), u"why") << c.what;
    }
  }
}

TEST(ServerErrorText, TheTableByNumberCutToTheBuffer) {
  const VelResModule none;
  struct Case {
    int number;
    const char16_t* text;
  } cases[] = {
      {501, u"Internal error while starting the system."},
      {1001, u"The service is not available. Plese try later."},
      {1002, u"The service is not available. Plese try later."},
      {2014, u"The file is locked. The application can't change a locked file."},
      {2063, u"Cannot move the an object that you dont own to a  shared folder."},
      {2065, u"Cannot delete a shared folder that has files or subfolders in it."},
      {3001, u"The application is not authorized to access this server."},
      {32766, u"Internal error."},
  };
  WCHAR text[512];
  for (const Case& c : cases) {
    ASSERT_TRUE(KS3_EnterpriseClient::GetServerErrorText(none, ServerCode(c.number), text, 512)) << c.number;
    EXPECT_EQ(std::u16string(text), c.text) << c.number;
  }
  EXPECT_EQ(ServerCode(2014), -1073346594);
  for (const int unknown : {0, 502, 2028, 2051, 32767})
    EXPECT_FALSE(KS3_EnterpriseClient::GetServerErrorText(none, ServerCode(unknown), text, 512)) << unknown;
  EXPECT_FALSE(KS3_EnterpriseClient::GetServerErrorText(none, 2014, text, 512)) << "a number is no code";
  ASSERT_TRUE(KS3_EnterpriseClient::GetServerErrorText(none, ServerCode(32766), text, 6));
  EXPECT_EQ(std::u16string(text), u"Inter");
  // The framework's language file carries them too.
  const VelResModule texts{KS3_BaseResources::kFileName};
  ASSERT_TRUE(KS3_EnterpriseClient::GetServerErrorText(texts, ServerCode(2014), text, 512));
  EXPECT_EQ(std::u16string(text), u"The file is locked. The application can't change a locked file.");
}

TEST_F(KseClient, SniffsTheMimeTypeOfEachKind) {
  struct Case {
    const char* name;
    std::string bytes;
    const char16_t* type;
  } cases[] = {
      {"a.png", std::string("\x89PNG\r\n\x1A\n....", 12), u"image/png"},
      {"a.jpg", "\xFF\xD8\xFF\xE0....", u"image/jpeg"},
      {"a.gif", "GIF89a....", u"image/gif"},
      {"a.bmp", "BM" + std::string(60, '\x01'), u"image/bmp"},
      {"a.tif", std::string("II*\0....", 8), u"image/tiff"},
      {"a.pdf", "%PDF-1.4\n", u"application/pdf"},
      {"a.zip", "PK\x03\x04....", u"application/x-zip-compressed"},
      {"a.xml", "\xEF\xBB\xBF  <?xml version=\"1.0\"?><a/>", u"text/xml"},
      {"a.txt", "plain words, caf\xC3\xA9\n", u"text/plain"},
      {"a.bin", std::string("\x01\x02\x03\x00", 4), u"application/octet-stream"},
      {"empty", "", u"application/octet-stream"},
      {"named.3D", "whatever", u"application/Orbis3D-3D"},
      {"lower.3d", "whatever", u"application/Orbis3D-3D"},
  };
  for (const Case& c : cases) {
    const std::string path = Write(c.name, c.bytes);
    ks::wstring type, why;
    ASSERT_TRUE(KS3_EnterpriseClient::GetMimeType(ks::ToUtf16(path).c_str(), type, why)) << c.name;
    EXPECT_EQ(type, c.type) << c.name;
  }
  ks::wstring type, why;
  EXPECT_FALSE(KS3_EnterpriseClient::GetMimeType(ks::ToUtf16(scratch.File("missing.png")).c_str(), type, why));
  EXPECT_NE(why.find(u"missing.png"), ks::wstring::npos);
}

}  // namespace
