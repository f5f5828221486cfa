/*
 * Turns named parameters into the text of a SOAP request. Each value is escaped and appended to
 * one string as it is added, so the order of the calls is the order on the wire. A text that XML
 * cannot carry is only noted at that point, and Write reports it, so a caller adds all its
 * parameters and checks once. Numbers and flags go through Text, while binary data skips the
 * escaping because base64 holds no markup characters.
 */
#include "docserver/transfer/onyx_message.h"

#include "platform/base/wstr.h"

namespace onyx {

namespace {

// Whether XML 1.0 can carry every character of UTF-8 `text`.
bool XmlCarries(std::string_view text) {
  // This must come first: the byte tests below rely on well-formed UTF-8, where a byte under 0x20
  // is always a character of its own.
  if (!ks::IsValidUtf8(text)) return false;
  for (const unsigned char c : text)
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
  // The two are EF BF BE and EF BF BF. Masking the lowest bit of the third byte matches both, and
  // EF can only begin a character, so no match starts inside another one.
  for (size_t i = 0; i + 2 < text.size(); ++i)  // U+FFFE, U+FFFF
    if (static_cast<unsigned char>(text[i]) == 0xEF && static_cast<unsigned char>(text[i + 1]) == 0xBF &&
        (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xBE)
      return false;
  return true;
}

}  // namespace

std::string EscapeXml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      case '\r': out += "&#xD;"; break;  // kept through the reader's line-end folding
      default: out += c;
    }
  }
  return out;
}

Message::Message(std::string ns, std::string operation) : ns_(std::move(ns)), operation_(std::move(operation)) {}

void Message::Text(std::string_view name, const onyx::Text& value) {
  // The xsi prefix used here is declared on the envelope that Write puts around the children.
  if (!value) {
    children_ += "<" + std::string(name) + " xsi:nil=\"1\" />";
    return;
  }
  // Only the first offender is kept for the message. The element is still appended, but Write then
  // refuses the whole request.
  if (badParameter_.empty() && !XmlCarries(*value)) badParameter_ = name;
  if (value->empty()) {
    children_ += "<" + std::string(name) + " />";
    return;
  }
  children_ += "<" + std::string(name) + ">" + EscapeXml(*value) + "</" + std::string(name) + ">";
}

void Message::Int(std::string_view name, std::int32_t value) { Text(name, std::to_string(value)); }
void Message::Long(std::string_view name, std::int64_t value) { Text(name, std::to_string(value)); }
void Message::Bool(std::string_view name, bool value) { Text(name, std::string(value ? "true" : "false")); }

void Message::Binary(std::string_view name, std::span<const std::uint8_t> bytes) {
  const std::string n(name);
  // Two break characters per 57 bytes is a little under one per 28, so bytes / 28 covers them:
  // 57000 bytes need 1998 and get 2035.
  children_.reserve(children_.size() + bytes.size() * 4 / 3 + bytes.size() / 28 + 2 * n.size() + 8);
  children_ += "<" + n + ">";
  AppendBase64Lines(children_, bytes);
  children_ += "</" + n + ">";
}

bool Message::Write(std::string& envelope, std::string& reason) const {
  if (!badParameter_.empty()) {
    reason = "the value of " + badParameter_ + " is not valid UTF-8 or holds a character XML cannot carry";
    return false;
  }
  envelope.clear();
  envelope.reserve(children_.size() + 400);
  envelope +=
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
      "<soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
      "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><";
  // The namespace can come from a setting, so it is escaped as an attribute value. Operation and
  // parameter names are written as they are and must be plain XML names.
  envelope += operation_ + " xmlns=\"" + EscapeXml(ns_) + "\">";
  envelope += children_;
  envelope += "</" + operation_ + "></soap:Body></soap:Envelope>";
  return true;
}

}  // namespace onyx
