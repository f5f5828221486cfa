/*
 * Holds a leader's points in a vector that AddLeader replaces as a whole and GetLeader exposes
 * without copying, so the caller must not free what it receives.
 */
#include "pmi/src/annotations/ks_leader.h"

#include "platform/com/com_guard.h"

namespace pmi {

HRESULT KS_Leader::get_StartTerminatorType(LeaderTerminatorType* out) {
  if (!out) return E_POINTER;
  *out = NoTerminator;
  return S_OK;
}

// Terminators are neither kept, drawn nor saved: the put accepts any value
// and changes nothing.
HRESULT KS_Leader::put_StartTerminatorType(LeaderTerminatorType) { return S_OK; }

HRESULT KS_Leader::get_EndTerminatorType(LeaderTerminatorType* out) {
  if (!out) return E_POINTER;
  *out = NoTerminator;
  return S_OK;
}

// As put_StartTerminatorType: nothing is kept.
HRESULT KS_Leader::put_EndTerminatorType(LeaderTerminatorType) { return S_OK; }

HRESULT KS_Leader::GetLeader(_KS_PointStruct** leaderLine, int* noPoints) {
  // Both outputs are required; a leader without points answers null and 0 with S_OK.
  if (!leaderLine || !noPoints) return E_POINTER;
  *leaderLine = points_.empty() ? nullptr : points_.data();
  *noPoints = static_cast<int>(points_.size());
  return S_OK;
}

HRESULT KS_Leader::AddLeader(_KS_PointStruct* leaderLine, int noPoints) {
  // A count of zero or less empties the leader and comes before the pointer check, so
  // AddLeader(nullptr, 0) is a valid way to clear it.
  if (noPoints <= 0) {
    points_.clear();
    points_.shrink_to_fit();
    return S_OK;
  }
  if (!leaderLine) return E_POINTER;
  return ks::Guarded([&] {
    points_.assign(leaderLine, leaderLine + noPoints);
    return S_OK;
  });
}

}  // namespace pmi
