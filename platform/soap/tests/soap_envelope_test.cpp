// The request writer and reply reader (a request reaching a server as sent
// is kse_client_test's): texts XML cannot carry are refused, and every shape of
// reply is read or refused with a reason.
#include <gtest/gtest.h>

#include "platform/soap/soap_envelope.h"

namespace {

using ks::soap::Argument;
using ks::soap::Reply;

const std::string kHead =
    "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>";
const std::string kTail = "</soap:Body></soap:Envelope>";

TEST(SoapEnvelope, RefusesWhatXmlCannotCarry) {
  struct Case {
    const char* what;
    std::string operation;
    std::string name;
    std::string value;
  } cases[] = {
      {"a control character", "GetObject", "objectId", std::string("1\x01", 2)},
      {"a NUL", "GetObject", "objectId", std::string("1\0", 2)},
      {"invalid UTF-8", "GetObject", "name", "\xC3("},
      {"U+FFFE", "GetObject", "name", "\xEF\xBF\xBE"},
      {"an operation that is no name", "Get Object", "objectId", "1"},
      {"an argument that is no name", "GetObject", "1d", "1"},
  };
  for (const Case& c : cases) {
    const Argument args[] = {{c.name, c.value}};
    std::string envelope, reason;
    EXPECT_FALSE(ks::soap::WriteRequest(ks::soap::kKseNamespace, c.operation, args, envelope, reason)) << c.what;
    EXPECT_FALSE(reason.empty()) << c.what;
  }
}

TEST(SoapEnvelope, ReadsResultsAndFaultsAndRefusesOtherShapes) {
  const std::string ns = " xmlns=\"urn:kestrane:kse\"";
  struct Case {
    const char* what;
    std::string text;
    bool read;
    bool fault;
    std::string value;
  } cases[] = {
      {"a result", kHead + "<GetObjectResponse" + ns + "><R>&lt;x/&gt;</R></GetObjectResponse>" + kTail, true, false,
       "<x/>"},
      {"a fault", kHead + "<soap:Fault><faultcode>soap:Server</faultcode><faultstring>gone</faultstring></soap:Fault>" +
                      kTail,
       true, true, "gone"},
      {"another operation's answer", kHead + "<GetObjectNameResponse" + ns + "><R>a</R></GetObjectNameResponse>" + kTail,
       false, false, ""},
      {"the answer in another namespace", kHead + "<GetObjectResponse><R>a</R></GetObjectResponse>" + kTail, false,
       false, ""},
      {"two result elements", kHead + "<GetObjectResponse" + ns + "><R>a</R><S>b</S></GetObjectResponse>" + kTail, false,
       false, ""},
      {"no result element", kHead + "<GetObjectResponse" + ns + "/>" + kTail, false, false, ""},
      {"no Body", "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"/>", false, false, ""},
      {"SOAP 1.2", "<e:Envelope xmlns:e=\"http://www.w3.org/2003/05/soap-envelope\"><e:Body/></e:Envelope>", false,
       false, ""},
      {"no XML", "Service Unavailable", false, false, ""},
      {"an empty text", "", false, false, ""},
  };
  for (const Case& c : cases) {
    Reply reply;
    std::string reason;
    EXPECT_EQ(ks::soap::ReadReply(c.text, ks::soap::kKseNamespace, "GetObject", reply, reason), c.read) << c.what;
    if (!c.read) {
      EXPECT_FALSE(reason.empty()) << c.what;
      continue;
    }
    EXPECT_EQ(reply.fault, c.fault) << c.what;
    EXPECT_EQ(c.fault ? reply.faultText : reply.result, c.value) << c.what;
  }
}

TEST(SoapEnvelope, AReplyReadsNoExternalEntity) {
  const std::string text =
      "<!DOCTYPE soap:Envelope [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
      "<!ENTITY ext SYSTEM \"file:///etc/passwd\">]>" +
      kHead + "<GetObjectResponse xmlns=\"urn:kestrane:kse\"><R>&b;&ext;</R></GetObjectResponse>" + kTail;
  Reply reply;
  std::string reason;
  if (ks::soap::ReadReply(text, ks::soap::kKseNamespace, "GetObject", reply, reason)) {
    EXPECT_EQ(reply.result.find("root:"), std::string::npos);
  }
}

}  // namespace
