// The assembly XML text of a subtree: one element per node ("VantreAssy"
// around its children, "VantrePartInstance" with, in the full form, its
// part and the part's elements), no declaration and no whitespace between
// elements. The tree is walked without recursion, and the Visible
// attribute of every node comes from one pass over the subtree, so the
// text of a tree of any depth costs time linear in its nodes and elements.
#pragma once

#include "kernel/src/nodes/vantre_node.h"

namespace vantre {

// 100 plus the lengths of the node's GUID text and name.
size_t NodeXmlBudget(const VantreNode& node);

// The character budget of the text WriteTreeXml writes (full: with parts).
size_t TreeXmlLength(VantreNode& top, bool full);

// Appends the text of the subtree at `top`. Visible is "true"/"false" when
// every element below a node agrees on the shown bit, else "partial".
void WriteTreeXml(VantreNode& top, bool full, ks::wstring& out);

}  // namespace vantre
