/*
 * Links each triangle to later ones in the list that share an edge with it. For one triangle at a
 * time, the per-vertex lists yield candidates for each of its three edges, which are merged into
 * ascending order and passed to LinkNeighbour. Links land in the shared triangle array, so later
 * turns see slots filled by earlier ones. The lists must be ascending, since the search and the
 * merge rely on it.
 */
#include "kernel/mesh/src/mesh_link.h"

#include <algorithm>

namespace {

struct Lists {
  const std::vector<uint32_t>& start;
  const std::vector<uint32_t>& entries;

  // Reads start[v + 1], so start needs one entry more than there are vertices.
  size_t Size(uint32_t v) const { return start[v + 1] - start[v]; }
  // The triangles after t in v's list.
  std::pair<const uint32_t*, const uint32_t*> After(uint32_t v, uint32_t t) const {
    const uint32_t* first = entries.data() + start[v];
    const uint32_t* last = entries.data() + start[v + 1];
    return {std::upper_bound(first, last, t), last};
  }
};

bool Contains(const VantreTriangle& u, uint32_t v) { return u.CornerOf(v) >= 0; }

// Later triangles holding both a and b, ascending.
void EdgeCandidates(const std::vector<VantreTriangle>& tris, const Lists& lists, uint32_t t, uint32_t a,
                    uint32_t b, std::vector<uint32_t>& out) {
  out.clear();
  // Walking the shorter list bounds the work: with 1000 and 6 entries, at most 6 triangles are
  // tested.
  const uint32_t shorter = lists.Size(a) <= lists.Size(b) ? a : b;
  const uint32_t other = shorter == a ? b : a;
  auto [it, end] = lists.After(shorter, t);
  for (; it != end; ++it)
    if ((out.empty() || out.back() != *it) && Contains(tris[*it], other)) out.push_back(*it);
}

}  // namespace

void VantreLinkNeighbours(std::vector<VantreTriangle>& tris, const std::vector<uint32_t>& start,
                          const std::vector<uint32_t>& entries) {
  const Lists lists{start, entries};
  std::vector<uint32_t> e01, e02, groupA, groupB;
  for (uint32_t t = 0; t < tris.size(); ++t) {
    VantreTriangle& tri = tris[t];
    // Set before the skip below, so full and degenerate triangles carry the flag too.
    tri.flags |= VantreTriangle::kLinked;
    if (!tri.HasFreeSlot() || tri.IsDegenerate()) continue;
    const uint32_t v0 = tri.vertex[0], v1 = tri.vertex[1], v2 = tri.vertex[2];
    // Corner 0's list: triangles sharing v0 and another corner, ascending.
    EdgeCandidates(tris, lists, t, v0, v1, e01);
    EdgeCandidates(tris, lists, t, v0, v2, e02);
    groupA.clear();
    // A triangle in both lists comes out once: {5, 9} and {7, 9} give 5, 7, 9.
    std::set_union(e01.begin(), e01.end(), e02.begin(), e02.end(), std::back_inserter(groupA));
    for (uint32_t u : groupA) {
      if (tri.neighbour[0] != VantreTriangle::kNoTriangle && tri.neighbour[2] != VantreTriangle::kNoTriangle) break;
      VantreTriangle::LinkNeighbour(tris, t, u);
    }
    // Corner 1's list adds those sharing v1 and v2 but not v0.
    EdgeCandidates(tris, lists, t, v1, v2, groupB);
    for (uint32_t u : groupB) {
      if (tri.neighbour[1] != VantreTriangle::kNoTriangle) break;
      // One that also holds v0 was already in groupA.
      if (!Contains(tris[u], v0)) VantreTriangle::LinkNeighbour(tris, t, u);
    }
  }
}
