#include "import/sdk3d/src/geometry/polyline_registry.h"

#include <vector>

#include "kernel/iscenegraph2.h"

namespace sdk3d {

PolylineRegistry& PolylineRegistry::Instance() {
  // Never destroyed: at exit, makers still held (polylines that were never
  // finalized or released) must not call into kernels that are gone.
  static PolylineRegistry* registry = new PolylineRegistry;
  return *registry;
}

ks::ComPtr<IUnknown> PolylineRegistry::KeyOf(IUnknown* sceneGraph) {
  ks::ComPtr<IUnknown> key;
  if (sceneGraph) sceneGraph->QueryInterface(IID_IUnknown, key.PutVoid());
  return key;
}

Qiu_PolyLinesMaker* PolylineRegistry::MakerFor(IUnknown* key, ISceneGraph2* sceneGraph2, int partId) {
  std::lock_guard hold(mutex_);
  Scene& scene = scenes_[key];
  if (!scene.key) scene.key = key;
  auto& maker = scene.makers[partId];
  if (!maker) {
    if (sceneGraph2) sceneGraph2->AddRef();
    maker = std::make_unique<Qiu_PolyLinesMaker>(sceneGraph2);
    maker->SetPart(partId);
  }
  return maker.get();
}

bool PolylineRegistry::HasMakers(IUnknown* key) {
  std::lock_guard hold(mutex_);
  auto found = scenes_.find(key);
  return found != scenes_.end() && !found->second.makers.empty();
}

void PolylineRegistry::AddPending(IUnknown* key) {
  std::lock_guard hold(mutex_);
  Scene& scene = scenes_[key];
  if (!scene.key) scene.key = key;
  ++scene.pending;
}

void PolylineRegistry::RemovePending(IUnknown* key) {
  Scene done;
  {
    std::lock_guard hold(mutex_);
    auto found = scenes_.find(key);
    if (found == scenes_.end() || found->second.pending <= 0) return;
    if (--found->second.pending > 0) return;
    done = std::move(found->second);
    scenes_.erase(found);
  }
  // Written outside the lock: the kernel may take its time.
  for (auto& [part, maker] : done.makers) maker->Flush();
}

int PolylineRegistry::Pending(IUnknown* key) {
  std::lock_guard hold(mutex_);
  auto found = scenes_.find(key);
  return found == scenes_.end() ? 0 : found->second.pending;
}

}  // namespace sdk3d
