// The mesh's pick index: made on the first pick of a big enough mesh,
// dropped with its geometry.
#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/picking/vantre_mesh_pick_index.h"

VantreMeshPickIndex* VantreTriMesh::PickIndex() {
  if (pickIndexStale_.exchange(false)) pickIndex_.reset();
  if (data_.IsBuilding() || data_.GetTriangleCount() < pickIndexMinimum_) return nullptr;
  if (!pickIndex_) pickIndex_ = std::make_unique<VantreMeshPickIndex>();
  return pickIndex_.get();
}

void VantreTriMesh::ResetPickIndex() {
  pickIndexStale_ = false;
  pickIndex_.reset();
}

size_t VantreTriMesh::PickIndexBytes() const { return pickIndex_ ? pickIndex_->MemoryBytes() : 0; }
