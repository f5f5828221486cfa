// What the assembly tree keeps as each item's data: a pointer to a record
// the tree owns, a scene item's permanent identity (the instance GUID text
// and element id the 3D control resolves with SceneGetKSNodeFromID) or an
// annotation's id.
//
//   auto* scene = ksui::SceneDataOf(items.ItemData(item));   // null for another kind
//   if (scene) control->SceneGetKSNodeFromID(ks::Bstr(scene->instanceGuid).Get(), scene->elementId, ...);
#pragma once

#include <cstdint>

#include "platform/base/types.h"
#include "platform/base/wstr.h"

namespace ksui {

struct TreeNodeData {
  static constexpr int32_t kScene = 1;
  static constexpr int32_t kAnnotation = 2;
  explicit TreeNodeData(int32_t k) : kind(k) {}
  virtual ~TreeNodeData() = default;
  int32_t kind;
};

// The root is ("0", 0); assemblies and part instances (guid, 0); a
// geometry element (its part instance's guid, its id).
struct SceneNodeData final : TreeNodeData {
  SceneNodeData(ks::wstring guid, LONG element) : TreeNodeData(kScene), instanceGuid(std::move(guid)), elementId(element) {}
  ks::wstring instanceGuid;
  LONG elementId;
};

struct AnnotationNodeData final : TreeNodeData {
  explicit AnnotationNodeData(LONG id) : TreeNodeData(kAnnotation), annotationId(id) {}
  LONG annotationId;
};

inline TreeNodeData* NodeDataOf(intptr_t data) { return reinterpret_cast<TreeNodeData*>(data); }
inline SceneNodeData* SceneDataOf(intptr_t data) {
  TreeNodeData* record = NodeDataOf(data);
  return record && record->kind == TreeNodeData::kScene ? static_cast<SceneNodeData*>(record) : nullptr;
}

}  // namespace ksui
