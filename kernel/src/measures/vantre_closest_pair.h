// The closest pair between two point lists, as the closest-point members
// answer it: walking A-major (every b of B for a[0], then a[1], ...), the
// first pair whose distance is below the touching limit ends the search and
// is the answer; otherwise the answer is the first pair of the smallest
// distance below 1e20 (a later pair at the same distance never replaces it).
// Pairs whose distance is NaN or at least 1e20 are never chosen; when no
// pair qualifies (an empty list among them) there is no answer.
//
// Two measures: kDistance, the Euclidean distance in double precision with
// the touching limit 1e-4, and kSquared, the squared distance from
// single-precision differences summed in double, with the limit 1e-8.
//
//   vantre::PairPick pick = vantre::ClosestPair(a, b, vantre::PairMeasure::kDistance);
//   if (pick.found()) use(a[pick.a], b[pick.b]);
//
// ClosestPair searches a k-d tree over B; ClosestPairByEveryPair is the
// plain double loop over every pair, the reference the tree must match.
#pragma once

#include <cstddef>
#include <vector>

#include "kernel/src/math/vantre_vector.h"

namespace vantre {

enum class PairMeasure { kDistance, kSquared };

struct PairPick {
  static constexpr size_t kNone = static_cast<size_t>(-1);
  size_t a = kNone;
  size_t b = kNone;
  bool found() const { return a != kNone; }
};

PairPick ClosestPair(const std::vector<VantreVector>& a, const std::vector<VantreVector>& b, PairMeasure measure);
PairPick ClosestPairByEveryPair(const std::vector<VantreVector>& a, const std::vector<VantreVector>& b,
                                PairMeasure measure);

}  // namespace vantre
