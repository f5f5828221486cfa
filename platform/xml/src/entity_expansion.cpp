/*
 * Replaces entity references in a copied node by their content, and writes a node's markup so that
 * it needs no DTD. StandaloneMarkup copies a node only when it holds a reference, and passes the
 * copy to ExpandEntityReferences. ExpandList walks the siblings and what lies below them, while
 * ContentOf supplies the nodes for one reference and calls ExpandList on them in turn. Entities
 * are looked up in the source document throughout, since the copy's document need not declare
 * them.
 */
#include "platform/xml/src/entity_expansion.h"

#include <libxml/entities.h>

#include "platform/xml/src/xml_text.h"

namespace ks::xml {
namespace {

constexpr int kMaxEntityDepth = 16;

struct Expansion {
  xmlDoc* source;
};

void ExpandList(xmlNode* first, Expansion& expansion, int depth);

// The nodes `reference` stands for, in the reference's document; null for
// an external entity or past the limits.
xmlNode* ContentOf(xmlNode* reference, Expansion& expansion, int depth) {
  xmlEntity* entity = xmlGetDocEntity(expansion.source, reference->name);
  // Depth counts entities inside entities, not elements: references at depths 0 to 15 expand, and
  // one at 16 yields null, so ExpandList removes it and puts nothing in its place.
  if (!entity || depth >= kMaxEntityDepth) return nullptr;
  if (entity->etype != XML_INTERNAL_GENERAL_ENTITY && entity->etype != XML_INTERNAL_PREDEFINED_ENTITY) return nullptr;
  xmlNode* content = entity->children ? xmlDocCopyNodeList(reference->doc, entity->children)
                                      : xmlNewDocText(reference->doc, entity->content);
  // Expanded under a holder, so that a reference at the head can go.
  xmlNode* holder = xmlNewDocNode(reference->doc, nullptr, reinterpret_cast<const xmlChar*>("holder"), nullptr);
  if (!holder) {
    xmlFreeNodeList(content);
    return nullptr;
  }
  xmlAddChildList(holder, content);
  ExpandList(holder->children, expansion, depth + 1);
  content = holder->children;
  // Cleared along with the holder's own links, or freeing the holder would take the content with
  // it.
  for (xmlNode* n = content; n; n = n->next) n->parent = nullptr;
  holder->children = holder->last = nullptr;
  xmlFreeNode(holder);
  return content;
}

void ExpandList(xmlNode* first, Expansion& expansion, int depth) {
  for (xmlNode* node = first; node;) {
    // Read first, because a reference node is freed before the loop moves on.
    xmlNode* next = node->next;
    if (node->type == XML_ENTITY_REF_NODE) {
      for (xmlNode* part = ContentOf(node, expansion, depth); part;) {
        // Also read before the insertion: a merged text node is freed, so `part` must not be used
        // after it.
        xmlNode* after = part->next;
        part->next = part->prev = nullptr;
        part->parent = nullptr;
        xmlAddPrevSibling(node, part);  // may merge a text into its neighbour
        part = after;
      }
      xmlUnlinkNode(node);
      xmlFreeNode(node);
    } else {
      if (node->type == XML_ELEMENT_NODE)
        for (xmlAttr* attribute = node->properties; attribute; attribute = attribute->next)
          ExpandList(attribute->children, expansion, depth);
      ExpandList(node->children, expansion, depth);
    }
    node = next;
  }
}

// Whether an entity reference lies in `node`'s attributes or below it.
bool HasReferenceBelow(const xmlNode* node) {
  if (node->type == XML_ELEMENT_NODE)
    for (const xmlAttr* a = node->properties; a; a = a->next)
      for (const xmlNode* n = a->children; n; n = n->next)
        if (n->type == XML_ENTITY_REF_NODE) return true;
  for (const xmlNode* n = node->children; n; n = n->next)
    if (n->type == XML_ENTITY_REF_NODE || HasReferenceBelow(n)) return true;
  return false;
}

}  // namespace

std::string StandaloneMarkup(xmlNode* node) {
  if (!node || !node->doc || node->type == XML_ENTITY_REF_NODE || !HasReferenceBelow(node)) return NodeMarkup(node);
  xmlDoc* scratch = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
  xmlNode* copy = scratch ? xmlDocCopyNode(node, scratch, 1) : nullptr;
  std::string markup;
  if (copy) {
    // The scratch document has no DTD, so names resolve in the node's own document.
    ExpandEntityReferences(copy, node->doc);
    markup = NodeMarkup(copy);
    // The copy was never linked into the scratch document, so freeing that document would not free
    // it; it goes first because freeing a node reads its document.
    xmlFreeNode(copy);
  }
  if (scratch) xmlFreeDoc(scratch);
  return markup;
}

void ExpandEntityReferences(xmlNode* copy, xmlDoc* source) {
  if (!copy || !source || copy->type == XML_ENTITY_REF_NODE) return;
  Expansion expansion{source};
  // Starts at the attributes and children, so `copy` itself is never replaced and the caller's
  // pointer stays valid.
  if (copy->type == XML_ELEMENT_NODE)
    for (xmlAttr* attribute = copy->properties; attribute; attribute = attribute->next)
      ExpandList(attribute->children, expansion, 0);
  ExpandList(copy->children, expansion, 0);
}

}  // namespace ks::xml
