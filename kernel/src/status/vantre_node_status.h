// Status entries: the remembered state of one node of a scene status.
//
// VantreNodeStatus keeps a node's transform, explode transform and shown
// flag; VantrePartInstanceStatus adds the appearance of each element of the
// instance's part, in element order. An entry names its node by GUID and
// finds it through the VantreStatusRoot of its status (the subtree the
// status covers), caching the pointer until ForgetNode:
//
//   auto entry = std::make_unique<VantrePartInstanceStatus>(root, node.guid(), &node);
//   entry->Capture();            // node -> entry
//   ... the node changes ...
//   entry->Apply();              // entry -> node
//
// The shown flag of a node is the render-mode bit 0x1000 of the elements of
// its subtree: 1 when every element shows (a subtree without elements
// counts as shown). Applying 1 shows the subtree; applying 0 leaves it, as
// a 0 may stand for a subtree of which only some elements were hidden, and
// those are restored by the part-instance entries of the same status.
//
// Entry records, little-endian: tag (9 node, 11 part instance), GUID,
// shown byte, transform and explode transform as matrix records
// (VantreMatrix::WriteRecord); a part-instance entry then a u32 count and
// that many 30-byte short appearance records.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "kernel/src/math/vantre_matrix.h"
#include "kernel/src/nodes/vantre_node.h"
#include "kernel/src/parts/vantre_appearance.h"
#include "platform/base/types.h"
#include "platform/base/wstr.h"

// The subtree a status covers: its root node, and the search of the nodes
// of that subtree by GUID. Both answer null for what is no longer in the
// tree, so an entry of a removed node does nothing.
class VantreStatusRoot {
 public:
  virtual ~VantreStatusRoot() = default;
  virtual VantreNode* node() = 0;
  virtual VantreNode* Find(const GUID& guid) = 0;
};

class VantreNodeStatus {
 public:
  static constexpr uint8_t kTag = 9;

  explicit VantreNodeStatus(std::shared_ptr<VantreStatusRoot> root);
  VantreNodeStatus(std::shared_ptr<VantreStatusRoot> root, const GUID& guid, VantreNode* node);
  VantreNodeStatus(const VantreNodeStatus&) = default;
  VantreNodeStatus& operator=(const VantreNodeStatus&) = delete;
  virtual ~VantreNodeStatus() = default;

  virtual uint8_t tag() const { return kTag; }
  // Appends the entry record, tag included.
  virtual void WriteRecord(std::vector<uint8_t>& out) const;
  // Reads the record after its tag and advances the cursor; false when the
  // data end first (the entry may then hold part of the record).
  virtual bool ReadRecord(const uint8_t*& cursor, const uint8_t* end);
  // Node -> entry; nothing when the node cannot be found.
  virtual void Capture();
  // Entry -> node; nothing when the node cannot be found.
  virtual void Apply();
  // Replaces the GUID when the map holds its braced upper-case text.
  void RemapGuid(const std::map<ks::wstring, ks::wstring>& map);
  virtual std::unique_ptr<VantreNodeStatus> Clone() const;
  // This entry becomes the state between first (t = 0) and second (t = 1);
  // nothing changes when the two belong to different nodes.
  virtual void Interpolate(const VantreNodeStatus& first, const VantreNodeStatus& second, float t);
  // Same transforms, explode transforms and shown flag (and, for part
  // instances, the same appearances); entries of another kind differ.
  virtual bool IsEqual(const VantreNodeStatus& other) const;

  const GUID& guid() const { return guid_; }
  void ForgetNode() { node_ = nullptr; }
  const VantreMatrix& transform() const { return transform_; }
  const VantreMatrix& explodeTransform() const { return explodeTransform_; }
  uint8_t visible() const { return visible_; }
  const std::shared_ptr<VantreStatusRoot>& root() const { return root_; }

 protected:
  // The node, looked up through the root when not cached; null when gone.
  VantreNode* ResolveNode();

 private:
  VantreMatrix transform_;
  VantreMatrix explodeTransform_;
  uint8_t visible_ = 0;
  VantreNode* node_ = nullptr;
  GUID guid_{};
  std::shared_ptr<VantreStatusRoot> root_;
};

class VantrePartInstanceStatus : public VantreNodeStatus {
 public:
  static constexpr uint8_t kTag = 11;

  using VantreNodeStatus::VantreNodeStatus;

  uint8_t tag() const override { return kTag; }
  void WriteRecord(std::vector<uint8_t>& out) const override;
  bool ReadRecord(const uint8_t*& cursor, const uint8_t* end) override;
  void Capture() override;
  void Apply() override;
  std::unique_ptr<VantreNodeStatus> Clone() const override;
  void Interpolate(const VantreNodeStatus& first, const VantreNodeStatus& second, float t) override;
  bool IsEqual(const VantreNodeStatus& other) const override;

  const std::vector<VantreAppearance>& appearances() const { return appearances_; }

 private:
  std::vector<VantreAppearance> appearances_;
};
