#include "framework/src/enterprise/ks3_data_set.h"

#include "platform/xml/native.h"

namespace {

xmlNode* FirstNamedBelow(xmlNode* node, std::string_view name, bool (*named)(const xmlNode*, std::string_view)) {
  for (; node; node = node->next) {
    if (node->type != XML_ELEMENT_NODE) continue;
    if (named(node, name)) return node;
    if (xmlNode* inside = FirstNamedBelow(node->children, name, named)) return inside;
  }
  return nullptr;
}

}  // namespace

bool KS3_DataSetNode::IsNamed(const xmlNode* node, std::string_view name) {
  return node->type == XML_ELEMENT_NODE && node->name &&
         std::string_view(reinterpret_cast<const char*>(node->name)) == name;
}

std::string KS3_DataSetNode::Text() const { return m_node ? ks::xml::ReadNodeText(m_node) : std::string(); }

KS3_DataSetNode KS3_DataSetNode::Child(std::string_view name) const {
  if (!m_node) return {};
  for (xmlNode* c = m_node->children; c; c = c->next)
    if (IsNamed(c, name)) return KS3_DataSetNode(m_document, c);
  return {};
}

KS3_DataSetNode KS3_DataSetNode::Find(std::string_view name) const {
  if (!m_node) return {};
  xmlNode* found = FirstNamedBelow(m_node->children, name, &KS3_DataSetNode::IsNamed);
  return found ? KS3_DataSetNode(m_document, found) : KS3_DataSetNode();
}

KS3_DataSetNode KS3_DataSetNode::FindInDocument(std::string_view name) const {
  if (!m_document) return {};
  xmlNode* found = FirstNamedBelow(xmlDocGetRootElement(m_document.get()), name, &KS3_DataSetNode::IsNamed);
  return found ? KS3_DataSetNode(m_document, found) : KS3_DataSetNode();
}

KS3_DataSetNode KS3_ParseDataSet(std::string_view reply) {
  std::string text;
  text.reserve(reply.size() + 27);
  text.append("<DataSetFrag>").append(reply).append("</DataSetFrag>");
  int line = 0;
  std::string message;
  xmlDoc* parsed = ks::xml::ParseSafely(text.data(), text.size(), false, line, message);
  if (!parsed) return {};
  std::shared_ptr<xmlDoc> document(parsed, xmlFreeDoc);
  return KS3_DataSetNode(document, xmlDocGetRootElement(parsed));
}
