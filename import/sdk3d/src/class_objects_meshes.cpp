// The class factories of the faceted geometry: faces, polylines, points and their levels of detail
// (declared extern in server.cpp, see kestrane_com_server's CLASS_OBJECTS).
#include "import/sdk3d/src/ks_collections.h"
#include "import/sdk3d/src/ks_face.h"
#include "import/sdk3d/src/ks_geometries.h"
#include "import/sdk3d/src/ks_points3d.h"
#include "import/sdk3d/src/ks_polyline3d.h"
#include "import/sdk3d/src/ks_trimesh_lod.h"
#include "platform/com/classfactory.h"

template class ks::ClassFactory<KS_Geometries>;
template class ks::ClassFactory<KS_Face>;
template class ks::ClassFactory<KS_Polyline3D>;
template class ks::ClassFactory<KS_Points3D>;
template class ks::ClassFactory<KS_Polyline3DLOD>;
template class ks::ClassFactory<KS_Points3DLOD>;
template class ks::ClassFactory<KS_LevelOfDetails>;
template class ks::ClassFactory<KS_TriMeshLOD>;
