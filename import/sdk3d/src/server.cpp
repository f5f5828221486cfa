// The KS_3DImporterSDK server: the classes of the 3D importer object model,
// their type library and interfaces, the AppID and the COM entry points.
#include "import/sdk3d/sdk3d_ids.h"
#include "import/sdk3d/src/geometry/ks_face.h"
#include "import/sdk3d/src/geometry/ks_points3d.h"
#include "import/sdk3d/src/geometry/ks_polyline3d.h"
#include "import/sdk3d/src/geometry/ks_trimesh_lod.h"
#include "import/sdk3d/src/nurbs/ks_nurbs_curve.h"
#include "import/sdk3d/src/nurbs/ks_nurbs_surface.h"
#include "import/sdk3d/src/nurbs/ks_trim_loops.h"
#include "import/sdk3d/src/structure/ks_3dtext.h"
#include "import/sdk3d/src/structure/ks_assembly.h"
#include "import/sdk3d/src/structure/ks_part.h"
#include "import/sdk3d/src/structure/ks_partinstance.h"
#include "import/sdk3d/src/structure/ks_scene.h"
#include "import/sdk3d/src/values/ks_3dpoint.h"
#include "import/sdk3d/src/values/ks_color.h"
#include "import/sdk3d/src/values/ks_line_appearance3d.h"
#include "import/sdk3d/src/values/ks_transform3d.h"
#include "platform/com/server.h"

// The class factories are generated in the two class_objects_*.cpp files,
// which compile in parallel (the COM machinery of every class is the bulk of
// the server's code).
extern template class ks::ClassFactory<KS_3DSpace>;
extern template class ks::ClassFactory<KS_Renderables>;
extern template class ks::ClassFactory<KS_Transform3D>;
extern template class ks::ClassFactory<KS_Material>;
extern template class ks::ClassFactory<KS_Assembly>;
extern template class ks::ClassFactory<KS_Partinstance>;
extern template class ks::ClassFactory<KS_Part>;
extern template class ks::ClassFactory<KS_Geometries>;
extern template class ks::ClassFactory<KS_Face>;
extern template class ks::ClassFactory<KS_Polyline3D>;
extern template class ks::ClassFactory<KS_Points3D>;
extern template class ks::ClassFactory<KS_Color>;
extern template class ks::ClassFactory<KS_LineAppearance3D>;
extern template class ks::ClassFactory<KS_Polyline3DLOD>;
extern template class ks::ClassFactory<KS_Points3DLOD>;
extern template class ks::ClassFactory<KS_LevelOfDetails>;
extern template class ks::ClassFactory<KS_TriMeshLOD>;
extern template class ks::ClassFactory<KS_3DPoint>;
extern template class ks::ClassFactory<KS_3DSpaces>;
extern template class ks::ClassFactory<KS_Scene>;
extern template class ks::ClassFactory<KS_Markups>;
extern template class ks::ClassFactory<KS_3DEntityFactory>;
extern template class ks::ClassFactory<KS_NURBSSurface>;
extern template class ks::ClassFactory<KS_NURBSCurve>;
extern template class ks::ClassFactory<KS_NURBSCurves>;
extern template class ks::ClassFactory<KS_OuterLoops>;
extern template class ks::ClassFactory<KS_OuterLoop>;
extern template class ks::ClassFactory<KS_InnerLoops>;
extern template class ks::ClassFactory<KS_InnerLoop>;
extern template class ks::ClassFactory<KS_3DText>;

namespace {

#define SDK3D_CLASS(cls) \
  ks::ServerClass { .getClassObject = ks::ClassFactory<cls>::GetClassObject, .clsid = CLSID_##cls, .name = u"" #cls }

const ks::ServerClass kClasses[] = {
    SDK3D_CLASS(KS_3DSpace),       SDK3D_CLASS(KS_Renderables),      SDK3D_CLASS(KS_Transform3D),
    SDK3D_CLASS(KS_Material),      SDK3D_CLASS(KS_Assembly),         SDK3D_CLASS(KS_Partinstance),
    SDK3D_CLASS(KS_Part),          SDK3D_CLASS(KS_Geometries),       SDK3D_CLASS(KS_Face),
    SDK3D_CLASS(KS_Polyline3D),    SDK3D_CLASS(KS_Points3D),         SDK3D_CLASS(KS_Color),
    SDK3D_CLASS(KS_LineAppearance3D), SDK3D_CLASS(KS_Polyline3DLOD), SDK3D_CLASS(KS_Points3DLOD),
    SDK3D_CLASS(KS_LevelOfDetails), SDK3D_CLASS(KS_TriMeshLOD),      SDK3D_CLASS(KS_3DPoint),
    SDK3D_CLASS(KS_3DSpaces),      SDK3D_CLASS(KS_Scene),            SDK3D_CLASS(KS_Markups),
    SDK3D_CLASS(KS_3DEntityFactory), SDK3D_CLASS(KS_NURBSSurface),   SDK3D_CLASS(KS_NURBSCurve),
    SDK3D_CLASS(KS_NURBSCurves),   SDK3D_CLASS(KS_OuterLoops),       SDK3D_CLASS(KS_OuterLoop),
    SDK3D_CLASS(KS_InnerLoops),    SDK3D_CLASS(KS_InnerLoop),      SDK3D_CLASS(KS_3DText),
};

#define SDK3D_INTERFACE(name, dual) ks::InterfaceRegistration{ks::IidOf<name>(), u"" #name, dual}

const ks::InterfaceRegistration kInterfaces[] = {
    SDK3D_INTERFACE(IKS_Set3DSpaceSGPrivate, true), SDK3D_INTERFACE(IKS_3DSpace, true),
    SDK3D_INTERFACE(IKS_3DSpacePrivate, true),      SDK3D_INTERFACE(IKS_Color, true),
    SDK3D_INTERFACE(IKS_3DPoint, true),             SDK3D_INTERFACE(IKS_Material, true),
    SDK3D_INTERFACE(IKS_Transform3D, true),         SDK3D_INTERFACE(IKS_LineAppearance3D, true),
    SDK3D_INTERFACE(IKS_Renderable, true),          SDK3D_INTERFACE(IKS_Assembly, true),
    SDK3D_INTERFACE(IKS_Partinstance, true),        SDK3D_INTERFACE(IKS_Part, true),
    SDK3D_INTERFACE(IKS_Geometry, true),            SDK3D_INTERFACE(IKS_TriMesh, true),
    SDK3D_INTERFACE(IKS_TriMesh2, false),           SDK3D_INTERFACE(IKS_Face, true),
    SDK3D_INTERFACE(IKS_Polyline3D, true),          SDK3D_INTERFACE(IKS_Points3D, true),
    SDK3D_INTERFACE(IKS_LevelOfDetail, false),      SDK3D_INTERFACE(IKS_Renderables, true),
    SDK3D_INTERFACE(IKS_Geometries, true),          SDK3D_INTERFACE(IKS_LevelOfDetails, true),
    SDK3D_INTERFACE(IKS_3DSpaces, true),            SDK3D_INTERFACE(IKS_Markups, false),
    SDK3D_INTERFACE(IKS_Scene, true),               SDK3D_INTERFACE(IKS_3DEntityFactory, true),
    SDK3D_INTERFACE(IEnumRenderable, false),        SDK3D_INTERFACE(IEnumGeometry, false),
    SDK3D_INTERFACE(IEnumLevelOfDetail, false),     SDK3D_INTERFACE(IEnum3DSpace, false),
    SDK3D_INTERFACE(IKS_NURBSSurface, true),        SDK3D_INTERFACE(IKS_NURBSCurve, true),
    SDK3D_INTERFACE(IKS_InnerLoop, true),           SDK3D_INTERFACE(IKS_OuterLoop, true),
    SDK3D_INTERFACE(IKS_NURBSCurves, true),         SDK3D_INTERFACE(IKS_OuterLoops, true),
    SDK3D_INTERFACE(IKS_InnerLoops, true),          SDK3D_INTERFACE(IEnumNURBSCurve, false),
    SDK3D_INTERFACE(IEnumOuterLoop, false),         SDK3D_INTERFACE(IEnumInnerLoop, false),
    SDK3D_INTERFACE(IKS_3DText, true),
};

const ks::TypeLibRegistration kTypeLib{LIBID_KS_3DImporterSDKLib, 1, 0, u"KS_3DImporterSDK 1.0 Type Library"};
const ks::ServerDescription kServer{.module = u"KS_3DImporterSDK",
                                   .classes = kClasses,
                                   .typeLib = &kTypeLib,
                                   .interfaces = kInterfaces,
                                   .appId = &APPID_KS_3DImporterSDK};

}  // namespace

KS_COM_SERVER_EXPORTS(kServer)
