// IKS_Node's dispatch table, defined once in ks_node_dispatch.cpp (part of
// orbis3d_dispatch_core): the node object implements IKS_Node with
// ks::Dual<IKS_Node>, which finds the table through KsDispatchTableOf.
#pragma once

#include "viewer3d/iks_node.h"

namespace ks {
class DispatchTable;
}

const ks::DispatchTable& KsDispatchTableOf(IKS_Node*);
