// The wire form of the file-transfer service's messages: a request is one
// operation element in the service namespace (declared as the default
// namespace) holding one unprefixed child per parameter, in order; the
// answer's "<Op>Response"/"<Op>Result" holds the Result record.
//
//   onyx::Message m("http://tempuri.org/", "FinishFileTransfer");
//   m.Text("guid", guid);            // std::nullopt: written with xsi:nil="1"
//   m.Int("nUserID", -1);  m.Bool("bUplSave", true);  m.Binary("data", bytes);
//   std::string body, reason;
//   if (!m.Write(body, reason)) ...  // a text that is not valid UTF-8 or holds a control character
//   onyx::Result r;
//   if (!onyx::ReadResult(replyBody, ns, "FinishFileTransfer", r, reason)) ...
//
// Binary data is base64 (standard alphabet, "=" padding) with CR LF after
// every 76 characters but the last line's.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "docserver/transfer/onyx_result.h"

namespace onyx {

using Text = std::optional<std::string>;  // UTF-8; nullopt is the null value

class Message {
 public:
  Message(std::string ns, std::string operation);

  void Text(std::string_view name, const onyx::Text& value);
  void Int(std::string_view name, std::int32_t value);
  void Long(std::string_view name, std::int64_t value);
  void Bool(std::string_view name, bool value);
  void Binary(std::string_view name, std::span<const std::uint8_t> bytes);

  const std::string& Operation() const { return operation_; }
  // The SOAPAction: the namespace and the operation (the transport quotes it).
  std::string Action() const { return ns_ + operation_; }
  bool Write(std::string& envelope, std::string& reason) const;

 private:
  std::string ns_;
  std::string operation_;
  std::string children_;  // the written parameter elements
  std::string badParameter_;  // the first text that XML cannot carry
};

// The base64 of `bytes` in lines of 76 characters joined by CR LF.
std::string Base64Lines(std::span<const std::uint8_t> bytes);
void AppendBase64Lines(std::string& out, std::span<const std::uint8_t> bytes);
// Decodes base64, ignoring white space; false on any other character or bad padding.
bool DecodeBase64(std::string_view text, std::vector<std::uint8_t>& bytes);
// XML text escaping of "&", "<", ">" and both quotes.
std::string EscapeXml(std::string_view text);

// Reads the Result record of `operation` out of a reply body. False, with
// `reason`, for a fault, a text that is no envelope, or no Result element.
bool ReadResult(std::string_view body, std::string_view ns, std::string_view operation, Result& result,
                std::string& reason);

}  // namespace onyx
