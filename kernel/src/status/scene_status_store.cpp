#include "kernel/src/status/scene_status_store.h"

#include <atomic>

namespace {

std::atomic<int> nextStatusId{1};

}  // namespace

int SceneStatusStore::Add(std::unique_ptr<VantreStatus> status) {
  const int id = nextStatusId++;
  statuses_[id] = std::move(status);
  return id;
}

VantreStatus* SceneStatusStore::Find(int id) const {
  auto it = statuses_.find(id);
  return it == statuses_.end() ? nullptr : it->second.get();
}

void SceneStatusStore::ForgetNodes() {
  for (auto& [id, status] : statuses_) status->ForgetNodes();
}
