#include "kernel/vantre_part_instance.h"

bool VantrePartInstance::GetChildItem(int index, ks::wstring& text, int& element) const {
  text = guidText();
  if (index > GetChildrenCount()) return false;
  element = index;
  return true;
}

int VantrePartInstance::RemoveById(uint32_t id) {
  if (internalId() != id) return 0;
  UpdateBoundingBox();
  return 1;
}

void VantrePartInstance::ApplyExplodeToTransform() {
  // W = own world x own explode x parent's inverse world: the instance keeps
  // its drawn place with the explode now part of its transform.
  VantreMatrix w = AccumulatedMatrix(Slot::kTransform);
  if (const VantreMatrix* explode = explodeTransform()) {
    w.Multiply(*explode);
    DropMatrix(Slot::kExplode);
  }
  if (parent()) w.Multiply(parent()->AccumulatedMatrix(Slot::kTransform).Inverted());
  ReplaceMatrix(Slot::kTransform, w);
  UpdateBoundingBox();
}

void VantrePartInstance::PushExplodeDown(uint32_t, const VantreMatrix& x, const VantreMatrix& m,
                                         const VantreMatrix& parentWorld) {
  const VantreMatrix own = MatrixOrIdentity(Slot::kExplode);
  // W = own world x Q x N x parent's inverse world, with Q = own explode x X
  // and N = M x inverse(own explode).
  VantreMatrix w = MatrixOrIdentity(Slot::kTransform);
  w.Multiply(parentWorld);
  w.Multiply(own);
  w.Multiply(x);
  w.Multiply(m);
  w.Multiply(own.Inverted());
  w.Multiply(parentWorld.Inverted());
  ReplaceMatrix(Slot::kTransform, w);
}
