// Reads the Result record out of a reply: "<Op>Response" in the service
// namespace, its "<Op>Result" child and that one's fields, each read once
// (the parser undoes the escaping; nothing is unescaped again).
#include <libxml/tree.h>

#include <memory>

#include "docserver/transfer/onyx_message.h"
#include "platform/xml/native.h"

namespace onyx {

namespace {

constexpr std::string_view kSoapEnvelopeNs = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr std::string_view kSchemaInstanceNs = "http://www.w3.org/2001/XMLSchema-instance";

// Frees the document on every way out of ReadResult. The nodes belong to it, so the field texts
// are copied into strings before it goes.
struct ResultDocDeleter {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

std::string_view NameOf(const xmlNode* n) { return reinterpret_cast<const char*>(n->name); }

// Compares the namespace address and ignores the prefix, so a reply may use any prefix. An element
// in no namespace never matches.
bool ElementIs(const xmlNode* n, std::string_view name, std::string_view ns) {
  return n && n->type == XML_ELEMENT_NODE && NameOf(n) == name && n->ns && n->ns->href &&
         std::string_view(reinterpret_cast<const char*>(n->ns->href)) == ns;
}

// Answers `n` itself when that is already an element, so loops pass c->next to move on. White
// space and comments between elements are skipped.
xmlNode* NextElement(xmlNode* n) {
  while (n && n->type != XML_ELEMENT_NODE) n = n->next;
  return n;
}

// Looks at direct children only; if a name occurs twice, the first one counts.
xmlNode* ChildNamed(xmlNode* parent, std::string_view name, std::string_view ns) {
  for (xmlNode* c = NextElement(parent->children); c; c = NextElement(c->next))
    if (ElementIs(c, name, ns)) return c;
  return nullptr;
}

bool IsNil(xmlNode* n) {
  for (xmlAttr* a = n->properties; a; a = a->next)
    if (std::string_view(reinterpret_cast<const char*>(a->name)) == "nil" && a->ns && a->ns->href &&
        std::string_view(reinterpret_cast<const char*>(a->ns->href)) == kSchemaInstanceNs) {
      // libxml2 gives attributes and nodes the same leading fields, which is what makes this cast
      // work.
      const std::string v = ks::xml::ReadNodeText(reinterpret_cast<xmlNode*>(a));
      return v == "1" || v == "true";
    }
  return false;
}

// A missing element and a nil one both give nullopt, while an empty element gives a present, empty
// string.
std::optional<std::string> OptionalText(xmlNode* result, std::string_view name, std::string_view ns) {
  xmlNode* n = ChildNamed(result, name, ns);
  if (!n || IsNil(n)) return std::nullopt;
  return ks::xml::ReadNodeText(n);
}

}  // namespace

// Returns a reference to the field itself or to a lasting empty string, so the record must outlive
// the use of it.
const std::string& Result::Text(const std::optional<std::string>& field) {
  static const std::string kNone;
  return field ? *field : kNone;
}

// Resets `result` first and fills it only at the very end from a local record, so a false return
// never leaves some of the fields behind.
bool ReadResult(std::string_view body, std::string_view ns, std::string_view operation, Result& result,
                std::string& reason) {
  result = Result{};
  int line = 0;
  std::string message;
  std::unique_ptr<xmlDoc, ResultDocDeleter> doc(ks::xml::ParseSafely(body.data(), body.size(), false, line, message));
  if (!doc) {
    reason = "the reply is not XML (line " + std::to_string(line) + ": " + message + ")";
    return false;
  }
  xmlNode* root = xmlDocGetRootElement(doc.get());
  xmlNode* soapBody = ElementIs(root, "Envelope", kSoapEnvelopeNs) ? ChildNamed(root, "Body", kSoapEnvelopeNs) : nullptr;
  if (!soapBody) {
    reason = "the reply is not a SOAP envelope with a Body";
    return false;
  }
  if (xmlNode* fault = ChildNamed(soapBody, "Fault", kSoapEnvelopeNs)) {
    std::string faultText;
    // Matched by local name alone, since the children of a SOAP 1.1 fault carry no namespace.
    for (xmlNode* c = NextElement(fault->children); c; c = NextElement(c->next))
      if (NameOf(c) == "faultstring") faultText = ks::xml::ReadNodeText(c);
    reason = "the service answered a fault: " + faultText;
    return false;
  }
  const std::string op(operation);
  // For CheckOut this wants CheckOutResponse and in it CheckOutResult, so the answer to another
  // operation is refused.
  xmlNode* response = ChildNamed(soapBody, op + "Response", ns);
  xmlNode* record = response ? ChildNamed(response, op + "Result", ns) : nullptr;
  if (!record) {
    reason = "the reply holds no " + op + "Result";
    return false;
  }
  Result r;
  r.retValue = OptionalText(record, "RetValue", ns);
  const std::string success = OptionalText(record, "Success", ns).value_or("");
  // A missing Success, or any other spelling such as "True", counts as false.
  r.success = success == "true" || success == "1";
  // A missing or nil ErrorCode reads as 0. An empty element does not: stoi throws on it, as it
  // does on a number too large for int, and the whole reply is refused.
  const std::string code = OptionalText(record, "ErrorCode", ns).value_or("0");
  try {
    r.errorCode = std::stoi(code);
  } catch (const std::exception&) {
    reason = "the reply's ErrorCode \"" + code + "\" is no number";
    return false;
  }
  r.errorMsg = OptionalText(record, "ErrorMsg", ns);
  r.errorLocation = OptionalText(record, "ErrorLocation", ns);
  r.data = OptionalText(record, "Data", ns);
  result = std::move(r);
  return true;
}

}  // namespace onyx
