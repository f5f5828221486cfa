#include "platform/soap/soap_envelope.h"

#include <libxml/xmlwriter.h>

#include <memory>

#include "platform/base/wstr.h"
#include "platform/xml/native.h"

namespace ks::soap {

namespace {

const xmlChar* X(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

// Whether every character of valid UTF-8 `text` is one XML 1.0 can carry.
bool XmlCanCarry(std::string_view text) {
  if (!ks::IsValidUtf8(text)) return false;
  for (const unsigned char c : text)
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
  // U+FFFE and U+FFFF (EF BF BE, EF BF BF) are no XML characters either.
  for (size_t i = 0; i + 2 < text.size(); ++i)
    if (static_cast<unsigned char>(text[i]) == 0xEF && static_cast<unsigned char>(text[i + 1]) == 0xBF &&
        (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xBE)
      return false;
  return true;
}

bool IsName(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return !(name[0] >= '0' && name[0] <= '9');
}

struct WriterDeleter {
  void operator()(xmlTextWriter* w) const { xmlFreeTextWriter(w); }
};
struct BufferDeleter {
  void operator()(xmlBuffer* b) const { xmlBufferFree(b); }
};
struct DocDeleter {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

bool InNamespace(const xmlNode* node, std::string_view ns) {
  return node->ns && node->ns->href && std::string_view(reinterpret_cast<const char*>(node->ns->href)) == ns;
}

bool LocalNameIs(const xmlNode* node, std::string_view name) {
  return node->type == XML_ELEMENT_NODE && std::string_view(reinterpret_cast<const char*>(node->name)) == name;
}

xmlNode* FirstElement(xmlNode* node) {
  for (; node; node = node->next)
    if (node->type == XML_ELEMENT_NODE) return node;
  return nullptr;
}

std::string ChildText(xmlNode* parent, std::string_view name) {
  for (xmlNode* c = FirstElement(parent->children); c; c = FirstElement(c->next))
    if (LocalNameIs(c, name)) return ks::xml::ReadNodeText(c);
  return {};
}

}  // namespace

bool WriteRequest(std::string_view ns, std::string_view operation, std::span<const Argument> arguments,
                  std::string& envelope, std::string& reason) {
  if (!IsName(operation)) {
    reason = "the operation name is not an XML name";
    return false;
  }
  for (const Argument& a : arguments) {
    if (!IsName(a.name)) {
      reason = "an argument name is not an XML name";
      return false;
    }
    if (!XmlCanCarry(a.value)) {
      reason = "the value of " + std::string(a.name) + " is not valid UTF-8 or holds a control character";
      return false;
    }
  }
  std::unique_ptr<xmlBuffer, BufferDeleter> buffer(xmlBufferCreate());
  std::unique_ptr<xmlTextWriter, WriterDeleter> w(buffer ? xmlNewTextWriterMemory(buffer.get(), 0) : nullptr);
  if (!w) {
    reason = "out of memory";
    return false;
  }
  const std::string nsText(ns), op(operation), soapNs(kEnvelopeNamespace);
  bool ok = xmlTextWriterStartDocument(w.get(), "1.0", "utf-8", nullptr) >= 0 &&
            xmlTextWriterStartElementNS(w.get(), X("soap"), X("Envelope"), X(soapNs.c_str())) >= 0 &&
            xmlTextWriterStartElementNS(w.get(), X("soap"), X("Body"), nullptr) >= 0 &&
            xmlTextWriterStartElementNS(w.get(), nullptr, X(op.c_str()), X(nsText.c_str())) >= 0;
  for (const Argument& a : arguments) {
    if (!ok) break;
    const std::string name(a.name);
    ok = xmlTextWriterWriteElement(w.get(), X(name.c_str()), X(a.value.c_str())) >= 0;
  }
  ok = ok && xmlTextWriterEndDocument(w.get()) >= 0;
  w.reset();
  if (!ok) {
    reason = "the request could not be written";
    return false;
  }
  envelope.assign(reinterpret_cast<const char*>(xmlBufferContent(buffer.get())),
                  static_cast<size_t>(xmlBufferLength(buffer.get())));
  return true;
}

bool ReadReply(std::string_view text, std::string_view ns, std::string_view operation, Reply& reply,
               std::string& reason) {
  reply = Reply{};
  int line = 0;
  std::string message;
  std::unique_ptr<xmlDoc, DocDeleter> doc(ks::xml::ParseSafely(text.data(), text.size(), false, line, message));
  if (!doc) {
    reason = "the reply is not XML (line " + std::to_string(line) + ": " + message + ")";
    return false;
  }
  xmlNode* root = xmlDocGetRootElement(doc.get());
  if (!root || !LocalNameIs(root, "Envelope") || !InNamespace(root, kEnvelopeNamespace)) {
    reason = "the reply is not a SOAP 1.1 envelope";
    return false;
  }
  xmlNode* body = nullptr;
  for (xmlNode* c = FirstElement(root->children); c; c = FirstElement(c->next))
    if (LocalNameIs(c, "Body") && InNamespace(c, kEnvelopeNamespace)) body = c;
  if (!body) {
    reason = "the reply's envelope has no Body";
    return false;
  }
  xmlNode* answer = FirstElement(body->children);
  if (answer && LocalNameIs(answer, "Fault") && InNamespace(answer, kEnvelopeNamespace)) {
    reply.fault = true;
    reply.faultCode = ChildText(answer, "faultcode");
    reply.faultText = ChildText(answer, "faultstring");
    return true;
  }
  const std::string expected = std::string(operation) + "Response";
  if (!answer || !LocalNameIs(answer, expected) || !InNamespace(answer, ns) ||
      FirstElement(answer->next)) {
    reason = "the reply's Body holds no single " + expected + " element";
    return false;
  }
  xmlNode* result = FirstElement(answer->children);
  if (!result || FirstElement(result->next)) {
    reason = "the reply's " + expected + " holds no single result element";
    return false;
  }
  reply.result = ks::xml::ReadNodeText(result);
  return true;
}

}  // namespace ks::soap
