// The world of the kernel's VRML 1.0 and 2.0 files: every drawn part
// instance with its meshes (faces with their corner normals, the instance's
// colour and transparency) and its shown polylines (line sets), under the
// instance's drawing matrix, written between the scene's framing
// (vantre_vrml_framing.h).
//
// VRML 1.0: one Separator per instance holding a Scale (the file is in
// metres, the scene in millimetres) and the drawing matrix as a
// MatrixTransform, then per element Material, Coordinate3, Normal with
// NormalBinding PER_VERTEX_INDEXED and an IndexedFaceSet, or Coordinate3 and
// an IndexedLineSet. VRML 2.0: one Transform scaling to metres around every
// instance's Transform (translation, rotation, scale of its matrix) holding
// a Shape per element; a matrix that mirrors or shears, which a Transform
// cannot hold, is applied to the coordinates and normals instead.
//
//   uint64_t triangles = VantreWriteVrml2World(root, out);
#pragma once

#include <cstdint>

#include "kernel/mesh/vantre_record_writer.h"
#include "kernel/src/nodes/vantre_assembly.h"

// Each answers the number of triangles written; an empty scene writes
// nothing.
uint64_t VantreWriteVrml1World(VantreAssembly& root, VantreRecordWriter& out);
uint64_t VantreWriteVrml2World(VantreAssembly& root, VantreRecordWriter& out);
