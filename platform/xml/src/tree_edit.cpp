#include "platform/xml/src/tree_edit.h"

namespace ks::xml {

bool CanAdopt(xmlNode* parent, xmlNode* node) {
  if (!parent || !node || node->type == XML_ATTRIBUTE_NODE || node->type == XML_DOCUMENT_NODE ||
      node->type == XML_NAMESPACE_DECL)
    return false;
  if (parent->type != XML_ELEMENT_NODE && parent->type != XML_DOCUMENT_NODE &&
      parent->type != XML_DOCUMENT_FRAG_NODE)
    return false;
  for (xmlNode* up = parent; up; up = up->parent)
    if (up == node) return false;
  if (parent->type == XML_DOCUMENT_NODE) {
    if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) return false;
    if (node->type == XML_ELEMENT_NODE)
      for (xmlNode* c = parent->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && c != node) return false;
  }
  return true;
}

void LinkChild(xmlNode* parent, xmlNode* node, xmlNode* before) {
  node->parent = parent;
  node->next = before;
  if (before) {
    node->prev = before->prev;
    if (before->prev) before->prev->next = node;
    else parent->children = node;
    before->prev = node;
  } else {
    node->prev = parent->last;
    if (parent->last) parent->last->next = node;
    else parent->children = node;
    parent->last = node;
  }
}

void TidyNamespaces(xmlNode* node) {
  if (node->type == XML_ELEMENT_NODE) xmlDOMWrapReconcileNamespaces(nullptr, node, 1 /* remove redundant */);
}

void ClearWrappers(xmlNode* node) {
  for (; node; node = node->next) {
    node->_private = nullptr;
    if (node->type == XML_ELEMENT_NODE)
      for (xmlAttr* a = node->properties; a; a = a->next) a->_private = nullptr;
    if (node->type != XML_ENTITY_REF_NODE) ClearWrappers(node->children);
  }
}

}  // namespace ks::xml
