// SceneStatusStore: the scene statuses a scene has captured or loaded, by
// id. Ids are unique in the process (the first is 1) and never given out
// again, so an id a caller kept cannot name another scene's status later.
//
//   const int id = store.Add(std::move(status));
//   if (VantreStatus* s = store.Find(id)) s->Apply();
#pragma once

#include <map>
#include <memory>

#include "kernel/src/status/vantre_status.h"

class SceneStatusStore {
 public:
  int Add(std::unique_ptr<VantreStatus> status);
  VantreStatus* Find(int id) const;
  // False when no status has that id.
  bool Erase(int id) { return statuses_.erase(id) == 1; }
  void Clear() { statuses_.clear(); }
  // The status with the lowest id, or null.
  VantreStatus* First() const { return statuses_.empty() ? nullptr : statuses_.begin()->second.get(); }
  // Nodes left the tree: every status looks its nodes up again.
  void ForgetNodes();

 private:
  std::map<int, std::unique_ptr<VantreStatus>> statuses_;
};
