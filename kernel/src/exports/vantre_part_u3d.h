// A part instance's contribution to a U3D export: the part's meshes as one
// mesh resource named "<instance key>_<n>" (n from a kernel-wide mesh
// counter), one diffuse colour per element from the instance's looks, a
// material "<mesh>_material", a lit-texture shader "<mesh>_shader", a
// shading modifier on the mesh and a model node "<mesh>_<m>" (m from a
// kernel-wide node counter) under the world node with the instance's
// matrix. A part whose elements hold no positions adds nothing.
//
//   VantreExportPartU3D(writer, part, instance.guidText(), drawingMatrix);
#pragma once

#include "kernel/src/exports/vantre_u3d_writer.h"
#include "kernel/src/math/vantre_matrix.h"
#include "platform/base/wstr.h"

class VantrePart;

void VantreExportPartU3D(VantreU3DWriter& writer, VantrePart& part, const ks::wstring& key, const VantreMatrix& m);
