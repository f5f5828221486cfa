#include "kernel/src/nodes/tree_normal_transfer.h"

#include <unordered_set>

#include "kernel/src/nodes/vantre_part_instance.h"
#include "kernel/src/parts/vantre_part.h"

namespace vantre {

void MoveTreeNormals(VantreNode& tree, const VantreNormalTable& from, VantreNormalTable& to) {
  // Merge first: it is the only step that can fail (allocation), and the
  // tree is still consistent with the source table if it does.
  const uint32_t offset = &from == &to ? 0 : to.Merge(from);
  std::unordered_set<VantrePart*> moved;
  tree.ForEachNode([&](VantreNode& node) {
    if (node.GetNodeType() != VantreNode::kPartInstanceNode) return;
    VantrePart* part = static_cast<VantrePartInstance&>(node).part();
    if (part && moved.insert(part).second) part->AdoptNormalTable(&to, offset);
  });
}

}  // namespace vantre
