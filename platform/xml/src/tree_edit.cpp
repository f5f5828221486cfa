#include "platform/xml/src/tree_edit.h"

#include <cstring>

#include "platform/xml/src/dom_objects.h"
#include "platform/xml/src/xml_text.h"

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

namespace {

bool DeclaredOn(const xmlNode* top, const xmlNs* ns) {
  if (!ns) return true;
  for (const xmlNs* d = top->nsDef; d; d = d->next)
    if (d == ns) return true;
  return false;
}

// True when nothing below `top` declares a namespace and every name of the
// subtree uses one of top's declarations or none: the shape of a freshly
// built fragment, where only top's declarations can have become redundant.
bool UsesOnlyTopDeclarations(const xmlNode* top, const xmlNode* node) {
  for (; node; node = node->next) {
    if (node->type != XML_ELEMENT_NODE) continue;
    if ((node != top && node->nsDef) || !DeclaredOn(top, node->ns)) return false;
    for (const xmlAttr* a = node->properties; a; a = a->next)
      if (!DeclaredOn(top, a->ns)) return false;
    if (!UsesOnlyTopDeclarations(top, node->children)) return false;
    if (node == top) break;
  }
  return true;
}

void Repoint(xmlNode* node, const xmlNs* from, xmlNs* to) {
  for (; node; node = node->next) {
    if (node->type != XML_ELEMENT_NODE) continue;
    if (node->ns == from) node->ns = to;
    for (xmlAttr* a = node->properties; a; a = a->next)
      if (a->ns == from) a->ns = to;
    Repoint(node->children, from, to);
  }
}

}  // namespace

void TidyNamespaces(xmlNode* node) {
  if (node->type != XML_ELEMENT_NODE) return;
  if (!UsesOnlyTopDeclarations(node, node)) {
    xmlDOMWrapReconcileNamespaces(nullptr, node, 1 /* remove redundant */);
    return;
  }
  xmlNode* parent = node->parent;
  if (!parent || parent->type != XML_ELEMENT_NODE) return;
  // A declaration is redundant when the nearest one of its prefix among the
  // new ancestors names the same URI; its users take the ancestor's.
  for (xmlNs** link = &node->nsDef; xmlNs* def = *link;) {
    xmlNs* outer = xmlSearchNs(node->doc, parent, def->prefix);
    if (!outer || !SameText(outer->href, def->href)) {
      link = &def->next;
      continue;
    }
    *link = def->next;
    def->next = nullptr;
    if (node->ns == def) node->ns = outer;
    for (xmlAttr* a = node->properties; a; a = a->next)
      if (a->ns == def) a->ns = outer;
    Repoint(node->children, def, outer);
    OwnerOf(node)->KeepDeclaration(def);
  }
}

namespace {

// The room libxml2 lends a text node's content: its attribute and namespace
// fields, unused by text.
xmlChar* InlineRoom(xmlNode* text) { return reinterpret_cast<xmlChar*>(&text->properties); }
constexpr size_t kInlineRoom = 2 * sizeof(void*);

}  // namespace

xmlNode* NewText(xmlDoc* doc, const xmlChar* text, size_t size) {
  if (size >= kInlineRoom) return xmlNewDocTextLen(doc, text, static_cast<int>(size));
  xmlNode* node = xmlNewDocText(doc, nullptr);
  if (!node) return nullptr;
  xmlChar* room = InlineRoom(node);
  std::memcpy(room, text, size);
  room[size] = 0;
  node->content = room;
  return node;
}

void KeepShortTextInline(xmlNode* text) {
  if (!text || text->type != XML_TEXT_NODE || !text->content || text->content == InlineRoom(text)) return;
  if (text->doc && text->doc->dict && xmlDictOwns(text->doc->dict, text->content)) return;
  const size_t size = std::strlen(reinterpret_cast<const char*>(text->content));
  if (size >= kInlineRoom) return;
  xmlChar* room = InlineRoom(text);
  std::memcpy(room, text->content, size + 1);
  xmlFree(text->content);
  text->content = room;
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
