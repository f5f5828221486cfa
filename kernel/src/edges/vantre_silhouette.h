// The silhouette test of a mesh edge for one instance, shared by the edge
// drawings and the edge picks: whether edge i of t separates a face turned
// towards the camera from one turned away, seen from the scene camera's eye
// (viewing type 0 perspective: towards the edge's midpoint; 1 parallel:
// along target - eye) in the mesh's coordinates under the instance matrix m.
// Border edges always are; other viewing types never are. Needs the
// triangle list (connectivity present).
#pragma once

#include <cstdint>

#include "kernel/mesh/vantre_tri_mesh_data.h"
#include "kernel/src/drawing/vantre_camera_params.h"
#include "kernel/src/math/vantre_matrix.h"

namespace vantre {

bool IsSilhouetteEdge(const VantreTriMeshData& data, const VantreCameraParams* camera, const VantreMatrix& m,
                      const VantreTriangle& t, int i, uint16_t viewingType);

}  // namespace vantre
