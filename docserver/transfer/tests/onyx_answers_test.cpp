// The Result record as the clients read it: each field present or missing,
// and every kind of missing answer leaving it empty; SharePoint's Webs call.
#include <gtest/gtest.h>

#include "docserver/transfer/onyx_file_client.h"
#include "docserver/transfer/tests/recording_transport.h"
#include "docserver/transfer/webs_client.h"
#include "testing/loopback_soap_server.h"

namespace {

// Declares xsi so that `inner` may use xsi:nil. `inner` goes in as raw XML, so callers escape
// their own text.
std::string Envelope(const std::string& inner) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
         "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><soap:Body>" +
         inner + "</soap:Body></soap:Envelope>";
}

// The fields inherit the default namespace declared here, which has to equal the one given to the
// client or none of them is found.
std::string CheckOutAnswer(const std::string& fields) {
  return Envelope("<CheckOutResponse xmlns=\"http://tempuri.org/\"><CheckOutResult>" + fields +
                  "</CheckOutResult></CheckOutResponse>");
}

// The state of a record as made. A service refusal may look the same, so tests of failed calls
// check LastFailure() too.
void ExpectEmpty(const onyx::Result& r) {
  EXPECT_FALSE(r.success);
  EXPECT_EQ(r.errorCode, 0);
  EXPECT_FALSE(r.retValue || r.errorMsg || r.errorLocation || r.data);
}

// Takes three replies through the real client with a recorded transport: all fields filled, the
// texts missing, and one nil beside one empty.
TEST(OnyxMessagesAnswers, FieldsPresentMissingOrNil) {
  auto transport = std::make_shared<onyx::testing::RecordingTransport>();
  onyx::OnyxFileClient client("http://h/_vti_bin/onyx_file.asmx", transport, "http://tempuri.org/");

  // The RetValue holds "&amp;lt;", which one pass of unescaping turns into "&lt;"; a second pass
  // would make it "<". The reference &#233; must arrive as the two UTF-8 bytes C3 A9.
  transport->answers = {{200, CheckOutAnswer("<RetValue>r &amp;lt; &lt;b&gt; &#233;</RetValue><Success>true</Success>"
                                             "<ErrorCode>1</ErrorCode><ErrorMsg>A &amp; B</ErrorMsg>"
                                             "<ErrorLocation>here</ErrorLocation><Data>&lt;deps/&gt;</Data>")}};
  onyx::Result r = client.CheckOut("l", "f");
  EXPECT_TRUE(r.success);
  EXPECT_EQ(r.retValue, "r &lt; <b> \xC3\xA9");  // unescaped once, never twice
  EXPECT_EQ(r.errorCode, 1);
  EXPECT_EQ(r.errorMsg, "A & B");
  EXPECT_EQ(r.errorLocation, "here");
  EXPECT_EQ(r.data, "<deps/>");

  // A refusal with code 5 is a real answer: the code must come through although all texts are
  // absent.
  transport->answers = {{200, CheckOutAnswer("<Success>false</Success><ErrorCode>5</ErrorCode>")}};
  r = client.CheckOut("l", "f");
  EXPECT_FALSE(r.success);
  EXPECT_EQ(r.errorCode, 5);
  EXPECT_FALSE(r.retValue || r.errorMsg || r.errorLocation || r.data);

  // A nil RetValue must read as absent, whereas the empty ErrorMsg must read as present and empty.
  transport->answers = {{200, CheckOutAnswer("<RetValue xsi:nil=\"true\" /><Success>true</Success><ErrorCode>0</ErrorCode>"
                                             "<ErrorMsg></ErrorMsg>")}};
  r = client.CheckOut("l", "f");
  EXPECT_TRUE(r.success);
  EXPECT_FALSE(r.retValue);
  EXPECT_EQ(r.errorMsg, "");
}

// Runs the ways in which a call can end without a usable record and expects the same empty one
// each time, with a reason in LastFailure().
TEST(OnyxMessagesAnswers, NoAnswerLeavesTheRecordEmpty) {
  // A complete and valid answer. The cut case and the HTTP 500 case are made from it, so each has
  // just one thing wrong.
  const std::string good = CheckOutAnswer("<RetValue>x</RetValue><Success>true</Success><ErrorCode>0</ErrorCode>");
  struct Case {
    const char* what;
    ks::soap::Response response;
  };
  // The cases stop at different steps: "cut" in the parser, "html" at the envelope check, "fault"
  // at the Fault element, and "http 500 with a good body" only at the status check after a full
  // read. "bad ErrorCode" also says Success true, which must not show in the record.
  const Case cases[] = {
      {"fault", {500, Envelope("<soap:Fault><faultcode>soap:Server</faultcode><faultstring>boom</faultstring>"
                               "</soap:Fault>")}},
      {"html", {200, "<html><body>Sign in</body></html>"}},
      {"cut", {200, good.substr(0, good.size() / 2)}},
      {"http 500 with a good body", {500, good}},
      {"http 500 empty", {500, ""}},
      {"no Result", {200, Envelope("<CheckOutResponse xmlns=\"http://tempuri.org/\" />")}},
      {"other operation", {200, Envelope("<CheckInResponse xmlns=\"http://tempuri.org/\"><CheckInResult>"
                                         "<Success>true</Success></CheckInResult></CheckInResponse>")}},
      {"other namespace", {200, Envelope("<CheckOutResponse xmlns=\"urn:other\"><CheckOutResult>"
                                         "<Success>true</Success></CheckOutResult></CheckOutResponse>")}},
      {"bad ErrorCode", {200, CheckOutAnswer("<Success>true</Success><ErrorCode>x</ErrorCode>")}},
      {"entity", {200, "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>" +
                           CheckOutAnswer("<RetValue>&e;</RetValue><Success>true</Success>")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new transport and client for each case, so no failure text can be left over from the one
    // before.
    auto transport = std::make_shared<onyx::testing::RecordingTransport>();
    transport->answers = {c.response};
    onyx::OnyxFileClient client("http://h/x", transport, "http://tempuri.org/");
    const onyx::Result r = client.CheckOut("l", "f");
    // Whether the parser refuses this document or reads it without the entity is left open. The
    // test asks only that no file content, known by "root:", turns up in the value; Text() copes
    // with an absent one.
    if (std::string_view(c.what) == "entity") {
      EXPECT_EQ(onyx::Result::Text(r.retValue).find("root:"), std::string::npos);
      continue;
    }
    ExpectEmpty(r);
    EXPECT_FALSE(client.LastFailure().empty());
  }
  // Here the transport itself fails, so no reply exists and the failure text has to carry the
  // transport's own reason.
  auto down = std::make_shared<onyx::testing::RecordingTransport>();
  down->failWith = INET_E_CANNOT_CONNECT;
  onyx::OnyxFileClient client("http://h/x", down, "http://tempuri.org/");
  ExpectEmpty(client.CheckOut("l", "f"));
  EXPECT_NE(client.LastFailure().find("cannot connect"), std::string::npos);
}

// With a null transport the client makes its own libcurl one, so this test sends real HTTP to a
// server on the local machine.
TEST(OnyxMessagesAnswers, ThroughLoopbackServerAndAClosedPort) {
  ks::testing::LoopbackSoapServer soap;
  soap.Route("/_vti_bin/onyx_file.asmx", "IsCheckedOut", [](const ks::testing::SoapCall& call) {
    // Compares the argument after the server has decoded it, so Success true shows that the "&"
    // was escaped on the way out and came back whole.
    const bool known = call.Argument("fileName") == "a&b.3D";
    return ks::testing::SoapAnswer::Status(
        200, Envelope("<IsCheckedOutResponse xmlns=\"http://tempuri.org/\"><IsCheckedOutResult>" +
                      std::string(known ? "<RetValue>ann</RetValue><Success>true</Success>" : "<Success>false</Success>") +
                      "<ErrorCode>0</ErrorCode></IsCheckedOutResult></IsCheckedOutResponse>"));
  });
  onyx::OnyxFileClient client(onyx::FileServiceUrl(soap.Url("/")), nullptr, "http://tempuri.org/");
  const onyx::Result r = client.IsCheckedOut("lib", "a&b.3D");
  // ASSERT and not EXPECT, because the next line indexes the list and must not run on an empty
  // one.
  ASSERT_EQ(soap.Received().size(), 1u);
  EXPECT_EQ(soap.Received()[0].action, "http://tempuri.org/IsCheckedOut");
  EXPECT_TRUE(r.success);
  EXPECT_EQ(r.retValue, "ann");

  onyx::OnyxFileClient closed("http://127.0.0.1:1/_vti_bin/onyx_file.asmx", nullptr, "http://tempuri.org/");
  // Bounds the wait to two seconds instead of the 90-second default, should the connection not be
  // refused at once.
  closed.SetTimeout(2000);
  ExpectEmpty(closed.FinishFileTransfer("g"));
}

TEST(OnyxMessagesAnswers, WebUrlFromPageUrl) {
  auto transport = std::make_shared<onyx::testing::RecordingTransport>();
  transport->answers = {{200, Envelope("<WebUrlFromPageUrlResponse xmlns=\"http://schemas.microsoft.com/sharepoint/soap/\">"
                                       "<WebUrlFromPageUrlResult>http://h/sites/a&amp;b</WebUrlFromPageUrlResult>"
                                       "</WebUrlFromPageUrlResponse>")}};
  // The closing slash is deliberate: the posted address checked below must have only one before
  // "_vti_bin".
  onyx::WebsClient webs("http://h/", transport);
  EXPECT_EQ(webs.WebUrlFromPageUrl("http://h/sites/a&b/Docs/x.3D"), "http://h/sites/a&b");
  EXPECT_EQ(transport->posted.back().address, "http://h/_vti_bin/webs.asmx");
  EXPECT_EQ(transport->posted.back().action, "http://schemas.microsoft.com/sharepoint/soap/WebUrlFromPageUrl");
  // The "&" must be escaped in the request, just as the "&amp;" of the reply must come back as a
  // plain "&".
  EXPECT_NE(transport->posted.back().envelope.find("<pageUrl>http://h/sites/a&amp;b/Docs/x.3D</pageUrl>"),
            std::string::npos);
  // The same client then meets a fault and a page that is no envelope; both must give nullopt, not
  // an empty string or the earlier address.
  transport->answers = {{500, Envelope("<soap:Fault><faultcode>c</faultcode><faultstring>no</faultstring></soap:Fault>")}};
  EXPECT_EQ(webs.WebUrlFromPageUrl("http://h/p"), std::nullopt);
  transport->answers = {{200, "<html/>"}};
  EXPECT_EQ(webs.WebUrlFromPageUrl("http://h/p"), std::nullopt);
}

}  // namespace
