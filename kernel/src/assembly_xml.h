// Pieces of the assembly XML text that assemblies and part instances share.
#pragma once

#include "kernel/src/vantre_node.h"

namespace vantre {

// 100 plus the lengths of the node's GUID text and name.
size_t NodeXmlBudget(const VantreNode& node);

// Appends "<tag GUID=\"..\" Visible=\"..\"><Name><![CDATA[name]]></Name>".
// Visible is "true"/"false" when every element below agrees on the shown
// bit, else "partial".
void WriteNodeOpening(ks::wstring& out, ks::wstring_view tag, VantreNode& node);

}  // namespace vantre
