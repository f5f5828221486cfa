// VantreBoxTree: a bounding-box hierarchy over numbered items (mesh
// vertices, strip triangles), for the picks that would otherwise test every
// item. Built once from the items' boxes by median splits on the longest
// axis of the centres (leaves of up to eight items); a query walks the nodes
// whose box passes the caller's test and hands over the items of the
// leaves it reaches. The test must be conservative: an item is only left
// out when its box cannot hold a hit.
//
//   VantreBoxTree tree;
//   tree.Build(boxes);                       // one VantreItemBox per item
//   std::vector<uint32_t> items;
//   tree.Query([&](const VantreItemBox& b) { return Near(b); }, items);
//   std::sort(items.begin(), items.end());   // back into item order
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct VantreItemBox {
  float lo[3];
  float hi[3];
};

class VantreBoxTree {
 public:
  void Build(const std::vector<VantreItemBox>& boxes);
  bool empty() const { return nodes_.empty(); }
  size_t ItemCount() const { return items_.size(); }
  size_t MemoryBytes() const { return nodes_.capacity() * sizeof(Node) + items_.capacity() * sizeof(uint32_t); }

  // Appends the items of every leaf reached through nodes that pass test.
  template <class Test>
  void Query(Test&& test, std::vector<uint32_t>& out) const {
    if (nodes_.empty()) return;
    uint32_t stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
      const Node& n = nodes_[stack[--top]];
      if (!test(n.box)) continue;
      if (n.count > 0) {
        out.insert(out.end(), items_.begin() + n.first, items_.begin() + n.first + n.count);
        continue;
      }
      // Inner node: children at its index + 1 and at first.
      stack[top++] = n.first;
      stack[top++] = static_cast<uint32_t>(&n - nodes_.data()) + 1;
    }
  }

 private:
  struct Node {
    VantreItemBox box;
    uint32_t first;  // leaf: first item; inner: the second child
    uint32_t count;  // leaf: items (> 0); inner: 0
  };
  uint32_t BuildRange(const std::vector<VantreItemBox>& boxes, const std::vector<float>& centres, uint32_t first,
                      uint32_t count);

  std::vector<Node> nodes_;
  std::vector<uint32_t> items_;
};
