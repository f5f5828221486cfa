// VantreBBox: an axis-aligned float box with a valid flag, kept in scene
// coordinates by the nodes. The empty box has min +1e28, max -1e28 and
// valid 0, exactly as the stored forms expect.
#pragma once

#include <cstdint>

class VantreBBox {
 public:
  float minX, maxX, minY, maxY, minZ, maxZ;
  int32_t valid;

  VantreBBox() { Reset(); }

  void Reset();
  bool IsEmpty() const { return valid == 0; }
  void CopyFrom(const VantreBBox& other) { *this = other; }
  // Nothing when other is not valid.
  void Union(const VantreBBox& other);
  void AddPoint(float x, float y, float z);
  float Diagonal() const;
};
