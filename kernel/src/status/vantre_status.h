// VantreStatus: one captured state of (part of) the scene tree, as an
// ordered list of status entries (VantreNodeStatus), parents before their
// children. A status covers the subtree of its root (VantreStatusRoot), and
// its entries find their nodes there by GUID.
//
//   VantreStatus status(root);
//   status.Recapture();                 // one entry per node, pre-order
//   ... the tree changes ...
//   status.Apply();                     // puts it back
//
//   VantreStatus mid(root);
//   mid.Interpolate(a, b, 0.5f);        // only the entries that differ
//
// Stored body: the byte 22, a u32 entry count, then each entry's record
// (see vantre_node_status.h).
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "kernel/src/status/vantre_node_status.h"

class VantreStatus {
 public:
  static constexpr uint8_t kTag = 22;
  using Entries = std::list<std::unique_ptr<VantreNodeStatus>>;

  explicit VantreStatus(std::shared_ptr<VantreStatusRoot> root);

  // Every entry applies itself to its node, in list order.
  void Apply();
  // Entries whose GUID text the map holds take the mapped GUID.
  void Rekey(const std::map<ks::wstring, ks::wstring>& map);
  // The list becomes a fresh capture of the root's subtree: an entry for
  // each assembly and each part instance that places a part.
  void Recapture();
  void Write(std::vector<uint8_t>& out) const;
  // Reads a u32 count and that many entries at the cursor, appending them.
  // A tag other than 9 or 11 ends the list early (true); data that end
  // before the count is met give false, and the status keeps only the
  // entries read completely.
  bool Read(const uint8_t*& cursor, const uint8_t* end);
  // The first entry with that GUID, or null.
  VantreNodeStatus* Find(const GUID& guid) const;
  // Destroys the first entry with that GUID.
  void Remove(const GUID& guid);
  // Entries look their nodes up again on their next use.
  void ForgetNodes();
  // The list becomes the entries of a that differ from b's at the same
  // position, each set to the state between the two at t; false (list
  // untouched) when a and b cover different subtrees.
  bool Interpolate(const VantreStatus& a, const VantreStatus& b, float t);
  // Reorders the list like the reference by GUID: the entries with a
  // counterpart in the reference follow its order, the others keep their
  // own order after them; none is lost or repeated.
  void AlignTo(const VantreStatus& reference);

  const Entries& entries() const { return entries_; }
  const std::shared_ptr<VantreStatusRoot>& root() const { return root_; }

 private:
  Entries entries_;
  std::shared_ptr<VantreStatusRoot> root_;
};
