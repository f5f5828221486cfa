// The class factories of the geometry: faces, polylines, points and their levels
// of detail, NURBS surfaces and curves, trimming loops
// (declared extern in server.cpp, see kestrane_com_server's CLASS_OBJECTS).
#include "import/sdk3d/src/geometry/ks_face.h"
#include "import/sdk3d/src/geometry/ks_geometries.h"
#include "import/sdk3d/src/geometry/ks_points3d.h"
#include "import/sdk3d/src/geometry/ks_polyline3d.h"
#include "import/sdk3d/src/geometry/ks_trimesh_lod.h"
#include "import/sdk3d/src/nurbs/ks_nurbs_curve.h"
#include "import/sdk3d/src/nurbs/ks_nurbs_surface.h"
#include "import/sdk3d/src/nurbs/ks_trim_loops.h"
#include "import/sdk3d/src/structure/ks_collections.h"
#include "platform/com/classfactory.h"

template class ks::ClassFactory<KS_Geometries>;
template class ks::ClassFactory<KS_Face>;
template class ks::ClassFactory<KS_Polyline3D>;
template class ks::ClassFactory<KS_Points3D>;
template class ks::ClassFactory<KS_Polyline3DLOD>;
template class ks::ClassFactory<KS_Points3DLOD>;
template class ks::ClassFactory<KS_LevelOfDetails>;
template class ks::ClassFactory<KS_TriMeshLOD>;
template class ks::ClassFactory<KS_NURBSSurface>;
template class ks::ClassFactory<KS_NURBSCurve>;
template class ks::ClassFactory<KS_NURBSCurves>;
template class ks::ClassFactory<KS_OuterLoops>;
template class ks::ClassFactory<KS_OuterLoop>;
template class ks::ClassFactory<KS_InnerLoops>;
template class ks::ClassFactory<KS_InnerLoop>;
