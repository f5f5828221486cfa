#include "platform/xml/src/tree_edit.h"

#include <cstring>
#include <utility>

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

// True when `node` of top's subtree declares nothing (top may) and names
// only with top's declarations or none: the shape of a freshly built
// fragment, where only top's declarations can have become redundant.
bool HasFreshShape(const xmlNode* top, const xmlNode* node) {
  if ((node != top && node->nsDef) || !DeclaredOn(top, node->ns)) return false;
  for (const xmlAttr* a = node->properties; a; a = a->next)
    if (!DeclaredOn(top, a->ns)) return false;
  return true;
}

// Top's declarations that its new ancestors make as well, each with the
// ancestors' one that its users take instead.
struct Redirects {
  static constexpr size_t kMax = 8;
  xmlNs* from[kMax];
  xmlNs* to[kMax];
  size_t size = 0;

  xmlNs* Map(xmlNs* ns) const {
    for (size_t i = 0; i < size; ++i)
      if (ns == from[i]) return to[i];
    return ns;
  }
  void Apply(xmlNode* node) const {
    node->ns = Map(node->ns);
    for (xmlAttr* a = node->properties; a; a = a->next) a->ns = Map(a->ns);
  }
  Redirects Reversed() const {
    Redirects back = *this;
    std::swap(back.from, back.to);
    return back;
  }
};

// One walk of top's subtree in document order: checks each element's shape
// and redirects it; false at the first element of another shape, `stop`,
// which is left as it was. A single walk, as a large fragment's tree is
// cold by the time it is appended.
bool CheckAndRedirect(const xmlNode* top, xmlNode* node, const Redirects& redirects, const xmlNode*& stop) {
  for (; node; node = node->next) {
    if (node->type != XML_ELEMENT_NODE) continue;
    if (!HasFreshShape(top, node)) {
      stop = node;
      return false;
    }
    redirects.Apply(node);
    if (!CheckAndRedirect(top, node->children, redirects, stop)) return false;
    if (node == top) break;
  }
  return true;
}

// Points back what CheckAndRedirect redirected before `stop`: false once
// there. The elements before it had top's declarations only, so whatever
// names the ancestors' ones now was redirected.
bool Unredirect(const xmlNode* top, xmlNode* node, const Redirects& back, const xmlNode* stop) {
  for (; node; node = node->next) {
    if (node->type != XML_ELEMENT_NODE) continue;
    if (node == stop) return false;
    back.Apply(node);
    if (!Unredirect(top, node->children, back, stop)) return false;
    if (node == top) break;
  }
  return true;
}

// A declaration of top is redundant when the nearest one of its prefix
// among the new ancestors names the same URI.
Redirects RedundantDeclarations(xmlNode* top) {
  Redirects found;
  xmlNode* parent = top->parent;
  if (!parent || parent->type != XML_ELEMENT_NODE) return found;
  for (xmlNs* def = top->nsDef; def && found.size < Redirects::kMax; def = def->next) {
    xmlNs* outer = xmlSearchNs(top->doc, parent, def->prefix);
    if (!outer || !SameText(outer->href, def->href)) continue;
    found.from[found.size] = def;
    found.to[found.size++] = outer;
  }
  return found;
}

}  // namespace

void TidyNamespaces(xmlNode* node) {
  if (node->type != XML_ELEMENT_NODE) return;
  const Redirects redirects = RedundantDeclarations(node);
  const xmlNode* stop = nullptr;
  if (!CheckAndRedirect(node, node, redirects, stop)) {
    if (redirects.size) Unredirect(node, node, redirects.Reversed(), stop);
    xmlDOMWrapReconcileNamespaces(nullptr, node, 1 /* remove redundant */);
    return;
  }
  // The redundant declarations go; their users took the ancestors' ones.
  for (xmlNs** link = &node->nsDef; xmlNs* def = *link;) {
    if (redirects.Map(def) == def) {
      link = &def->next;
      continue;
    }
    *link = def->next;
    OwnerOf(node)->KeepDeclaration(def);
  }
  // More than a round holds: the next round finds the rest.
  if (redirects.size == Redirects::kMax) TidyNamespaces(node);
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
