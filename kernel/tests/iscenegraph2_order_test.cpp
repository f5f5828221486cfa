// ISceneGraph2's slots, compared with its published listing (one name per
// slot, in slot order): the members shared with ISceneGraph3, the members
// that resolve ids, the members that do nothing, then the two methods for
// callers built against the header. A member moved or added in the middle
// breaks every caller at once; this test names the member that moved.
#include <gtest/gtest.h>

#include "kernel/iscenegraph2.h"
#include "testing/vtable_slots.h"

namespace {

struct AfterISceneGraph2 : ISceneGraph2 {
  virtual void Probe() = 0;
};

TEST(ISceneGraph2Order, EveryMemberSitsInItsPublishedSlot) {
#define S(member) KS_SLOT(ISceneGraph2, member)
  const std::vector<ks::testing::SlotEntry> published = {
      // shared with ISceneGraph3
      S(BeginTriMesh), S(AddTriangle3P), S(AddTriangle3P3N), S(AddTriangle3P4N), S(AddTriangles3P3N),
      S(BeginPolyLine), S(AddPolyLinePoint), S(SetPolyLineStipple), S(BeginPointSet), S(AddPointSetPoint),
      S(SetLineStipple), S(SetPickTolerance), S(SetZoomFactor), S(UseVertexArray), S(IsUsingVertexArray),
      S(ForceHiddenLineDrawing), S(ResetAcceleration), S(SetDecimator), S(GetVersion), S(LODsAvailable),
      S(SaveCrossSection), S(WriteVRML), S(WriteVRML_2), S(ExportU3D), S(IsEmpty), S(ResetSceneGraph),
      S(EndQVMImport), S(ClearTextures), S(SetQVMImportVer), S(ImportTriNormals), S(WriteQWDM),
      // resolving ids
      S(CreateAssembly), S(CreatePartInstance), S(CreatePart), S(SetPart), S(SetParent), S(Remove), S(GetIdRoot),
      S(GetParent), S(GetFirstChild), S(GetNextChild), S(EndTriMesh), S(EndPolyLine), S(EndPointSet),
      S(SetPointTolerance), S(SetThresholdAngle), S(SetViewingType), S(GetVolume), S(GetSurfaceArea),
      S(GetCenterOfMass), S(GetCrossSectionLength), S(GetBoundBox), S(GetBoundBoxRelativeFrame),
      S(GetProjectedSurfaceXY), S(RotateX), S(RotateY), S(RotateZ), S(Scale), S(Translate), S(MirrorXY), S(MirrorXZ),
      S(MirrorYZ), S(TranslateExplode), S(ApplyTransform), S(ApplyExplodeTransform), S(SetExplodeTransform),
      S(SetTransform), S(GetTransform), S(GetExplodeTransform), S(ApplyExplodeToNodeMatrix), S(SetMirrorFlag),
      S(RotateExplode), S(SetCrossSectionPlane), S(GetCrossSectionPlane), S(EnableCrossSectionCapping),
      S(SetPrintingStatus), S(SetEnvtexture), S(GetEnvtexture), S(SetUseDisplayAcc), S(ComputeLODs), S(SetNodeName),
      S(GetNodeName), S(GetFullNodeName), S(SetUserName), S(GetNodeUserName), S(SetDateAsNow), S(GetLastModifiedDate),
      S(SetPropertyString), S(GetPropertyString), S(GetNumberOfPartInstance), S(GetNodeType), S(GetPointTolerance),
      S(GetThresholdAngle), S(GetVolumePrecision), S(SetVolumePrecision), S(GetPartOfPInstance), S(GetPartID),
      S(GetNodeIDFromPath), S(GetNodeIDFromName), S(GetFirstUsername), S(GetNextUsername), S(EnableCrossSection),
      S(SwitchCrossSectionPlane), S(ImportQVMPartElements), S(PickPoint), S(PickEdge), S(PickPartInstance),
      S(PickPartInstance2), S(PickCrossSectionPoint), S(PickCrossSectionEdge), S(PickSegment), S(PickArc),
      S(IntersectRay),
      // doing nothing
      S(Draw), S(DrawExplode), S(DrawSimple), S(DrawLOD), S(DrawLODExplode), S(DrawClipPlane), S(EnableDrawBoundBox),
      S(SetCamera), S(Save), S(Load), S(Import), S(SetExternalColor), S(SetInternalColor), S(SetBackgroundColor),
      S(SetBorderColor), S(SetEdgeColor), S(GetExternalColor), S(GetInternalColor), S(GetBackgroundColor),
      S(GetBorderColor), S(GetEdgeColor), S(SetTriMeshExternalColor), S(SetTriMeshInternalColor),
      S(SetTriMeshEdgeColor), S(SetTriMeshBorderColor), S(SetPolyLineColor), S(SetPointSetColor), S(SetShadeMode),
      S(SetOptionsShadeMode), S(SetSimpleShadeMode), S(GetShadeMode), S(GetOptionsShadeMode), S(SetTransparency),
      S(GetTransparency), S(EnableDrawing), S(IsDrawingEnable), S(SetSelected), S(IsSelected), S(GetFirstNoteID),
      S(GetNextNoteID), S(DeleteNote), S(SetNoteMessage), S(SetNoteText), S(SetNoteURL), S(SetNoteArrowPosition),
      S(SetNoteTextPosition), S(SetNoteTextColor), S(SetNoteFont), S(EnableNoteCrossSection),
      S(SwitchWireFrameVisibility), S(SwitchTriMeshVisibility), S(SwitchPointSetVisibility),
      S(GetNodeCrossSectionStatus), S(GetNodeWireFrameVisibility), S(GetNodeSurfaceVisibility),
      S(GetNodePointSetVisibility), S(EnableTransparentXSection), S(SetVertexVisible), S(GetVertexVisibility),
      S(SetPartName), S(GetPartName), S(ScanGraphicData), S(PickNote),
      // for callers built against the header
      S(ReadQWDAssyEntityInfoById), S(Reserved),
  };
#undef S
  // IDispatch's seven slots come first.
  EXPECT_EQ(ks::testing::SlotOrderProblems(published, 7, ks::testing::VtableSlot(&AfterISceneGraph2::Probe)), "");
  EXPECT_EQ(published.size(), 176u + 2u);
}

}  // namespace
