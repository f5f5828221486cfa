// VantrePartInstance: the leaf node of the scene tree. It places one shared
// part in the scene and gives that placement its own identity (the part
// keeps per-instance looks under the instance's GUID text). An instance
// may hold no part yet: it then has no geometry, no box and no hits, and
// counts as one part instance.
#pragma once

#include "kernel/vantre_node.h"

class VantrePartInstance : public VantreNode {
 public:
  VantrePartInstance() = default;

  int GetNodeType() const override { return kPartInstanceNode; }
  int GetNumberOfPartInstances() const override { return 1; }
  // The elements of the part count as children (none without a part).
  int GetChildrenCount() const override { return 0; }
  // Writes the own GUID text; true with element = index while the index
  // does not exceed the element count.
  bool GetChildItem(int index, ks::wstring& guidText, int& element) const override;

  VantreNode* FindById(uint32_t id) override { return internalId() == id ? this : nullptr; }
  VantreNode* FindByGuid(const GUID& g) override { return guid() == g ? this : nullptr; }
  int RemoveById(uint32_t id) override;

  void ApplyExplodeToTransform() override;
  void PushExplodeDown(uint32_t origin, const VantreMatrix& x, const VantreMatrix& m,
                       const VantreMatrix& parentWorld) override;
};
