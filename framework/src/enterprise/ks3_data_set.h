// A reply of the enterprise services read as a data set: the diffgram text
// parsed (without network, DTDs or entities) and a node of it, kept alive
// together. Names are compared exactly, without a namespace prefix (the
// services write the data set's elements unprefixed).
//
//   KS3_DataSetNode root = KS3_ParseDataSet(reply);   // empty when the text does not parse
//   KS3_DataSetNode result = root.Find("KSE_Result");
//   std::string id = result.Child("t_Result").Child("Objects").Child("OID").Text();
#pragma once

#include <libxml/tree.h>

#include <memory>
#include <string>
#include <string_view>

class KS3_DataSetNode {
 public:
  KS3_DataSetNode() = default;
  KS3_DataSetNode(std::shared_ptr<xmlDoc> document, xmlNode* node) : m_document(std::move(document)), m_node(node) {}

  explicit operator bool() const { return m_node != nullptr; }
  xmlNode* Get() const { return m_node; }
  // The node's text (UTF-8), empty for an empty node.
  std::string Text() const;
  // The first child element named `name`.
  KS3_DataSetNode Child(std::string_view name) const;
  // The first element named `name` below this node, in document order.
  KS3_DataSetNode Find(std::string_view name) const;
  // The first element named `name` in the whole document, this node's root included.
  KS3_DataSetNode FindInDocument(std::string_view name) const;
  // Calls `visit` with each element named `name` below this node, in document order.
  template <class Visit>
  void ForEach(std::string_view name, Visit&& visit) const {
    if (m_node) Walk(m_node->children, name, visit);
  }

 private:
  template <class Visit>
  void Walk(xmlNode* node, std::string_view name, Visit& visit) const {
    for (; node; node = node->next) {
      if (node->type != XML_ELEMENT_NODE) continue;
      if (IsNamed(node, name)) visit(KS3_DataSetNode(m_document, node));
      Walk(node->children, name, visit);
    }
  }
  static bool IsNamed(const xmlNode* node, std::string_view name);

  std::shared_ptr<xmlDoc> m_document;
  xmlNode* m_node = nullptr;
};

// The reply wrapped as "<DataSetFrag>" + reply + "</DataSetFrag>" and
// parsed; the root element, or an empty node when the text does not parse.
KS3_DataSetNode KS3_ParseDataSet(std::string_view reply);
