// A node copied out of its document loses the document's DTD: its entity
// references would no longer resolve where it lands. The copy takes their
// text instead: an internal entity's content (its own references expanded
// in turn), nothing for an external entity, which is never fetched.
//
//   xmlNode* copy = xmlDocCopyNode(node, target, 1);
//   ks::xml::ExpandEntityReferences(copy, node->doc);
#pragma once

#include <libxml/tree.h>

#include <string>

namespace ks::xml {

// Replaces every entity reference below `copy` (and in its attributes) by
// what it stands for in `source`, the document it was copied from. The
// parser has refused loops and amplification already (a document whose
// entities would expand past libxml2's limits does not load); entities
// nested past 16 levels are dropped all the same.
void ExpandEntityReferences(xmlNode* copy, xmlDoc* source);

// The markup of `node` as it stands apart from its document: with its
// entity references expanded as above (NodeMarkup when it has none).
std::string StandaloneMarkup(xmlNode* node);

}  // namespace ks::xml
