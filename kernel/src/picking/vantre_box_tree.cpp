/*
 * Builds the hierarchy as a flat node array over a permutation of the item numbers. Build computes
 * the box centres, and BuildRange reorders items_ in place while it splits, so each node covers
 * one contiguous range. The boxes are read only while building; afterwards Query needs just nodes_
 * and items_.
 */
#include "kernel/src/picking/vantre_box_tree.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr uint32_t kLeafItems = 8;

void Grow(VantreItemBox& into, const VantreItemBox& b) {
  for (int a = 0; a < 3; ++a) {
    into.lo[a] = std::min(into.lo[a], b.lo[a]);
    into.hi[a] = std::max(into.hi[a], b.hi[a]);
  }
}

}  // namespace

void VantreBoxTree::Build(const std::vector<VantreItemBox>& boxes) {
  nodes_.clear();
  items_.resize(boxes.size());
  std::iota(items_.begin(), items_.end(), 0u);
  if (boxes.empty()) return;
  std::vector<float> centres(3 * boxes.size());
  for (size_t i = 0; i < boxes.size(); ++i)
    for (int a = 0; a < 3; ++a) centres[3 * i + a] = 0.5f * (boxes[i].lo[a] + boxes[i].hi[a]);
  // Only an estimate: 20 items split into 10 and 10, then four leaves of 5, giving 7 nodes where 6
  // were reserved.
  nodes_.reserve(2 * (boxes.size() / kLeafItems + 1));
  BuildRange(boxes, centres, 0, static_cast<uint32_t>(boxes.size()));
  nodes_.shrink_to_fit();
}

// Median splits halve every range, so the depth stays below 32 and the
// recursion (and the query's stack of 64) never runs out.
uint32_t VantreBoxTree::BuildRange(const std::vector<VantreItemBox>& boxes, const std::vector<float>& centres,
                                   uint32_t first, uint32_t count) {
  const uint32_t index = static_cast<uint32_t>(nodes_.size());
  // Pushed before its children so that the first child lands at index + 1. Growth may move the
  // array, hence nodes are reached by index and not by a held reference.
  nodes_.push_back({boxes[items_[first]], first, count});
  if (count <= kLeafItems) {
    for (uint32_t k = first + 1; k < first + count; ++k) Grow(nodes_[index].box, boxes[items_[k]]);
    return index;
  }
  float lo[3], hi[3];
  for (int a = 0; a < 3; ++a) lo[a] = hi[a] = centres[3 * items_[first] + a];
  for (uint32_t k = first; k < first + count; ++k)
    for (int a = 0; a < 3; ++a) {
      lo[a] = std::min(lo[a], centres[3 * items_[k] + a]);
      hi[a] = std::max(hi[a], centres[3 * items_[k] + a]);
    }
  int axis = 0;
  for (int a = 1; a < 3; ++a)
    if (hi[a] - lo[a] > hi[axis] - lo[axis]) axis = a;
  const uint32_t half = count / 2;
  auto begin = items_.begin() + first;
  // The split goes by count, not by position, so items with equal centres still divide and the
  // recursion ends.
  std::nth_element(begin, begin + half, begin + count,
                   [&](uint32_t p, uint32_t q) { return centres[3 * p + axis] < centres[3 * q + axis]; });
  BuildRange(boxes, centres, first, half);  // at index + 1
  const uint32_t second = BuildRange(boxes, centres, first + half, count - half);
  VantreItemBox box = nodes_[index + 1].box;
  Grow(box, nodes_[second].box);
  // Count 0 marks the node as inner for Query, and first now holds the second child.
  nodes_[index] = {box, second, 0};
  return index;
}
