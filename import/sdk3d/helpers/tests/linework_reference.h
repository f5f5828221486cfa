// The stitching exactly as the maker describes it, with whole-bucket scans:
// the reference the fast maker is compared with. Quadratic; small inputs.
#pragma once

#include <array>
#include <vector>

#include "import/sdk3d/helpers/qiu_polylines_maker.h"

namespace linework_reference {

// The piece is an index into the input. The chainStart flag is set only on the first piece of a
// second or later chain, where the writer has to move.
struct Placed {
  int piece;
  bool reversed;
  bool chainStart;
};

inline std::vector<Placed> Stitch(const std::vector<Qiu_PolyElement>& pieces) {
  std::vector<Placed> out;
  if (pieces.empty()) return out;
  // Indices go in ascending, so a bucket lists its pieces as added. The hash gives 0 to 98, which
  // leaves the last bucket empty.
  std::array<std::vector<int>, 100> startBuckets, endBuckets;
  for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
    startBuckets[Qiu_PointHash(pieces[i].start)].push_back(i);
    endBuckets[Qiu_PointHash(pieces[i].end)].push_back(i);
  }
  std::vector<bool> visited(pieces.size(), false);
  // Both the bucket and the point must match, so near points in different buckets don't join.
  auto first = [&](const std::array<std::vector<int>, 100>& buckets, bool byStart, const Qiu_Point& p) {
    for (int i : buckets[Qiu_PointHash(p)])
      if (!visited[i] && (byStart ? pieces[i].start : pieces[i].end) == p) return i;
    return -1;
  };
  int current = 0;
  bool newChain = false;
  for (;;) {
    std::vector<Placed> chain{{current, false, false}};
    visited[current] = true;
    Qiu_Point end = pieces[current].end, start = pieces[current].start;
    for (;;) {
      // Starts are tried before ends; the other order could pick another piece where several meet.
      int p = first(startBuckets, true, end);
      if (p >= 0) {
        visited[p] = true;
        chain.push_back({p, false, false});
        end = pieces[p].end;
        continue;
      }
      p = first(endBuckets, false, end);
      if (p < 0) break;
      visited[p] = true;
      chain.push_back({p, true, false});
      end = pieces[p].start;
    }
    for (;;) {
      // A piece that starts at the chain's start goes in front reversed, so its end becomes the
      // new start.
      int p = first(startBuckets, true, start);
      if (p >= 0) {
        visited[p] = true;
        chain.insert(chain.begin(), {p, true, false});
        start = pieces[p].end;
        continue;
      }
      p = first(endBuckets, false, start);
      if (p < 0) break;
      visited[p] = true;
      chain.insert(chain.begin(), {p, false, false});
      start = pieces[p].start;
    }
    // Set only now, because pieces put in front change which one is first.
    chain.front().chainStart = newChain;
    out.insert(out.end(), chain.begin(), chain.end());
    current = -1;
    // The restart goes by start bucket before input order: an unvisited piece 5 in bucket 0 comes
    // before piece 1 in bucket 2.
    for (int b = 0; b < 99 && current < 0; ++b)
      for (int i : startBuckets[b])
        if (!visited[i]) {
          current = i;
          break;
        }
    if (current < 0) break;
    newChain = true;
  }
  return out;
}

}  // namespace linework_reference
