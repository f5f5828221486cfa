// Every ISceneGraph3 member with pointer arguments, called with all of them
// null on a scene where the node, the part and the open elements exist, so
// each member reaches the paths that would write its results: none may
// write through a null pointer (the sanitizers of the test build see it).
#include <functional>

#include "kernel/tests/scene_fixture.h"
#include "testing/scratch_folder.h"

namespace {

// Prepares one scene and runs a table of null-argument calls against it. SetUp makes two instances
// with a part each: the first part ends up with a finished and an open mesh, the second with an
// open polyline. It also captures a status, whose id the status calls use. The test then makes the
// calls in table order on this one scene, so a call meets whatever the earlier ones left, and rows
// that depend on each other have to keep their order.
class SceneNullOutputsTest : public SceneTest {
 protected:
  void SetUp() override {
    // Two instances are needed because BeginPolyLine answers -1 on a part whose mesh is still
    // open, so the open mesh and the open polyline can't share a part.
    meshInstance = Instance(u"0");
    lineInstance = Instance(u"0");
    int err = 0;
    sg->CreatePart(ks::Bstr(meshInstance), &meshPart, &err);
    sg->CreatePart(ks::Bstr(lineInstance), &linePart, &err);
    // The mesh part holds a finished mesh (element 1) and has another open;
    // the other part has a polyline open.
    const float tri[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    int element = 0;
    // A mesh ended without triangles is dropped and answers element -1, so one triangle has to go
    // in for element 1 to exist.
    sg->BeginTriMesh(meshPart, &err);
    sg->AddTriangle3P(meshPart, const_cast<float*>(tri), &err);
    sg->EndTriMesh(meshPart, &element, &err);
    // A failure here ends the setup and keeps the test body from running on a scene that lacks the
    // finished mesh.
    ASSERT_EQ(element, 1);
    // Left open for the triangle rows: on a part without an open mesh, AddTriangle3P and
    // AddTriangle3P4N just answer -1. It also means that the table's own BeginTriMesh row meets a
    // mesh already open, the case that answers -1.
    sg->BeginTriMesh(meshPart, &err);
    // Left open for AddPolyLinePoint, the stipple rows and EndPolyLine. In the table EndPolyLine
    // stands before the point set rows, which use the same part.
    sg->BeginPolyLine(linePart, &err);
    // A refusal would leave the polyline rows with nothing open, and they could then pass without
    // reaching the code they are meant to exercise.
    ASSERT_EQ(err, 1);
    // Taken last, so that the status describes the finished setup. ApplyStatus,
    // ApplyInterpolatedStatus, SaveStatusOnFile and DeleteStatus are given its id.
    sg->CaptureStatus(ks::Bstr(meshInstance), &status);
  }

  // Has to stay above file: members are initialised in the order of their declaration, and the
  // initialiser of file calls folder_.Wide.
  ks::testing::ScratchFolder folder_;
  // Writers and readers share this one path. WriteQWDM stands before OpenVantreStream,
  // SaveStatusOnFile before LoadStatusFromFile and SaveStatusBinary before LoadStatusBinary, so
  // these readers come after a writer to the same path.
  const ks::wstring file = folder_.Wide("ks_null_outputs.qvm");
  ks::wstring meshInstance, lineInstance;
  int meshPart = 0, linePart = 0, status = 0;
};

TEST_F(SceneNullOutputsTest, NullPointerArgumentsAreNeverWrittenThrough) {
  // The rows call through the interface pointer, as a client would. It holds no reference of its
  // own; sg keeps the scene alive for the whole test.
  ISceneGraph3* s = sg.Get();
  // The lambdas capture these by reference, so they have to be locals that outlive the loop. path
  // repeats the name that the SetNodeName row passes, and that row stands ahead of
  // GetNodeGUIDFromPath, so the lookup of //N follows the naming.
  const ks::Bstr node(meshInstance), line(lineInstance), root(u"0"), name(u"N"), path(u"//N"), f(file);
  // The array takes its length from its rows, so covering another member means adding one row. Put
  // it after the rows whose effects it needs and ahead of those that take away what it uses: a
  // status call belongs before DeleteStatus, a triangle call before EndTriMesh.
  const struct {
    const char* member;
    // Building the table calls nothing; a row runs when the loop reaches it. Ids such as meshPart
    // and status are read through the captured this at that moment.
    std::function<HRESULT()> call;
  } calls[] = {
      {"CreateAssembly", [&] { return s->CreateAssembly(root, nullptr, nullptr); }},
      {"CreateAssemblyWithProperties",
       [&] { return s->CreateAssemblyWithProperties(root, nullptr, name, name, nullptr, VARIANT_TRUE, nullptr); }},
      {"CreatePartInstance", [&] { return s->CreatePartInstance(root, nullptr, nullptr); }},
      {"CreatePartInstanceWithProperties",
       [&] { return s->CreatePartInstanceWithProperties(root, nullptr, name, name, nullptr, VARIANT_TRUE, nullptr); }},
      {"SetParent", [&] { return s->SetParent(node, root, nullptr); }},
      {"GetIdRoot", [&] { return s->GetIdRoot(nullptr); }},
      {"GetParent", [&] { return s->GetParent(node, nullptr); }},
      {"SetNodeName", [&] { return s->SetNodeName(node, name, nullptr); }},
      {"SetNodeNameNoCheck", [&] { return s->SetNodeNameNoCheck(node, name, nullptr); }},
      {"GetNodeName", [&] { return s->GetNodeName(node, 1, nullptr, nullptr); }},
      {"GetFullNodeName", [&] { return s->GetFullNodeName(node, nullptr, nullptr); }},
      {"GetNodeGUIDFromPath", [&] { return s->GetNodeGUIDFromPath(path, nullptr, nullptr); }},
      {"GetNodeType", [&] { return s->GetNodeType(node, 1, nullptr, nullptr); }},
      {"SetUserName", [&] { return s->SetUserName(node, name, nullptr); }},
      {"GetNodeUserName", [&] { return s->GetNodeUserName(node, nullptr, nullptr); }},
      {"SetDateAsNow", [&] { return s->SetDateAsNow(node, nullptr); }},
      {"GetLastModifiedDate",
       [&] { return s->GetLastModifiedDate(node, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); }},
      {"SetPropertyString", [&] { return s->SetPropertyString(node, name, nullptr); }},
      {"GetPropertyString", [&] { return s->GetPropertyString(node, nullptr, nullptr); }},
      {"GetNumberOfPartInstance", [&] { return s->GetNumberOfPartInstance(node, nullptr, nullptr); }},
      {"GetPartOfPInstance", [&] { return s->GetPartOfPInstance(node, nullptr, nullptr); }},
      {"GetPartID", [&] { return s->GetPartID(node, nullptr, nullptr); }},
      {"GetPartName", [&] { return s->GetPartName(node, nullptr, nullptr); }},
      {"SetPartName", [&] { return s->SetPartName(meshPart, name, nullptr); }},
      {"GetInternalIdFromGuid", [&] { return s->GetInternalIdFromGuid(node, 1, nullptr); }},
      {"GetSGIdFromGUID", [&] { return s->GetSGIdFromGUID(node, nullptr, nullptr, nullptr); }},
      {"GetChildrenCount", [&] { return s->GetChildrenCount(node, 0, nullptr, nullptr); }},
      {"GetChildItem", [&] { return s->GetChildItem(node, 1, nullptr, nullptr, nullptr); }},
      {"IsEmpty", [&] { return s->IsEmpty(nullptr); }},
      {"AddExistingSG", [&] { return s->AddExistingSG(nullptr); }},
      {"RotateX", [&] { return s->RotateX(node, 1, nullptr); }},
      {"RotateY", [&] { return s->RotateY(node, 1, nullptr); }},
      {"RotateZ", [&] { return s->RotateZ(node, 1, nullptr); }},
      {"Translate", [&] { return s->Translate(node, 1, 1, 1, nullptr); }},
      {"Scale", [&] { return s->Scale(node, 1, 1, 1, nullptr); }},
      {"MirrorXY", [&] { return s->MirrorXY(node, nullptr); }},
      {"MirrorXZ", [&] { return s->MirrorXZ(node, nullptr); }},
      {"MirrorYZ", [&] { return s->MirrorYZ(node, nullptr); }},
      {"SetTransform", [&] { return s->SetTransform(node, nullptr, nullptr); }},
      {"ApplyTransform", [&] { return s->ApplyTransform(node, nullptr, nullptr); }},
      {"GetTransform", [&] { return s->GetTransform(node, nullptr, nullptr); }},
      {"TranslateExplode", [&] { return s->TranslateExplode(node, 1, 1, 1, nullptr); }},
      {"RotateExplode", [&] { return s->RotateExplode(node, 1, 0, 0, 1, nullptr); }},
      {"SetExplodeTransform", [&] { return s->SetExplodeTransform(node, nullptr, nullptr); }},
      {"ApplyExplodeTransform", [&] { return s->ApplyExplodeTransform(node, nullptr, nullptr); }},
      {"GetExplodeTransform", [&] { return s->GetExplodeTransform(node, nullptr, nullptr); }},
      {"ApplyExplodeToNodeMatrix", [&] { return s->ApplyExplodeToNodeMatrix(node, nullptr); }},
      {"GetDrawingMatrix", [&] { return s->GetDrawingMatrix(node, nullptr, nullptr); }},
      {"SetMirrorFlag", [&] { return s->SetMirrorFlag(node, VARIANT_TRUE, nullptr); }},
      {"SwitchMirrorFlag", [&] { return s->SwitchMirrorFlag(node, nullptr); }},
      {"GetMirrorFlag", [&] { return s->GetMirrorFlag(node, nullptr, nullptr); }},
      {"CreatePart", [&] { return s->CreatePart(node, nullptr, nullptr); }},
      {"SetPart", [&] { return s->SetPart(node, meshPart, nullptr); }},
      {"BeginPolyLine", [&] { return s->BeginPolyLine(linePart, nullptr); }},
      {"AddPolyLinePoint", [&] { return s->AddPolyLinePoint(linePart, nullptr, nullptr); }},
      {"SetPolyLineStipple", [&] { return s->SetPolyLineStipple(linePart, 1, nullptr); }},
      {"SetLineStipple", [&] { return s->SetLineStipple(linePart, 1, nullptr); }},
      {"EndPolyLine", [&] { return s->EndPolyLine(linePart, nullptr, nullptr); }},
      {"BeginPointSet", [&] { return s->BeginPointSet(linePart, nullptr); }},
      {"AddPointSetPoint", [&] { return s->AddPointSetPoint(linePart, nullptr, nullptr); }},
      {"EndPointSet", [&] { return s->EndPointSet(linePart, nullptr, nullptr); }},
      {"GetAssemblyXML", [&] { return s->GetAssemblyXML(node, nullptr, nullptr); }},
      {"GetAssemblyStructureXML", [&] { return s->GetAssemblyStructureXML(node, nullptr, nullptr); }},
      {"SetEntityColors", [&] { return s->SetEntityColors(node, 1, 1, 1, 1, 1, 1, 1, 1, nullptr); }},
      {"SetPartColors", [&] { return s->SetPartColors(node, 1, 1, 1, 1, 1, 1, 1, nullptr); }},
      {"GetEntityColors",
       [&] { return s->GetEntityColors(node, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); }},
      {"CopyEntityColors", [&] { return s->CopyEntityColors(meshPart, node, line, nullptr); }},
      {"DuplicateMaterial", [&] { return s->DuplicateMaterial(line, node, nullptr); }},
      {"SetEntityRenderMode", [&] { return s->SetEntityRenderMode(node, 1, 0x1000, nullptr); }},
      {"ApplyEntityRenderMode", [&] { return s->ApplyEntityRenderMode(node, 1, 0x1000, nullptr); }},
      {"RemoveEntityRenderMode", [&] { return s->RemoveEntityRenderMode(node, 1, 0x1000, nullptr); }},
      {"GetEntityRenderMode", [&] { return s->GetEntityRenderMode(node, 1, nullptr, nullptr); }},
      {"CheckNodeRenderModeFlag", [&] { return s->CheckNodeRenderModeFlag(node, 0x1000, nullptr, nullptr, nullptr); }},
      {"PushEntityVisualProperies", [&] { return s->PushEntityVisualProperies(node, 1, nullptr); }},
      {"PopEntityVisualProperies", [&] { return s->PopEntityVisualProperies(node, 1, nullptr); }},
      {"ShowEntities", [&] { return s->ShowEntities(node, 3, VARIANT_TRUE, nullptr); }},
      {"GetEntityTypeRenderMode", [&] { return s->GetEntityTypeRenderMode(node, 3, nullptr, nullptr); }},
      {"SetViewingType", [&] { return s->SetViewingType(node, 1, 1, nullptr); }},
      {"SetPointTolerance", [&] { return s->SetPointTolerance(node, 0.0f, nullptr); }},
      {"SetThresholdAngle", [&] { return s->SetThresholdAngle(node, 40.0f, nullptr); }},
      {"ClearTextures", [&] { return s->ClearTextures(nullptr); }},
      {"BeginTriMesh", [&] { return s->BeginTriMesh(meshPart, nullptr); }},
      {"AddTriangle3P", [&] { return s->AddTriangle3P(meshPart, nullptr, nullptr); }},
      {"AddTriangle3P3N", [&] { return s->AddTriangle3P3N(meshPart, nullptr, nullptr, nullptr); }},
      {"AddTriangle3P4N", [&] { return s->AddTriangle3P4N(meshPart, nullptr, nullptr, nullptr, nullptr); }},
      {"AddTriangles3P3N",
       [&] {
         // The counts claim three vertices and one triangle while the arrays are null, so a null
         // array can't pass for an empty one. Triangles without an index array are refused with
         // -3, and here that code has no place to go either.
         return s->AddTriangles3P3N(meshPart, nullptr, 3, nullptr, nullptr, 3, nullptr, nullptr, 3, nullptr, 1,
                                    VARIANT_TRUE, nullptr);
       }},
      {"AddTriangles3P3NFloat",
       [&] {
         // The float form is a separate entry point with its own array types, so it gets a row of
         // its own. Null coordinates with a count of 3 are a case it refuses with -3.
         return s->AddTriangles3P3NFloat(meshPart, nullptr, 3, nullptr, nullptr, 3, nullptr, nullptr, 3, nullptr, 1,
                                         VARIANT_TRUE, nullptr);
       }},
      {"EndTriMesh", [&] { return s->EndTriMesh(meshPart, nullptr, nullptr); }},
      {"SetFaceNurb", [&] { return s->SetFaceNurb(meshPart, 1, nullptr, nullptr); }},
      {"SetVerticesColor", [&] { return s->SetVerticesColor(node, 1, nullptr, 3, nullptr); }},
      {"EnableCrossSectionCapping", [&] { return s->EnableCrossSectionCapping(node, 1, nullptr); }},
      {"WriteQWDM", [&] { return s->WriteQWDM(f, nullptr); }},
      {"OpenVantreStream", [&] { return s->OpenVantreStream(f, VantreStreamRead, nullptr); }},
      {"OpenVantreStreamFromStorage", [&] { return s->OpenVantreStreamFromStorage(nullptr, f, VantreStreamRead, nullptr); }},
      {"ReadQWDAssyEntityInfo", [&] { return s->ReadQWDAssyEntityInfo(root, nullptr, nullptr, nullptr); }},
      {"ReadQWDAssyEntityInfo2", [&] { return s->ReadQWDAssyEntityInfo2(root, nullptr, nullptr, nullptr); }},
      {"ImportTriNormals", [&] { return s->ImportTriNormals(nullptr, nullptr); }},
      {"ImportTriNormals2", [&] { return s->ImportTriNormals2(nullptr, nullptr); }},
      {"ImportQVMPartElements", [&] { return s->ImportQVMPartElements(node, meshPart, nullptr, nullptr); }},
      {"ImportQVMPartElements2", [&] { return s->ImportQVMPartElements2(node, meshPart, nullptr, nullptr); }},
      {"CaptureStatus", [&] { return s->CaptureStatus(node, nullptr); }},
      {"ApplyStatus", [&] { return s->ApplyStatus(status, nullptr); }},
      {"ApplyInterpolatedStatus", [&] { return s->ApplyInterpolatedStatus(status, status, 0.5f, nullptr); }},
      {"SaveStatusOnFile", [&] { return s->SaveStatusOnFile(f, status, nullptr); }},
      {"LoadStatusFromFile", [&] { return s->LoadStatusFromFile(f, nullptr, nullptr); }},
      {"LoadStatusFromStorage", [&] { return s->LoadStatusFromStorage(nullptr, f, nullptr, nullptr); }},
      {"SaveStatusBinary", [&] { return s->SaveStatusBinary(f, nullptr); }},
      {"LoadStatusBinary", [&] { return s->LoadStatusBinary(f, nullptr); }},
      {"DeleteStatus", [&] { return s->DeleteStatus(status, nullptr); }},
      {"Draw2", [&] { return s->Draw2(node, nullptr); }},
      {"DrawLOD2", [&] { return s->DrawLOD2(node, 1.0f, nullptr); }},
      {"SetCameraParameters", [&] { return s->SetCameraParameters(nullptr, nullptr, nullptr, 1, 1, 1, 1, 1); }},
      {"SetKSGraphics", [&] { return s->SetKSGraphics(nullptr); }},
      {"SetDecimator", [&] { return s->SetDecimator(nullptr); }},
      {"SetZoomFactor", [&] { return s->SetZoomFactor(1.0f, nullptr); }},
      {"IsUsingVertexArray", [&] { return s->IsUsingVertexArray(nullptr); }},
      {"ForceHiddenLineDrawing", [&] { return s->ForceHiddenLineDrawing(VARIANT_TRUE, nullptr); }},
      {"LODsAvailable", [&] { return s->LODsAvailable(nullptr); }},
      {"GetVersion", [&] { return s->GetVersion(nullptr); }},
      {"GetBoundBox", [&] { return s->GetBoundBox(node, nullptr, nullptr, nullptr); }},
      {"GetAssemblyRoot", [&] { return s->GetAssemblyRoot(nullptr, nullptr, nullptr); }},
      {"Remove", [&] { return s->Remove(node, nullptr); }},
  };
  // The order of the rows carries state from call to call. For instance, the triangle rows run
  // between BeginTriMesh and EndTriMesh, and DeleteStatus comes after the rows that apply or save
  // the status. Remove is last because it names the node that most of the other rows work on.
  for (const auto& c : calls) {
    // The trace lasts for one pass of the loop, so a failure reported inside it carries the name
    // of the member being called.
    SCOPED_TRACE(c.member);
    // The HRESULT is not looked at: a member may refuse the nulls or accept them, and both pass.
    // What counts is that the call returns without having written through one.
    c.call();
  }
  // Nothing above was refused by a write through null: the scene still answers.
  int err = 0;
  // The temporary Bstr lives until the end of the full expression, so its Out pointer is valid for
  // the call; the name itself is not compared. The node asked for is the one the Remove row was
  // given, and it is still expected to be found after that call with a null error pointer.
  EXPECT_EQ(sg->GetNodeName(ks::Bstr(meshInstance), 0, ks::Bstr().Out(), &err), S_OK);
  // err started at 0, so the 1 must have been written by this call, which also shows that results
  // are delivered again once real pointers are passed.
  EXPECT_EQ(err, 1);
}

}  // namespace
