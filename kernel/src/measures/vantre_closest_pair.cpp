// The closest pair between two point lists: a k-d tree over B, then for
// each point of A in order a search bounded by the best distance so far.
//
// The tree must answer exactly what the loop over every pair answers, ties
// included. Three things keep it so:
// - each candidate's distance is computed by the very function the loop
//   uses, so the values compared are the same bits;
// - a box is skipped only when its lower bound exceeds what could still
//   win. The bound repeats the distance's own operations on the gaps to
//   the box, and rounding is monotone, so no point inside the box can have
//   a smaller computed distance (a small relative margin covers a compiler
//   that fuses a multiply-add in one and not the other);
// - equal points of B keep only their first index (a later copy never wins
//   a tie), and among points at the same distance the lower index wins.
#include "kernel/src/measures/vantre_closest_pair.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vantre {
namespace {

// The largest distance a pair may have and still be chosen (exclusive).
constexpr double kNoPair = 1e20;
// Leaves hold at most this many points.
constexpr uint32_t kLeafSize = 8;
// A box is skipped when its bound exceeds the limit by more than this part.
constexpr double kBoundMargin = 1e-9;

struct Distance {
  static constexpr double kTouching = 1e-4;
  static double Measure(const VantreVector& p, const VantreVector& q) { return p.Distance(q); }
  // The distance's operations applied to the gaps between p and the box.
  static double Bound(const VantreVector& p, const float lo[3], const float hi[3]) {
    const float c[3] = {p.x, p.y, p.z};
    double g[3];
    for (int k = 0; k < 3; ++k) {
      const double v = c[k];
      g[k] = v < lo[k] ? static_cast<double>(lo[k]) - v : v > hi[k] ? v - static_cast<double>(hi[k]) : 0.0;
    }
    return std::sqrt(g[0] * g[0] + g[1] * g[1] + g[2] * g[2]);
  }
};

struct Squared {
  static constexpr double kTouching = 1e-8;
  static double Measure(const VantreVector& p, const VantreVector& q) {
    const float dx = p.x - q.x, dy = p.y - q.y, dz = p.z - q.z;
    return double(dx) * dx + double(dy) * dy + double(dz) * dz;
  }
  static double Bound(const VantreVector& p, const float lo[3], const float hi[3]) {
    const float c[3] = {p.x, p.y, p.z};
    float g[3];
    for (int k = 0; k < 3; ++k) g[k] = c[k] < lo[k] ? lo[k] - c[k] : c[k] > hi[k] ? c[k] - hi[k] : 0.0f;
    return double(g[0]) * g[0] + double(g[1]) * g[1] + double(g[2]) * g[2];
  }
};

bool IsFinite(const VantreVector& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// What one point of A has found in B so far.
struct Row {
  double limit;  // the distance a candidate must beat (or equal, with a lower index)
  bool found = false;
  size_t b = 0;
  bool touched = false;  // some point is closer than the touching limit
  size_t touch = 0;      // the lowest such index
};

class Tree {
 public:
  explicit Tree(const std::vector<VantreVector>& b) {
    items_.reserve(b.size());
    for (size_t i = 0; i < b.size(); ++i) {
      // A point with an infinite or NaN coordinate has no distance below 1e20.
      if (IsFinite(b[i])) items_.push_back({b[i], i});
    }
    std::sort(items_.begin(), items_.end(), [](const Item& l, const Item& r) {
      if (l.p.x != r.p.x) return l.p.x < r.p.x;
      if (l.p.y != r.p.y) return l.p.y < r.p.y;
      if (l.p.z != r.p.z) return l.p.z < r.p.z;
      return l.index < r.index;
    });
    items_.erase(std::unique(items_.begin(), items_.end(),
                             [](const Item& l, const Item& r) {
                               return l.p.x == r.p.x && l.p.y == r.p.y && l.p.z == r.p.z;
                             }),
                 items_.end());
    if (!items_.empty()) {
      nodes_.reserve(2 * (items_.size() / kLeafSize + 1));
      Build(0, static_cast<uint32_t>(items_.size()));
    }
  }

  bool empty() const { return items_.empty(); }

  template <class M>
  void Search(const VantreVector& p, Row& row, std::vector<std::pair<uint32_t, double>>& stack) const {
    stack.clear();
    stack.push_back({0, M::Bound(p, nodes_[0].lo, nodes_[0].hi)});
    while (!stack.empty()) {
      const auto [id, bound] = stack.back();
      stack.pop_back();
      const Node& node = nodes_[id];
      const double limit = row.touched ? M::kTouching : row.limit;
      if (bound > limit + limit * kBoundMargin) continue;
      if (row.touched && node.minIndex > row.touch) continue;
      if (node.left == 0) {
        for (uint32_t k = node.first; k < node.first + node.count; ++k) Consider<M>(p, items_[k], row);
        continue;
      }
      const double left = M::Bound(p, nodes_[node.left].lo, nodes_[node.left].hi);
      const double right = M::Bound(p, nodes_[node.right].lo, nodes_[node.right].hi);
      // The nearer box goes on top, so it is searched first.
      if (left <= right) {
        stack.push_back({node.right, right});
        stack.push_back({node.left, left});
      } else {
        stack.push_back({node.left, left});
        stack.push_back({node.right, right});
      }
    }
  }

 private:
  struct Item {
    VantreVector p;
    size_t index;
  };
  struct Node {
    float lo[3], hi[3];
    uint32_t first = 0, count = 0;
    uint32_t left = 0, right = 0;  // left 0: a leaf (the root is no one's child)
    size_t minIndex = 0;
  };

  template <class M>
  static void Consider(const VantreVector& p, const Item& item, Row& row) {
    const double d = M::Measure(p, item.p);
    if (std::fabs(d) < M::kTouching) {
      if (!row.touched || item.index < row.touch) {
        row.touched = true;
        row.touch = item.index;
      }
      return;
    }
    if (row.touched) return;
    if (d < row.limit || (d == row.limit && row.found && item.index < row.b)) {
      row.limit = d;
      row.b = item.index;
      row.found = true;
    }
  }

  static float Coordinate(const VantreVector& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

  uint32_t Build(uint32_t first, uint32_t count) {
    const uint32_t id = static_cast<uint32_t>(nodes_.size());
    nodes_.emplace_back();
    Node node;
    node.first = first;
    node.count = count;
    node.minIndex = items_[first].index;
    for (int k = 0; k < 3; ++k) node.lo[k] = node.hi[k] = Coordinate(items_[first].p, k);
    for (uint32_t i = first + 1; i < first + count; ++i) {
      for (int k = 0; k < 3; ++k) {
        const float c = Coordinate(items_[i].p, k);
        node.lo[k] = std::min(node.lo[k], c);
        node.hi[k] = std::max(node.hi[k], c);
      }
      node.minIndex = std::min(node.minIndex, items_[i].index);
    }
    if (count > kLeafSize) {
      int axis = 0;
      for (int k = 1; k < 3; ++k) {
        if (double(node.hi[k]) - node.lo[k] > double(node.hi[axis]) - node.lo[axis]) axis = k;
      }
      const uint32_t half = count / 2;
      std::nth_element(items_.begin() + first, items_.begin() + first + half, items_.begin() + first + count,
                       [axis](const Item& l, const Item& r) { return Coordinate(l.p, axis) < Coordinate(r.p, axis); });
      node.left = Build(first, half);
      node.right = Build(first + half, count - half);
    }
    nodes_[id] = node;
    return id;
  }

  std::vector<Item> items_;
  std::vector<Node> nodes_;
};

template <class M>
PairPick Search(const std::vector<VantreVector>& a, const std::vector<VantreVector>& b) {
  const Tree tree(b);
  if (tree.empty()) return {};
  PairPick pick;
  double best = kNoPair;
  std::vector<std::pair<uint32_t, double>> stack;
  stack.reserve(128);
  for (size_t i = 0; i < a.size(); ++i) {
    if (!IsFinite(a[i])) continue;
    Row row{best};
    tree.Search<M>(a[i], row, stack);
    if (row.touched) return {i, row.touch};
    if (row.found) {
      best = row.limit;
      pick = {i, row.b};
    }
  }
  return pick;
}

template <class M>
PairPick EveryPair(const std::vector<VantreVector>& a, const std::vector<VantreVector>& b) {
  PairPick pick;
  double best = kNoPair;
  for (size_t i = 0; i < a.size(); ++i) {
    for (size_t j = 0; j < b.size(); ++j) {
      const double d = M::Measure(a[i], b[j]);
      if (d < best) {
        pick = {i, j};
        if (std::fabs(d) < M::kTouching) return pick;
        best = d;
      }
    }
  }
  return pick;
}

}  // namespace

PairPick ClosestPair(const std::vector<VantreVector>& a, const std::vector<VantreVector>& b, PairMeasure measure) {
  if (a.empty() || b.empty()) return {};
  // The tree numbers its points in 32 bits.
  if (b.size() >= UINT32_MAX) return ClosestPairByEveryPair(a, b, measure);
  return measure == PairMeasure::kDistance ? Search<Distance>(a, b) : Search<Squared>(a, b);
}

PairPick ClosestPairByEveryPair(const std::vector<VantreVector>& a, const std::vector<VantreVector>& b,
                                PairMeasure measure) {
  return measure == PairMeasure::kDistance ? EveryPair<Distance>(a, b) : EveryPair<Squared>(a, b);
}

}  // namespace vantre
