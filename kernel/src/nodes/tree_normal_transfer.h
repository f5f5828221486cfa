// MoveTreeNormals: carries the corner normals of a node tree from one
// normal table to another when the tree changes scene.
//
//   MoveTreeNormals(*tree, sourceScene.normals, targetScene.normals);
//
// The source table is appended to the target (no de-duplication, so the
// shift is a plain offset), then every part placed in the tree is linked to
// the target and its meshes' indices are shifted. A part placed by several
// instances is shifted once. Afterwards nothing in the tree refers to the
// source table, which may then be cleared or destroyed.
#pragma once

#include "kernel/mesh/vantre_normal_table.h"
#include "kernel/src/nodes/vantre_node.h"

namespace vantre {

void MoveTreeNormals(VantreNode& tree, const VantreNormalTable& from, VantreNormalTable& to);

}  // namespace vantre
