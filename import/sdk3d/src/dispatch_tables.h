// Late binding of the model's dual interfaces: the members whose arguments a
// script can pass (members taking raw arrays or records are reached through
// the vtable only). DISPIDs are fixed once: properties count from 1 in slot
// order, collections use DISPID_VALUE for Item and DISPID_NEWENUM.
#pragma once

#include "import/sdk3d/sdk3d_interfaces.h"
#include "platform/com/dispatchtable.h"

// An interface with no late-bound members.
#define SDK3D_EMPTY_DISPATCH_TABLE(T)                                        \
  [[maybe_unused]] inline const ::ks::DispatchTable& KsDispatchTableOf(T*) { \
    static const ::ks::DispatchTable table({}, u"" #T);                      \
    return table;                                                            \
  }

KS_DISPATCH_TABLE(IKS_Set3DSpaceSGPrivate,
  ks::DispMethod<&IKS_Set3DSpaceSGPrivate::SetSG>(u"SetSG", 1),
  ks::DispMethod<&IKS_Set3DSpaceSGPrivate::AddDataSG>(u"AddDataSG", 2),
  ks::DispMethod<&IKS_Set3DSpaceSGPrivate::SetMaterial>(u"SetMaterial", 3),
  ks::DispMethod<&IKS_Set3DSpaceSGPrivate::Finalize>(u"Finalize", 4),
  ks::DispMethod<&IKS_Set3DSpaceSGPrivate::Remove>(u"Remove", 5))

KS_DISPATCH_TABLE(IKS_3DSpace,
  ks::DispPropGet<&IKS_3DSpace::get_Renderables>(u"Renderables", 1),
  ks::DispPropGet<&IKS_3DSpace::get_Name>(u"Name", 2),
  ks::DispPropPut<&IKS_3DSpace::put_Name>(u"Name", 2),
  ks::DispPropGet<&IKS_3DSpace::get_UnitMeasureMultiplier>(u"UnitMeasureMultiplier", 3),
  ks::DispPropPut<&IKS_3DSpace::put_UnitMeasureMultiplier>(u"UnitMeasureMultiplier", 3),
  ks::DispPropGet<&IKS_3DSpace::get_Markups>(u"Markups", 4),
  ks::DispPropPut<&IKS_3DSpace::put_Markups>(u"Markups", 4),
  ks::DispPropGet<&IKS_3DSpace::get_AnnotationPlanesStayOnTop>(u"AnnotationPlanesStayOnTop", 6),
  ks::DispPropPut<&IKS_3DSpace::put_AnnotationPlanesStayOnTop>(u"AnnotationPlanesStayOnTop", 6),
  ks::DispPropGet<&IKS_3DSpace::get_AnnotationsStayOnTop>(u"AnnotationsStayOnTop", 7),
  ks::DispPropPut<&IKS_3DSpace::put_AnnotationsStayOnTop>(u"AnnotationsStayOnTop", 7),
  ks::DispPropGet<&IKS_3DSpace::get_AnnotationPlanesAngleFading>(u"AnnotationPlanesAngleFading", 8),
  ks::DispPropPut<&IKS_3DSpace::put_AnnotationPlanesAngleFading>(u"AnnotationPlanesAngleFading", 8),
  ks::DispPropGet<&IKS_3DSpace::get_AnnotationsAngleFading>(u"AnnotationsAngleFading", 9),
  ks::DispPropPut<&IKS_3DSpace::put_AnnotationsAngleFading>(u"AnnotationsAngleFading", 9),
  ks::DispPropGet<&IKS_3DSpace::get_AnnotationsAutoRotate>(u"AnnotationsAutoRotate", 10),
  ks::DispPropPut<&IKS_3DSpace::put_AnnotationsAutoRotate>(u"AnnotationsAutoRotate", 10),
  ks::DispPropGet<&IKS_3DSpace::get_AnnotationPlanesColor>(u"AnnotationPlanesColor", 11),
  ks::DispPropPut<&IKS_3DSpace::put_AnnotationPlanesColor>(u"AnnotationPlanesColor", 11),
  ks::DispPropGet<&IKS_3DSpace::get_AnnotationsColor>(u"AnnotationsColor", 12),
  ks::DispPropPut<&IKS_3DSpace::put_AnnotationsColor>(u"AnnotationsColor", 12),
  ks::DispMethod<&IKS_3DSpace::GetPMIMSXMLFragment>(u"GetPMIMSXMLFragment", 13),
  ks::DispMethod<&IKS_3DSpace::GetPMITxtXMLFragment>(u"GetPMITxtXMLFragment", 14),
  ks::DispMethod<&IKS_3DSpace::AddPMIFromMSXML>(u"AddPMIFromMSXML", 15),
  ks::DispMethod<&IKS_3DSpace::DeselectAllPMI>(u"DeselectAllPMI", 18),
  ks::DispMethod<&IKS_3DSpace::SelectAnnotationPlane>(u"SelectAnnotationPlane", 19),
  ks::DispMethod<&IKS_3DSpace::SelectAnnotation>(u"SelectAnnotation", 20),
  ks::DispMethod<&IKS_3DSpace::SelectAssociatedAnnotations>(u"SelectAssociatedAnnotations", 21),
  ks::DispMethod<&IKS_3DSpace::SaveDataOnCache>(u"SaveDataOnCache", 23),
  ks::DispMethod<&IKS_3DSpace::ReleaseRenderables>(u"ReleaseRenderables", 24),
  ks::DispPropGet<&IKS_3DSpace::get_SG>(u"SG", 25),
  ks::DispMethod<&IKS_3DSpace::CreateSceneGraph>(u"CreateSceneGraph", 26),
  ks::DispMethod<&IKS_3DSpace::ReleaseSceneGraph>(u"ReleaseSceneGraph", 27),
  ks::DispMethod<&IKS_3DSpace::ReleaseAnnotations>(u"ReleaseAnnotations", 28))

KS_DISPATCH_TABLE(IKS_3DSpacePrivate,
  ks::DispMethod<&IKS_3DSpacePrivate::SavePMIBinaries>(u"SavePMIBinaries", 1),
  ks::DispMethod<&IKS_3DSpacePrivate::LoadPMIBinaries>(u"LoadPMIBinaries", 2))

KS_DISPATCH_TABLE(IKS_Color,
  ks::DispPropGet<&IKS_Color::get_Red>(u"Red", 1),
  ks::DispPropPut<&IKS_Color::put_Red>(u"Red", 1),
  ks::DispPropGet<&IKS_Color::get_Green>(u"Green", 2),
  ks::DispPropPut<&IKS_Color::put_Green>(u"Green", 2),
  ks::DispPropGet<&IKS_Color::get_Blue>(u"Blue", 3),
  ks::DispPropPut<&IKS_Color::put_Blue>(u"Blue", 3),
  ks::DispPropGet<&IKS_Color::get_IsDefault>(u"IsDefault", 4),
  ks::DispPropGet<&IKS_Color::get_rgb>(u"rgb", 5),
  ks::DispPropPut<&IKS_Color::put_rgb>(u"rgb", 5))

KS_DISPATCH_TABLE(IKS_3DPoint,
  ks::DispPropGet<&IKS_3DPoint::get_x>(u"x", 1),
  ks::DispPropPut<&IKS_3DPoint::put_x>(u"x", 1),
  ks::DispPropGet<&IKS_3DPoint::get_y>(u"y", 2),
  ks::DispPropPut<&IKS_3DPoint::put_y>(u"y", 2),
  ks::DispPropGet<&IKS_3DPoint::get_z>(u"z", 3),
  ks::DispPropPut<&IKS_3DPoint::put_z>(u"z", 3))

KS_DISPATCH_TABLE(IKS_Material,
  ks::DispPropGet<&IKS_Material::get_Opacity>(u"Opacity", 1),
  ks::DispPropPut<&IKS_Material::put_Opacity>(u"Opacity", 1),
  ks::DispPropGet<&IKS_Material::get_ExternalDiffuseColor>(u"ExternalDiffuseColor", 2),
  ks::DispPropPut<&IKS_Material::put_ExternalDiffuseColor>(u"ExternalDiffuseColor", 2),
  ks::DispPropGet<&IKS_Material::get_InternalDiffuseColor>(u"InternalDiffuseColor", 3),
  ks::DispPropPut<&IKS_Material::put_InternalDiffuseColor>(u"InternalDiffuseColor", 3),
  ks::DispPropGet<&IKS_Material::get_IsDefault>(u"IsDefault", 4),
  ks::DispPropGet<&IKS_Material::get_ExternalDiffuseRGB>(u"ExternalDiffuseRGB", 5),
  ks::DispPropPut<&IKS_Material::put_ExternalDiffuseRGB>(u"ExternalDiffuseRGB", 5),
  ks::DispPropGet<&IKS_Material::get_InternalDiffuseRGB>(u"InternalDiffuseRGB", 6),
  ks::DispPropPut<&IKS_Material::put_InternalDiffuseRGB>(u"InternalDiffuseRGB", 6))

KS_DISPATCH_TABLE(IKS_Transform3D,
  ks::DispPropGet<&IKS_Transform3D::get_At>(u"At", 2),
  ks::DispPropPut<&IKS_Transform3D::put_At>(u"At", 2),
  ks::DispMethod<&IKS_Transform3D::SetIdentity>(u"SetIdentity", 3),
  ks::DispMethod<&IKS_Transform3D::RotateX>(u"RotateX", 4),
  ks::DispMethod<&IKS_Transform3D::RotateY>(u"RotateY", 5),
  ks::DispMethod<&IKS_Transform3D::RotateZ>(u"RotateZ", 6),
  ks::DispMethod<&IKS_Transform3D::Translate>(u"Translate", 7),
  ks::DispMethod<&IKS_Transform3D::Concatwith>(u"Concatwith", 8),
  ks::DispMethod<&IKS_Transform3D::Scale>(u"Scale", 9))

KS_DISPATCH_TABLE(IKS_LineAppearance3D,
  ks::DispPropGet<&IKS_LineAppearance3D::get_Style>(u"Style", 1),
  ks::DispPropPut<&IKS_LineAppearance3D::put_Style>(u"Style", 1),
  ks::DispPropGet<&IKS_LineAppearance3D::get_Width>(u"Width", 2),
  ks::DispPropPut<&IKS_LineAppearance3D::put_Width>(u"Width", 2))

KS_DISPATCH_TABLE(IKS_Renderable,
  ks::DispPropGet<&IKS_Renderable::get_Material>(u"Material", 1),
  ks::DispPropPut<&IKS_Renderable::put_Material>(u"Material", 1),
  ks::DispPropGet<&IKS_Renderable::get_Transform>(u"Transform", 2),
  ks::DispPropPut<&IKS_Renderable::put_Transform>(u"Transform", 2),
  ks::DispPropGet<&IKS_Renderable::get_Attributes>(u"Attributes", 3),
  ks::DispPropGet<&IKS_Renderable::get_Name>(u"Name", 4),
  ks::DispPropPut<&IKS_Renderable::put_Name>(u"Name", 4),
  ks::DispPropGet<&IKS_Renderable::get_Visible>(u"Visible", 5),
  ks::DispPropPut<&IKS_Renderable::put_Visible>(u"Visible", 5),
  ks::DispPropGet<&IKS_Renderable::get_RenderableID>(u"RenderableID", 6))

KS_DISPATCH_TABLE(IKS_Assembly,
  ks::DispPropGet<&IKS_Assembly::get_Renderables>(u"Renderables", 1),
  ks::DispMethod<&IKS_Assembly::SaveDataOnCache>(u"SaveDataOnCache", 2))

KS_DISPATCH_TABLE(IKS_Partinstance,
  ks::DispPropGet<&IKS_Partinstance::get_Part>(u"Part", 1),
  ks::DispPropPut<&IKS_Partinstance::put_Part>(u"Part", 1),
  ks::DispMethod<&IKS_Partinstance::SaveDataOnCache>(u"SaveDataOnCache", 2))

KS_DISPATCH_TABLE(IKS_Part,
  ks::DispPropGet<&IKS_Part::get_Geometries>(u"Geometries", 1),
  ks::DispPropGet<&IKS_Part::get_Material>(u"Material", 2),
  ks::DispPropPut<&IKS_Part::put_Material>(u"Material", 2),
  ks::DispPropGet<&IKS_Part::get_ID>(u"ID", 3),
  ks::DispMethod<&IKS_Part::SaveDataOnCache>(u"SaveDataOnCache", 4))

KS_DISPATCH_TABLE(IKS_Geometry,
  ks::DispPropGet<&IKS_Geometry::get_Material>(u"Material", 1),
  ks::DispPropPut<&IKS_Geometry::put_Material>(u"Material", 1),
  ks::DispPropGet<&IKS_Geometry::get_PartInstanceMaterial>(u"PartInstanceMaterial", 2),
  ks::DispPropPut<&IKS_Geometry::put_PartInstanceMaterial>(u"PartInstanceMaterial", 2))

KS_DISPATCH_TABLE(IKS_TriMesh,
  ks::DispPropGet<&IKS_TriMesh::get_HasColors>(u"HasColors", 6),
  ks::DispPropGet<&IKS_TriMesh::get_HasNormals>(u"HasNormals", 7),
  ks::DispMethod<&IKS_TriMesh::FreeTriangles>(u"FreeTriangles", 8),
  ks::DispMethod<&IKS_TriMesh::SaveDataOnCache>(u"SaveDataOnCache", 9))

SDK3D_EMPTY_DISPATCH_TABLE(IKS_Face)

KS_DISPATCH_TABLE(IKS_Polyline3D,
  ks::DispPropGet<&IKS_Polyline3D::get_Appearance>(u"Appearance", 1),
  ks::DispPropPut<&IKS_Polyline3D::put_Appearance>(u"Appearance", 1),
  ks::DispMethod<&IKS_Polyline3D::SaveDataOnCache>(u"SaveDataOnCache", 4))

SDK3D_EMPTY_DISPATCH_TABLE(IKS_Points3D)
SDK3D_EMPTY_DISPATCH_TABLE(IKS_3DEntityFactory)

KS_DISPATCH_TABLE(IKS_Scene,
  ks::DispPropGet<&IKS_Scene::get_Documents>(u"Documents", 1),
  ks::DispPropGet<&IKS_Scene::get_Name>(u"Name", 2),
  ks::DispPropPut<&IKS_Scene::put_Name>(u"Name", 2),
  ks::DispPropGet<&IKS_Scene::get_Markups>(u"Markups", 3),
  ks::DispPropPut<&IKS_Scene::put_Markups>(u"Markups", 3),
  ks::DispMethod<&IKS_Scene::Create3DSpace>(u"Create3DSpace", 4),
  ks::DispMethod<&IKS_Scene::ReleaseRenderables>(u"ReleaseRenderables", 5))

KS_DISPATCH_TABLE(IKS_NURBSSurface,
  ks::DispMethod<&IKS_NURBSSurface::GetTrimmingCurves>(u"GetTrimmingCurves", 3),
  ks::DispMethod<&IKS_NURBSSurface::SetTrimmingCurves>(u"SetTrimmingCurves", 4),
  ks::DispMethod<&IKS_NURBSSurface::GetUCurveProperties>(u"GetUCurveProperties", 13),
  ks::DispMethod<&IKS_NURBSSurface::PutUCurveProperties>(u"PutUCurveProperties", 14),
  ks::DispMethod<&IKS_NURBSSurface::GetVCurveProperties>(u"GetVCurveProperties", 15),
  ks::DispMethod<&IKS_NURBSSurface::PutVCurveProperties>(u"PutVCurveProperties", 16),
  ks::DispPropGet<&IKS_NURBSSurface::get_isTrimmedSurface>(u"isTrimmedSurface", 17),
  ks::DispPropGet<&IKS_NURBSSurface::get_CurveTolerance>(u"CurveTolerance", 18),
  ks::DispPropPut<&IKS_NURBSSurface::put_CurveTolerance>(u"CurveTolerance", 18),
  ks::DispPropGet<&IKS_NURBSSurface::get_SurfaceTolerance>(u"SurfaceTolerance", 19),
  ks::DispPropPut<&IKS_NURBSSurface::put_SurfaceTolerance>(u"SurfaceTolerance", 19),
  ks::DispPropGet<&IKS_NURBSSurface::get_ParameterTolerance>(u"ParameterTolerance", 20),
  ks::DispPropPut<&IKS_NURBSSurface::put_ParameterTolerance>(u"ParameterTolerance", 20))

KS_DISPATCH_TABLE(IKS_NURBSCurve,
  ks::DispMethod<&IKS_NURBSCurve::GetCurveProperties>(u"GetCurveProperties", 10),
  ks::DispMethod<&IKS_NURBSCurve::PutCurveProperties>(u"PutCurveProperties", 11),
  ks::DispPropGet<&IKS_NURBSCurve::get_Appearance>(u"Appearance", 12),
  ks::DispPropPut<&IKS_NURBSCurve::put_Appearance>(u"Appearance", 12),
  ks::DispPropGet<&IKS_NURBSCurve::get_Tolerance>(u"Tolerance", 13),
  ks::DispPropPut<&IKS_NURBSCurve::put_Tolerance>(u"Tolerance", 13))

KS_DISPATCH_TABLE(IKS_OuterLoop,
  ks::DispPropGet<&IKS_OuterLoop::get_OuterLoopCurves>(u"OuterLoopCurves", 1),
  ks::DispPropPut<&IKS_OuterLoop::put_OuterLoopCurves>(u"OuterLoopCurves", 1),
  ks::DispPropGet<&IKS_OuterLoop::get_InnerLoops>(u"InnerLoops", 2),
  ks::DispPropPut<&IKS_OuterLoop::put_InnerLoops>(u"InnerLoops", 2),
  ks::DispMethod<&IKS_OuterLoop::isContinuous>(u"isContinuous", 3))

KS_DISPATCH_TABLE(IKS_InnerLoop,
  ks::DispPropGet<&IKS_InnerLoop::get_InnerLoopCurves>(u"InnerLoopCurves", 1),
  ks::DispPropPut<&IKS_InnerLoop::put_InnerLoopCurves>(u"InnerLoopCurves", 1),
  ks::DispMethod<&IKS_InnerLoop::isContinuous>(u"isContinuous", 2))
