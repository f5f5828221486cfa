// SOAP 1.1 messages in the document/literal form our services speak: a
// request is one operation element in the service's namespace, its
// arguments child elements in the order given; a reply is the operation's
// "<Operation>Response" element holding one result element, whose text is
// the answer (for the Kse services, a diffgram), or a Fault.
//
//   std::string envelope, reason;
//   const ks::soap::Argument args[] = {{"objectId", "42"}};
//   if (!ks::soap::WriteRequest(ks::soap::kKseNamespace, "GetObject", args, envelope, reason)) ...
//   ks::soap::Reply reply;
//   if (!ks::soap::ReadReply(body, ks::soap::kKseNamespace, "GetObject", reply, reason)) ...   // reason says what is wrong
//   if (reply.fault) ...reply.faultText...  else ...reply.result...
//
// Both sides are on libxml2; replies are parsed without network, DTDs or
// entities.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/base/export.h"

namespace ks::soap {

inline constexpr std::string_view kEnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr std::string_view kKseNamespace = "urn:kestrane:kse";

struct Argument {
  std::string_view name;
  std::string value;  // UTF-8
};

// The envelope of `operation` in namespace `ns`. False, with `reason`
// naming the argument, when a value is not valid UTF-8 or holds a
// character XML cannot carry (a control character other than tab, line
// feed and carriage return).
KS_PLATFORM_API bool WriteRequest(std::string_view ns, std::string_view operation,
                                  std::span<const Argument> arguments, std::string& envelope, std::string& reason);

struct Reply {
  bool fault = false;
  std::string result;     // the result element's text (not a fault)
  std::string faultCode;  // a fault's faultcode and faultstring
  std::string faultText;
};

// Reads the reply to `operation` of namespace `ns`. False, with `reason`, for a text that is
// no envelope, has no Body, answers another operation or holds no single
// result element.
KS_PLATFORM_API bool ReadReply(std::string_view text, std::string_view ns, std::string_view operation, Reply& reply,
                               std::string& reason);

}  // namespace ks::soap
