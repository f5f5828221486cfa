// VantreGuidSet: the GUIDs a scene held when a native import began. Each
// node read from the file asks whether its GUID is in the set; a node that
// collides is given a new GUID when the import ends. Lookups cost the same
// whatever the size of the scene.
//
//   VantreGuidSet before;
//   root.RegisterGuids(before);              // every node, the root included
//   if (before.Contains(readGuid)) node.MarkForGuidRenewal();
//   before.Clear();                          // the import is over
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <unordered_set>

#include "platform/base/types.h"

class VantreGuidSet {
 public:
  void Insert(const GUID& guid) { guids_.insert(guid); }
  bool Contains(const GUID& guid) const { return guids_.count(guid) != 0; }
  void Clear() { guids_.clear(); }

 private:
  struct Hash {
    size_t operator()(const GUID& g) const {
      // GUIDs are random: their first eight bytes already spread well.
      uint64_t head;
      std::memcpy(&head, &g, sizeof head);
      return static_cast<size_t>(head);
    }
  };

  std::unordered_set<GUID, Hash> guids_;
};
