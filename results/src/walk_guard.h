// Protection of the recursive walks over nested results (totals, XML)
// against a result that contains itself: a list may be given any object,
// including an ancestor of its own result.
//
// Each walk step enters a guard with the kind of walk and the result's
// identity (its IUnknown); a guard for an identity already on the current
// thread's path of that kind is not entered, and the step then leaves the
// result out (it is already counted or written higher up). Walks of different kinds nest freely
// (the XML writer asks each result for its totals).
//
//   WalkGuard guard(WalkKind::kTotals, identity);
//   if (!guard.Entered()) return ownPartOnly;
#pragma once

#include "platform/com/unknown.h"

namespace kserr {

enum class WalkKind { kTotals, kXml, kReach };

class WalkGuard {
 public:
  WalkGuard(WalkKind kind, const IUnknown* identity);
  ~WalkGuard();
  WalkGuard(const WalkGuard&) = delete;
  WalkGuard& operator=(const WalkGuard&) = delete;

  bool Entered() const { return entered_; }

 private:
  WalkKind kind_;
  bool entered_ = false;
};

}  // namespace kserr
