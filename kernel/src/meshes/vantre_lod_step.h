// VantreLodStep: one level-of-detail step of the mesh record of older
// files, stored between a mesh's vertices and its triangles. Current files
// keep their levels with the part (VantreLodLevel); readers read each old
// step to get past it, keep none of its triangles and only note that the
// file had levels.
//
//   if (!VantreLodStep::SkipSteps(in, context)) return false;   // up to the byte 15
#pragma once

#include <cstdint>

#include "kernel/mesh/vantre_record_context.h"
#include "kernel/mesh/vantre_record_reader.h"

class VantreLodStep {
 public:
  // Ends the list of steps; any other byte introduces one.
  static constexpr uint8_t kEndOfSteps = 15;

  // One step after its introducing byte: u32, u32, u32 triangle count n,
  // then n triangles of six u32 (read past, not kept).
  bool ReadRecord(VantreRecordReader& in);
  // Reads steps until the byte 15 and sets context.levelsFound for each.
  static bool SkipSteps(VantreRecordReader& in, VantreRecordContext& context);

  uint32_t first = 0;
  uint32_t second = 0;
  uint32_t triangleCount = 0;
};
