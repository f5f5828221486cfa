/*
 * Converts between XmlElement trees and XML text by way of a libxml2 document. ParseXmlText
 * refuses oversized text and document types, lets libxml2 parse the rest and copies the nodes into
 * a tree with ReadElement. WriteXmlText goes the other way, with BuildNode making the nodes and
 * libxml2 doing the escaping when it saves them. The smart pointers free the libxml2 objects on
 * the early returns as well.
 */
#include "results/src/xml_text.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <climits>
#include <memory>

namespace kserr {
namespace {

struct DocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

struct ParserFree {
  void operator()(xmlParserCtxt* ctxt) const { xmlFreeParserCtxt(ctxt); }
};

const char* Chars(const xmlChar* s) { return reinterpret_cast<const char*>(s); }
const xmlChar* XChars(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }

// Takes ownership of s: the text is copied out and the libxml2 string freed with xmlFree. Null
// gives an empty string.
std::string TakeXmlString(xmlChar* s) {
  std::string out = s ? Chars(s) : "";
  xmlFree(s);
  return out;
}

}  // namespace

std::string XmlSafeText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Bytes of multi-byte UTF-8 characters are 0x80 and above. Where char is signed they would
    // compare as negative, hence below 0x20, and be replaced without this cast.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 && u != '\t' && u != '\n' && u != '\r')
      out += "\xEF\xBF\xBD";
    else
      out += c;
  }
  return out;
}

namespace {

bool IsLeaf(const xmlNode* node, const std::vector<std::string_view>& leafNames) {
  for (const auto name : leafNames)
    if (name == Chars(node->name)) return true;
  return false;
}

// Name, attributes and, when asked, the text content of the element and its descendants.
XmlElement ReadShallow(xmlNode* node, bool withText) {
  XmlElement element;
  element.name = Chars(node->name);
  for (xmlAttr* attr = node->properties; attr; attr = attr->next)
    element.attributes.emplace_back(Chars(attr->name),
                                    TakeXmlString(xmlNodeGetContent(reinterpret_cast<xmlNode*>(attr))));
  if (withText) element.text = TakeXmlString(xmlNodeGetContent(node));
  return element;
}

// withText is true only for the root; the recursion passes false, and leaves go to ReadShallow
// with true. Taking text at each level would copy a deep character once per ancestor.
XmlElement ReadElement(xmlNode* node, bool withText, const std::vector<std::string_view>& leafNames) {
  XmlElement element = ReadShallow(node, withText);
  for (xmlNode* child = node->children; child; child = child->next) {
    // Text, comments and processing instructions between the elements are skipped.
    if (child->type != XML_ELEMENT_NODE) continue;
    element.children.push_back(IsLeaf(child, leafNames) ? ReadShallow(child, true)
                                                        : ReadElement(child, false, leafNames));
  }
  return element;
}

xmlNode* BuildNode(xmlDoc* doc, const XmlElement& element) {
  // The content argument stays null because libxml2 would read entity references in it. The text
  // goes in below as a text node, which takes it raw: "a & b" needs no escaping here.
  xmlNode* node = xmlNewDocNode(doc, nullptr, XChars(element.name), nullptr);
  for (const auto& [name, value] : element.attributes) xmlNewProp(node, XChars(name), XChars(XmlSafeText(value)));
  if (!element.text.empty()) xmlAddChild(node, xmlNewDocText(doc, XChars(XmlSafeText(element.text))));
  for (const auto& child : element.children) xmlAddChild(node, BuildNode(doc, child));
  return node;
}

}  // namespace

std::string XmlParseError::Describe() const {
  if (line <= 0) return message;
  return "line " + std::to_string(line) + ": " + message;
}

std::optional<XmlElement> ParseXmlText(std::string_view text, const std::vector<std::string_view>& leafNames,
                                       XmlParseError* error) {
  // xmlCtxtReadMemory takes the length as an int, so a larger size must be turned away before the
  // cast.
  if (text.size() > static_cast<size_t>(INT_MAX)) {
    *error = {0, "the text is too large"};
    return std::nullopt;
  }
  // The search covers the whole text, so these characters inside a comment or a CDATA section lead
  // to refusal too.
  if (text.find("<!DOCTYPE") != std::string_view::npos) {
    *error = {0, "document type declarations are not accepted"};
    return std::nullopt;
  }
  // The context must outlive the parse, as the last error read below belongs to it.
  std::unique_ptr<xmlParserCtxt, ParserFree> ctxt(xmlNewParserCtxt());
  if (!ctxt) {
    *error = {0, "out of memory"};
    return std::nullopt;
  }
  // The text was converted to UTF-8 from the caller's UTF-16, whatever its
  // declaration says; blanks are kept (preserve-white-space).
  DocPtr doc(xmlCtxtReadMemory(ctxt.get(), text.data(), static_cast<int>(text.size()), nullptr, "UTF-8",
                               XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
  // Without the recover option libxml2 gives no document for text that is not well-formed, so a
  // partial tree does not get this far.
  if (!root) {
    const xmlError* last = xmlCtxtGetLastError(ctxt.get());
    std::string message = last && last->message ? last->message : "no document element";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    *error = {last ? last->line : 0, message};
    return std::nullopt;
  }
  return ReadElement(root, true, leafNames);
}

std::optional<std::string> WriteXmlText(const XmlElement& element) {
  DocPtr doc(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")));
  if (!doc) return std::nullopt;
  // With a declared encoding libxml2 writes other characters as they are
  // instead of as character references.
  doc->encoding = xmlStrdup(reinterpret_cast<const xmlChar*>("UTF-8"));
  xmlNode* root = BuildNode(doc.get(), element);
  if (!root) return std::nullopt;
  // From here the document owns the nodes and frees them along with itself.
  xmlDocSetRootElement(doc.get(), root);
  std::unique_ptr<xmlBuffer, decltype(&xmlBufferFree)> buffer(xmlBufferCreate(), &xmlBufferFree);
  if (!buffer) return std::nullopt;
  xmlSaveCtxt* save = xmlSaveToBuffer(buffer.get(), "UTF-8", XML_SAVE_NO_DECL | XML_SAVE_AS_XML);
  if (!save) return std::nullopt;
  xmlSaveTree(save, root);
  // Closing flushes what the save context still holds and frees it, so the buffer may be read only
  // after this call.
  xmlSaveClose(save);
  return std::string(Chars(xmlBufferContent(buffer.get())), static_cast<size_t>(xmlBufferLength(buffer.get())));
}

}  // namespace kserr
