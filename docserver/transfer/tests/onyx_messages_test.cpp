// The requests as the service receives them: element order per operation
// and form, null and empty values, escaping, base64 lines, the framing over
// libcurl to a loopback server, and the namespace setting.
#include <gtest/gtest.h>
#include <libxml/tree.h>

#include <memory>
#include <vector>

#include "docserver/transfer/onyx_file_client.h"
#include "docserver/transfer/tests/recording_transport.h"
#include "platform/xml/native.h"
#include "testing/fresh_registry.h"
#include "testing/loopback_http_server.h"

namespace {

constexpr char kNs[] = "http://tempuri.org/";

// One posted envelope taken apart. The three vectors run in step: entry i of each describes the
// same child element of the operation.
struct ParsedRequest {
  std::string operation, operationNs;
  std::vector<std::string> children;  // names, in order
  std::vector<std::string> texts;
  std::vector<bool> nil;
  bool anyPrefixed = false;
};

// Goes from the root to its first element child and to that one's first, so the body must come
// before any other element in the envelope. An envelope that does not parse records a test failure
// and gives an empty record, and the caller's own expectations still run.
ParsedRequest Parse(const std::string& envelope) {
  ParsedRequest p;
  int line = 0;
  std::string message;
  std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> doc(
      ks::xml::ParseSafely(envelope.data(), envelope.size(), false, line, message), xmlFreeDoc);
  EXPECT_TRUE(doc) << message << "\n" << envelope;
  if (!doc) return p;
  xmlNode* body = xmlFirstElementChild(xmlDocGetRootElement(doc.get()));
  xmlNode* op = xmlFirstElementChild(body);
  p.operation = reinterpret_cast<const char*>(op->name);
  p.operationNs = op->ns ? reinterpret_cast<const char*>(op->ns->href) : "";
  p.anyPrefixed = op->ns && op->ns->prefix;
  for (xmlNode* c = xmlFirstElementChild(op); c; c = xmlNextElementSibling(c)) {
    p.children.push_back(reinterpret_cast<const char*>(c->name));
    p.texts.push_back(ks::xml::ReadNodeText(c));
    std::string nil;
    // Only the literal value "1" counts as nil; an element marked with "true" would read as not
    // nil.
    p.nil.push_back(ks::xml::ReadAttributeText(c, "xsi:nil", nil) && nil == "1");
    // Despite its name the flag also goes up for a child with no namespace or one other than kNs.
    // A request in "urn:onyx:" would therefore set it, and the namespace test below compares
    // operationNs alone.
    p.anyPrefixed = p.anyPrefixed || (c->ns && c->ns->prefix) || !c->ns ||
                    std::string_view(reinterpret_cast<const char*>(c->ns->href)) != kNs;
  }
  return p;
}

class OnyxMessagesTest : public ::testing::Test {
 protected:
  // Declared before the client, whose initializer uses it: members are initialized in order of
  // declaration. The test keeps its own pointer so that it can read what the client posted.
  std::shared_ptr<onyx::testing::RecordingTransport> transport = std::make_shared<onyx::testing::RecordingTransport>();
  onyx::OnyxFileClient client{"http://sps/_vti_bin/onyx_file.asmx", transport, kNs};
  const std::vector<std::uint8_t> chunk{1, 2, 3};

  // Needs at least one posted request, since back() on an empty vector is undefined.
  ParsedRequest Last() { return Parse(transport->posted.back().envelope); }
};

TEST_F(OnyxMessagesTest, EveryOperationAndFormSendsItsElementsInOrder) {
  using Names = std::vector<std::string>;
  struct Case {
    const char* operation;
    std::function<void()> send;
    Names elements;
  };
  const onyx::Text s = "x";
  // The calls pass fewer values than the elements listed: fileCRC, size and most nUserID values
  // are filled in by the client. Where an operation has two forms, the shorter one must leave its
  // element out altogether, bUplSave or uplDocLibID, and not send it as nil.
  const Case cases[] = {
      {"InitializeFileTransfer", [&] { client.InitializeFileTransfer(s, s, s); },
       Names{"docLibID", "docLibPath", "relFilePath", "fileCRC"}},
      {"TransferData", [&] { client.TransferData(s, true, s, s, chunk); },
       Names{"serverName", "bUplSave", "parentGuid", "guid", "size", "data"}},
      {"TransferData", [&] { client.TransferData(s, s, s, chunk); },
       Names{"serverName", "parentGuid", "guid", "size", "data"}},
      {"FinishFileTransfer", [&] { client.FinishFileTransfer(s); }, Names{"guid"}},
      {"ClearTempFiles", [&] { client.ClearTempFiles(s); }, Names{"serverName", "nUserID"}},
      {"InitializeTreeTransferForPublishing", [&] { client.InitializeTreeTransferForPublishing(s, s, s, s, s); },
       Names{"serverName", "nUserID", "folderName", "spsServerName", "docLibID", "docLibPath"}},
      {"FinishTreeTransfer", [&] { client.FinishTreeTransfer(s, false, s); },
       Names{"serverName", "nUserID", "bPublishDependentFiles", "guid"}},
      {"InitializeFileTransferForPublishing",
       [&] { client.InitializeFileTransferForPublishing(s, s, s, s, s, s, s); },
       Names{"pubServerName", "nUserID", "parentGuid", "spsServerName", "uplDocLibID", "docLibID", "docLibPath",
             "relFilePath", "fileCRC"}},
      {"InitializeFileTransferForPublishing", [&] { client.InitializeFileTransferForPublishing(s, s, s, s, s, s); },
       Names{"pubServerName", "nUserID", "parentGuid", "spsServerName", "docLibID", "docLibPath", "relFilePath",
             "fileCRC"}},
      {"FinishFileTransferForPublishing", [&] { client.FinishFileTransferForPublishing(s, true, s, s); },
       Names{"serverName", "nUserID", "bUplSave", "parentGuid", "guid"}},
      {"FinishFileTransferForPublishing", [&] { client.FinishFileTransferForPublishing(s, s, s); },
       Names{"serverName", "nUserID", "parentGuid", "guid"}},
      {"UploadDelete", [&] { client.UploadDelete(s, s); }, Names{"serverName", "guid"}},
      {"CheckOut", [&] { client.CheckOut(s, s); }, Names{"documentLib", "fileName"}},
      {"CheckIn", [&] { client.CheckIn(s, s, s); }, Names{"documentLib", "fileName", "comment"}},
      {"IsCheckedOut", [&] { client.IsCheckedOut(s, s); }, Names{"documentLib", "fileName"}},
      {"GetFileInfo", [&] { client.GetFileInfo(s); }, Names{"url"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    c.send();
    // The newest request is taken to be this case's own; the count after the loop backs that up.
    const onyx::testing::PostedRequest& posted = transport->posted.back();
    EXPECT_EQ(posted.address, "http://sps/_vti_bin/onyx_file.asmx");
    EXPECT_EQ(posted.action, std::string(kNs) + c.operation);
    EXPECT_EQ(posted.timeoutMs, onyx::kDefaultTimeoutMs);
    const ParsedRequest p = Parse(posted.envelope);
    EXPECT_EQ(p.operation, c.operation);
    EXPECT_EQ(p.operationNs, kNs);
    EXPECT_FALSE(p.anyPrefixed) << posted.envelope;
    EXPECT_EQ(p.children, c.elements);
    // Compares only the values that the client supplies or derives, and the two booleans. The size
    // is "3" because the fixture's chunk has three bytes.
    for (size_t i = 0; i < p.children.size(); ++i) {
      if (p.children[i] == "fileCRC") EXPECT_EQ(p.texts[i], "0");
      if (p.children[i] == "nUserID") EXPECT_EQ(p.texts[i], "-1");
      if (p.children[i] == "size") EXPECT_EQ(p.texts[i], "3");
      if (p.children[i] == "bUplSave") EXPECT_EQ(p.texts[i], "true");
      if (p.children[i] == "bPublishDependentFiles") EXPECT_EQ(p.texts[i], "false");
    }
  }
  // One post per call. Without this, a call that posted nothing could be judged by the request of
  // the case before it.
  EXPECT_EQ(transport->posted.size(), std::size(cases));
}

TEST_F(OnyxMessagesTest, NullIsNilEmptyIsEmptyAndTextIsEscapedOnce) {
  client.CheckIn(std::nullopt, "", "a&b <c> \"q\" 'a' \xC3\xA9\xE2\x82\xAC &amp;");
  const ParsedRequest p = Last();
  // The nil flags are what tells the null from the empty string, as both read back as empty text.
  EXPECT_EQ(p.nil, (std::vector<bool>{true, false, false}));
  // Reading undoes exactly one level of escaping, so the input's final "&amp;" must come back as
  // the same five characters and not as a lone ampersand.
  EXPECT_EQ(p.texts, (std::vector<std::string>{"", "", "a&b <c> \"q\" 'a' \xC3\xA9\xE2\x82\xAC &amp;"}));
  const std::string& raw = transport->posted.back().envelope;
  EXPECT_NE(raw.find("<documentLib xsi:nil=\"1\" />"), std::string::npos) << raw;
  EXPECT_NE(raw.find("a&amp;b &lt;c&gt; &quot;q&quot; &apos;a&apos; \xC3\xA9\xE2\x82\xAC &amp;amp;"), std::string::npos)
      << raw;
}

// Three ways to fail: a control character that XML 1.0 excludes, bytes that are not UTF-8, and
// U+FFFF, which is well-formed UTF-8 but no XML character. The failure text has to name the
// element, and since the transport records a request before it answers, an empty list shows that
// the refusal came earlier.
TEST_F(OnyxMessagesTest, TextXmlCannotCarryIsNotSent) {
  for (const std::string& bad : {std::string("a\x01"), std::string("\xFF\xFE"), std::string("\xEF\xBF\xBF")}) {
    const onyx::Result r = client.CheckOut("lib", bad);
    EXPECT_FALSE(r.success);
    EXPECT_NE(client.LastFailure().find("fileName"), std::string::npos);
  }
  EXPECT_TRUE(transport->posted.empty());
}

// 16383 is 3 * 5461, so the base64 is 4 * 5461 = 21844 characters with no padding. That makes 287
// full lines (21812 characters) and a last one of 32, 288 in all.
TEST_F(OnyxMessagesTest, ChunkOf16383BytesIs21844CharactersInLinesOf76) {
  std::vector<std::uint8_t> bytes(16383);
  // i * 7 alone repeats every 256 bytes; adding i >> 8 makes each block of 256 differ from the
  // others, so swapped or repeated blocks would show in the comparison.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + (i >> 8));
  client.TransferData("srv", true, std::nullopt, "g", bytes);
  const std::string& raw = transport->posted.back().envelope;
  // The 6 steps over the opening tag, which must therefore carry no attributes.
  const size_t start = raw.find("<data>") + 6, end = raw.find("</data>");
  const std::string text = raw.substr(start, end - start);
  std::string joined;
  size_t lines = 0;
  // Every line that ends in a break must be full; only the last may be shorter. A break at the
  // very end would leave an empty last line and raise the count to 289.
  for (size_t at = 0; at <= text.size();) {
    const size_t cr = text.find("\r\n", at);
    const std::string line = text.substr(at, cr == std::string::npos ? std::string::npos : cr - at);
    ++lines;
    if (cr != std::string::npos) EXPECT_EQ(line.size(), 76u) << "line " << lines;
    else EXPECT_LE(line.size(), 76u);
    joined += line;
    if (cr == std::string::npos) break;
    at = cr + 2;
  }
  EXPECT_EQ(joined.size(), 21844u);
  EXPECT_EQ(lines, (21844u + 75) / 76);
  EXPECT_NE(text.substr(text.size() - 2), "\r\n");
  std::vector<std::uint8_t> decoded;
  // Decodes the text with its line breaks still in, so the decoder has to skip them.
  ASSERT_TRUE(onyx::DecodeBase64(text, decoded));
  EXPECT_EQ(decoded, bytes);
  // Index 4 is size in the form with bUplSave: serverName, bUplSave, parentGuid, guid, size. It
  // counts the raw bytes, not the base64 characters.
  EXPECT_EQ(Last().texts[4], "16383");
}

TEST(OnyxMessagesBase64, PaddingAndBadInput) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    const char* text;
  };
  // Lengths 0 to 4 cover each padding, and the last case also brings in the slash of the alphabet.
  const Case cases[] = {{{}, ""}, {{'f'}, "Zg=="}, {{'f', 'o'}, "Zm8="}, {{'f', 'o', 'o'}, "Zm9v"},
                        {{0xFF, 0xFE, 0xFD, 0xFC}, "//79/A=="}};
  for (const Case& c : cases) {
    EXPECT_EQ(onyx::Base64Lines(c.bytes), c.text);
    std::vector<std::uint8_t> back;
    EXPECT_TRUE(onyx::DecodeBase64(c.text, back));
    EXPECT_EQ(back, c.bytes);
  }
  std::vector<std::uint8_t> out;
  // In turn: padding one short, a lone character (6 bits make no byte), data after the padding, a
  // character outside the alphabet, and spare bits that are not zero. "Zg==" and "Zh==" hold the
  // same byte, but only the first leaves its four unused bits clear.
  for (const char* bad : {"Zg=", "Z", "Zg==Zg==", "Zm9v!", "Zh=="}) EXPECT_FALSE(onyx::DecodeBase64(bad, out)) << bad;
}

TEST_F(OnyxMessagesTest, EmptyChunkIsNeverSent) {
  EXPECT_FALSE(client.TransferData("s", true, std::nullopt, "g", {}).success);
  EXPECT_FALSE(client.TransferData("s", std::nullopt, "g", {}).success);
  EXPECT_TRUE(transport->posted.empty());
}

TEST_F(OnyxMessagesTest, TimeoutPerCall) {
  client.SetTimeout(1234);
  client.FinishFileTransfer("g");
  EXPECT_EQ(transport->posted.back().timeoutMs, 1234u);
  // Zero stands for the default and not for "no limit". Both changes reach a client that already
  // exists, from its next call on.
  client.SetTimeout(0);
  client.FinishFileTransfer("g");
  EXPECT_EQ(transport->posted.back().timeoutMs, onyx::kDefaultTimeoutMs);
}

TEST(OnyxMessagesFraming, OnePostWithTheHeadersTheServiceChecks) {
  ks::testing::LoopbackHttpServer server;
  std::vector<ks::testing::HttpRequest> seen;
  server.Handle("/site/_vti_bin/", [&](const ks::testing::HttpRequest& r) {
    seen.push_back(r);
    return ks::testing::HttpReply{
        200, "text/xml; charset=utf-8",
        "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
        "<FinishFileTransferResponse xmlns=\"http://tempuri.org/\"><FinishFileTransferResult><RetValue>new</RetValue>"
        "<Success>true</Success><ErrorCode>0</ErrorCode></FinishFileTransferResult></FinishFileTransferResponse>"
        "</soap:Body></soap:Envelope>"};
  });
  // With a null transport the client has to bring its own, so this call goes over real HTTP.
  onyx::OnyxFileClient client(onyx::FileServiceUrl(server.Url("/site/")), nullptr, kNs);
  const onyx::Result r = client.FinishFileTransfer("{g}");
  // An ASSERT, because the lines below index seen[0].
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].path, "/site/_vti_bin/onyx_file.asmx");
  EXPECT_EQ(seen[0].headers["content-type"], "text/xml; charset=utf-8");
  // The quotes are part of the header's value. The recording transport gets the action without
  // them, so they are added below the transport interface.
  EXPECT_EQ(seen[0].headers["soapaction"], "\"http://tempuri.org/FinishFileTransfer\"");
  EXPECT_TRUE(r.success);
  EXPECT_EQ(r.retValue, "new");
  // This helper adds the missing slash and writes the file name with a capital O, unlike the path
  // expected above.
  EXPECT_EQ(onyx::SiteFileServiceUrl("http://h/s"), "http://h/s/_vti_bin/Onyx_file.asmx");
}

// Separate from OnyxMessagesTest, whose client is handed kNs and so would not show the setting.
class OnyxMessagesNamespace : public ks::testing::FreshRegistry {};

TEST_F(OnyxMessagesNamespace, SettingOrTheGeneratorsDefault) {
  EXPECT_EQ(onyx::ServiceNamespace(), "http://tempuri.org/");
  ks::testing::PutText(HKEY_CURRENT_USER, u"SOFTWARE\\Orvane\\InstallApps\\Kestrane Reader\\General Options",
                       u"OnyxServiceNamespace", u"urn:onyx:");
  EXPECT_EQ(onyx::ServiceNamespace(), "urn:onyx:");
  auto transport = std::make_shared<onyx::testing::RecordingTransport>();
  // Built after the value is written and without a namespace argument, so that the setting
  // decides.
  onyx::OnyxFileClient client("http://h/x", transport);
  client.GetFileInfo("u");
  // The setting is used as it stands: "urn:onyx:" and the name are joined with no slash between.
  EXPECT_EQ(transport->posted.back().action, "urn:onyx:GetFileInfo");
  EXPECT_EQ(Parse(transport->posted.back().envelope).operationNs, "urn:onyx:");
}

}  // namespace
