// File versions at which the native record layouts changed, and the limits
// the layouts share between their writers and readers. A reader is handed
// the version of the file it reads (VantreRecordContext::version) and picks
// the layout with these thresholds; writers always write the current layout
// (VantreRecordContext::kCurrentVersion).
//
//   if (context.version < vantre::kByteTagVersion) ... // u32 tags
#pragma once

#include <cstddef>

namespace vantre {

// From here on record tags inside a part are single bytes (u32 before).
constexpr int kByteTagVersion = 423;
// From here on mesh triangles store normal indices (three f32 normals before)
// and mesh bodies carry legacy level blocks.
constexpr int kIndexedTriangleVersion = 424;
// From here on a part record ends with 17 and may carry levels (16).
constexpr int kLevelsVersion = 448;
// From here on a mesh payload carries a second (internal) colour triple.
constexpr int kSecondColourVersion = 719;
// From here on element payloads list per-instance appearances (colour
// triples before) and mesh bodies may end with corner colours.
constexpr int kInstanceAppearanceVersion = 930;
// From here on meshes and level meshes are stored as strips.
constexpr int kStripVersion = 1100;
// From here on the normal table stores (theta, phi) per normal, (x, y, z) before.
constexpr int kAngleNormalsVersion = 1100;

// Mesh strips name vertices with u16 indices up to this many vertices, u32 beyond.
constexpr size_t kLargestShortIndexedMesh = 65534;

}  // namespace vantre
