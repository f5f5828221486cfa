// Linking and unlinking of libxml2 nodes for the DOM objects (internal).
//
// libxml2's own xmlAddChild merges adjacent text nodes and frees the one
// added, which would leave a DOM wrapper pointing at freed memory; the DOM
// keeps every node it was given, so it links nodes itself.
#pragma once

#include <libxml/tree.h>

namespace ks::xml {

// True when `node` may become a child of `parent` (no cycles, no attribute
// or document children, one element at the document level).
bool CanAdopt(xmlNode* parent, xmlNode* node);

// Links an unlinked `node` into `parent` before `before` (null: last).
void LinkChild(xmlNode* parent, xmlNode* node, xmlNode* before);

// Drops namespace declarations of the subtree that its new ancestors
// already make.
void TidyNamespaces(xmlNode* node);

// A new text node of `doc` holding `size` bytes of `text`. A short text is
// kept inside the node, as libxml2's parser keeps it, so that a built tree
// holds one allocation fewer per short text; libxml2 frees and replaces
// such contents itself.
xmlNode* NewText(xmlDoc* doc, const xmlChar* text, size_t size);

// Moves a short heap content of the text node into the node itself.
void KeepShortTextInline(xmlNode* text);

// Clears the wrapper slot of every node of a copied subtree.
void ClearWrappers(xmlNode* node);

}  // namespace ks::xml
