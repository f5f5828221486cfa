/*
 * Keeps one stack of identities per thread and walk kind; a guard pops only what it pushed, so
 * guards must end in reverse order, as nested locals do.
 */
#include "results/src/walk_guard.h"

#include <algorithm>
#include <vector>

namespace kserr {
namespace {
std::vector<const IUnknown*>& Path(WalkKind kind) {
  thread_local std::vector<const IUnknown*> paths[3];
  return paths[static_cast<int>(kind)];
}
}  // namespace

WalkGuard::WalkGuard(WalkKind kind, const IUnknown* identity) : kind_(kind) {
  auto& path = Path(kind);
  if (std::find(path.begin(), path.end(), identity) != path.end()) return;
  path.push_back(identity);
  entered_ = true;
}

WalkGuard::~WalkGuard() {
  if (entered_) Path(kind_).pop_back();
}

}  // namespace kserr
