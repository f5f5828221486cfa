// Corner colours handed to a part for all its meshes at once, in element order.
#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/parts/vantre_part.h"

void VantrePart::SetVerticesColor(const uint32_t* colours, size_t count) {
  if (!colours) return;
  std::lock_guard lock(elementListLock_);
  size_t offset = 0;
  for (auto& e : elements_) {
    auto* mesh = dynamic_cast<VantreTriMesh*>(e.get());
    if (!mesh) continue;
    e->EnsureLoaded();
    const size_t share = 3 * mesh->GetTriangleCount();
    if (share > count - offset) continue;
    if (mesh->SetTriangleColours(colours + offset, share)) offset += share;
  }
}
