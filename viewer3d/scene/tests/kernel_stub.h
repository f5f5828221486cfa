// A stand-in for the scene-graph kernel in the scene link's table tests:
// every member of ISceneGraph3 and of ISceneGraph2 (one override serves a
// member both declare alike) records its name in `calls` and returns S_OK
// with its outputs untouched. A test derives from it and scripts the
// members whose answers matter.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "kernel/iscenegraph2.h"
#include "kernel/iscenegraph3.h"
#include "testing/fake_unknown.h"

// A call from the link lands in an override, which passes its own name to Record; Count and Called
// then read the list. No override keeps state or checks its arguments, so a getter does not
// reflect an earlier setter. A deriving test that overrides a member should call Record itself if
// the call is still to show in `calls`. Overriding one overload also hides the others of that name
// when called through the derived type.
class KernelStub : public ks::testing::FakeUnknown<ISceneGraph3, ks::testing::NoDispatch<ISceneGraph2>> {
 public:
  // Names in the order of the calls, repeats included. The list grows until a test clears it,
  // which is how a test separates one phase from the next.
  std::vector<std::string> calls;

  // How often a member was called.
  size_t Count(const std::string& name) const { return std::count(calls.begin(), calls.end(), name); }
  // Compares whole names with case: after Draw2 alone, Called("Draw2") is true and Called("Draw")
  // is false.
  bool Called(const std::string& name) const { return Count(name) > 0; }

  // Shares its name with the one-argument CreateAssembly further down. A call to each gives
  // Count("CreateAssembly") == 2, so a test that must tell overloads apart has to override them.
  HRESULT STDMETHODCALLTYPE CreateAssembly(BSTR, BSTR*, int*) override { return Record("CreateAssembly"); }
  // Recorded under its longer name, so it does not add to Count("CreateAssembly").
  HRESULT STDMETHODCALLTYPE CreateAssemblyWithProperties(BSTR, BSTR*, BSTR, BSTR, double*, VARIANT_BOOL, int*) override {
    return Record("CreateAssemblyWithProperties");
  }
  HRESULT STDMETHODCALLTYPE CreatePartInstance(BSTR, BSTR*, int*) override { return Record("CreatePartInstance"); }
  HRESULT STDMETHODCALLTYPE CreatePartInstanceWithProperties(BSTR, BSTR*, BSTR, BSTR, double*, VARIANT_BOOL, int*) override {
    return Record("CreatePartInstanceWithProperties");
  }
  // Neither int output is written. A caller that starts its part id at -1 still reads -1 after
  // this S_OK.
  HRESULT STDMETHODCALLTYPE CreatePart(BSTR, int*, int*) override { return Record("CreatePart"); }
  HRESULT STDMETHODCALLTYPE SetPart(BSTR, int, int*) override { return Record("SetPart"); }
  HRESULT STDMETHODCALLTYPE SetParent(BSTR, BSTR, int*) override { return Record("SetParent"); }
  HRESULT STDMETHODCALLTYPE Remove(BSTR, int*) override { return Record("Remove"); }
  HRESULT STDMETHODCALLTYPE AddExistingSG(IUnknown*) override { return Record("AddExistingSG"); }
  // Success without objects: both interface pointers and the string keep what the caller put
  // there. A test that needs a root has to override this and add a reference to what it returns.
  HRESULT STDMETHODCALLTYPE GetAssemblyRoot(IUnknown**, IUnknown**, BSTR*) override {
    return Record("GetAssemblyRoot");
  }
  HRESULT STDMETHODCALLTYPE GetIdRoot(BSTR*) override { return Record("GetIdRoot"); }
  // The string form has no separate error output, so its S_OK is the full status and an unchanged
  // parent string is the one sign that nothing was answered.
  HRESULT STDMETHODCALLTYPE GetParent(BSTR, BSTR*) override { return Record("GetParent"); }
  HRESULT STDMETHODCALLTYPE SetNodeName(BSTR, BSTR, int*) override { return Record("SetNodeName"); }
  HRESULT STDMETHODCALLTYPE SetNodeNameNoCheck(BSTR, BSTR, int*) override { return Record("SetNodeNameNoCheck"); }
  // Takes an additional int that the form with an int node lacks: four arguments here, three
  // there. Both are recorded as "GetNodeName".
  HRESULT STDMETHODCALLTYPE GetNodeName(BSTR, int, BSTR*, int*) override { return Record("GetNodeName"); }
  HRESULT STDMETHODCALLTYPE GetFullNodeName(BSTR, BSTR*, int*) override { return Record("GetFullNodeName"); }
  // Differs from GetNodeIDFromPath in what it outputs, a string here and an int there. The two are
  // recorded under separate names.
  HRESULT STDMETHODCALLTYPE GetNodeGUIDFromPath(BSTR, BSTR*, int*) override { return Record("GetNodeGUIDFromPath"); }
  HRESULT STDMETHODCALLTYPE GetNodeType(BSTR, int, int*, int*) override { return Record("GetNodeType"); }
  HRESULT STDMETHODCALLTYPE SetUserName(BSTR, BSTR, int*) override { return Record("SetUserName"); }
  HRESULT STDMETHODCALLTYPE GetNodeUserName(BSTR, BSTR*, int*) override { return Record("GetNodeUserName"); }
  HRESULT STDMETHODCALLTYPE SetDateAsNow(BSTR, int*) override { return Record("SetDateAsNow"); }
  // Seven int outputs stay untouched, so a caller should initialise them before it reads a date
  // from an unscripted kernel.
  HRESULT STDMETHODCALLTYPE GetLastModifiedDate(BSTR, int*, int*, int*, int*, int*, int*, int*) override {
    return Record("GetLastModifiedDate");
  }
  // The text is dropped, so GetPropertyString does not give it back.
  HRESULT STDMETHODCALLTYPE SetPropertyString(BSTR, BSTR, int*) override { return Record("SetPropertyString"); }
  HRESULT STDMETHODCALLTYPE GetPropertyString(BSTR, BSTR*, int*) override { return Record("GetPropertyString"); }
  HRESULT STDMETHODCALLTYPE GetNumberOfPartInstance(BSTR, int*, int*) override {
    return Record("GetNumberOfPartInstance");
  }
  HRESULT STDMETHODCALLTYPE GetPartOfPInstance(BSTR, int*, int*) override { return Record("GetPartOfPInstance"); }
  HRESULT STDMETHODCALLTYPE GetPartID(BSTR, int*, int*) override { return Record("GetPartID"); }
  HRESULT STDMETHODCALLTYPE GetPartName(BSTR, BSTR*, int*) override { return Record("GetPartName"); }
  // Keyed by an int although GetPartName also has a form keyed by a string. The string recorded is
  // the same whichever key a test uses.
  HRESULT STDMETHODCALLTYPE SetPartName(int, BSTR, int*) override { return Record("SetPartName"); }
  // Writes no id and has no error output, so a lookup that found nothing and one that was never
  // scripted look alike to the caller.
  HRESULT STDMETHODCALLTYPE GetInternalIdFromGuid(BSTR, int, LONG*) override { return Record("GetInternalIdFromGuid"); }
  HRESULT STDMETHODCALLTYPE GetSGIdFromGUID(BSTR, ULONG*, int*, int*) override { return Record("GetSGIdFromGUID"); }
  // Leaves the count as the caller initialised it. A test of a walk over children should script
  // this together with GetChildItem, so that the count and the items agree.
  HRESULT STDMETHODCALLTYPE GetChildrenCount(BSTR, int, LONG*, int*) override { return Record("GetChildrenCount"); }
  HRESULT STDMETHODCALLTYPE GetChildItem(BSTR, LONG, BSTR*, int*, int*) override { return Record("GetChildItem"); }
  HRESULT STDMETHODCALLTYPE GetAssemblyXML(BSTR, BSTR*, int*) override { return Record("GetAssemblyXML"); }
  HRESULT STDMETHODCALLTYPE GetAssemblyStructureXML(BSTR, BSTR*, int*) override {
    return Record("GetAssemblyStructureXML");
  }
  // S_OK does not mean "empty" here. The answer lies in the LONG, which keeps the caller's value.
  HRESULT STDMETHODCALLTYPE IsEmpty(LONG*) override { return Record("IsEmpty"); }
  // Records the reset but does not empty `calls`; that list belongs to the test.
  HRESULT STDMETHODCALLTYPE ResetSceneGraph() override { return Record("ResetSceneGraph"); }
  HRESULT STDMETHODCALLTYPE EndQVMImport() override { return Record("EndQVMImport"); }
  // The order of begin, add and end is not enforced. A test that cares compares positions in
  // `calls`, for example BeginTriMesh, AddTriangle3P, EndTriMesh.
  HRESULT STDMETHODCALLTYPE BeginTriMesh(int, int*) override { return Record("BeginTriMesh"); }
  HRESULT STDMETHODCALLTYPE AddTriangle3P(int, float*, int*) override { return Record("AddTriangle3P"); }
  // The suffix is part of the recorded name, so AddTriangle3P, AddTriangle3P3N and AddTriangle3P4N
  // are counted apart.
  HRESULT STDMETHODCALLTYPE AddTriangle3P3N(int, float*, float*, int*) override { return Record("AddTriangle3P3N"); }
  HRESULT STDMETHODCALLTYPE AddTriangle3P4N(int, float*, float*, float*, int*) override {
    return Record("AddTriangle3P4N");
  }
  // The double version. Its float twin below has a name of its own, so a test can see which
  // precision the link chose.
  HRESULT STDMETHODCALLTYPE AddTriangles3P3N(int, double*, ULONG, ULONG*, double*, ULONG, ULONG*, double*, ULONG, ULONG*, ULONG, VARIANT_BOOL, int*) override {
    return Record("AddTriangles3P3N");
  }
  HRESULT STDMETHODCALLTYPE AddTriangles3P3NFloat(int, float*, ULONG, ULONG*, float*, ULONG, ULONG*, float*, ULONG, ULONG*, ULONG, VARIANT_BOOL, int*) override {
    return Record("AddTriangles3P3NFloat");
  }
  // Has one int output more than the later overload: three arguments here against two. Both add to
  // Count("EndTriMesh").
  HRESULT STDMETHODCALLTYPE EndTriMesh(int, int*, int*) override { return Record("EndTriMesh"); }
  HRESULT STDMETHODCALLTYPE SetFaceNurb(int, int, IDispatch*, int*) override { return Record("SetFaceNurb"); }
  HRESULT STDMETHODCALLTYPE BeginPolyLine(int, int*) override { return Record("BeginPolyLine"); }
  // One entry per point, so three points leave three entries and Count gives the number sent,
  // though not their coordinates.
  HRESULT STDMETHODCALLTYPE AddPolyLinePoint(int, float*, int*) override { return Record("AddPolyLinePoint"); }
  HRESULT STDMETHODCALLTYPE SetPolyLineStipple(int, int, int*) override { return Record("SetPolyLineStipple"); }
  HRESULT STDMETHODCALLTYPE SetLineStipple(int, int, int*) override { return Record("SetLineStipple"); }
  HRESULT STDMETHODCALLTYPE EndPolyLine(int, int*, int*) override { return Record("EndPolyLine"); }
  HRESULT STDMETHODCALLTYPE BeginPointSet(int, int*) override { return Record("BeginPointSet"); }
  HRESULT STDMETHODCALLTYPE AddPointSetPoint(int, float*, int*) override { return Record("AddPointSetPoint"); }
  HRESULT STDMETHODCALLTYPE EndPointSet(int, int*, int*) override { return Record("EndPointSet"); }
  // The colour array is not copied. A test that wants its contents must read it during the call,
  // in an override.
  HRESULT STDMETHODCALLTYPE SetVerticesColor(BSTR, int, ULONG*, ULONG, int*) override {
    return Record("SetVerticesColor");
  }
  HRESULT STDMETHODCALLTYPE WriteQWDM(BSTR, int*) override { return Record("WriteQWDM"); }
  // Reports success without opening a stream, and the stream pointer stays as it was. A test that
  // goes on to read must supply a stream by overriding this.
  HRESULT STDMETHODCALLTYPE OpenVantreStream(BSTR, Vantre_StreamFlag, IVantreStream**) override {
    return Record("OpenVantreStream");
  }
  // Does not touch the storage passed in: no reference is taken and nothing is opened in it.
  HRESULT STDMETHODCALLTYPE OpenVantreStreamFromStorage(IStorage*, BSTR, Vantre_StreamFlag, IVantreStream**) override {
    return Record("OpenVantreStreamFromStorage");
  }
  HRESULT STDMETHODCALLTYPE SetQVMImportVer(int) override { return Record("SetQVMImportVer"); }
  // The unsigned char** is neither read nor moved on, so a caller that expects its pointer to
  // advance finds it where it was.
  HRESULT STDMETHODCALLTYPE ReadQWDAssyEntityInfo(BSTR, unsigned char**, BSTR*, int*) override {
    return Record("ReadQWDAssyEntityInfo");
  }
  // Takes a stream where the member above takes unsigned char**. The "2" belongs to the recorded
  // name, so the two routes can be told apart.
  HRESULT STDMETHODCALLTYPE ReadQWDAssyEntityInfo2(BSTR, IVantreStream*, BSTR*, int*) override {
    return Record("ReadQWDAssyEntityInfo2");
  }
  HRESULT STDMETHODCALLTYPE ImportTriNormals(unsigned char**, int*) override { return Record("ImportTriNormals"); }
  HRESULT STDMETHODCALLTYPE ImportTriNormals2(IVantreStream*, int*) override { return Record("ImportTriNormals2"); }
  // The four-argument form. The later one takes an int node and no second int, yet is recorded
  // alike.
  HRESULT STDMETHODCALLTYPE ImportQVMPartElements(BSTR, int, unsigned char**, int*) override {
    return Record("ImportQVMPartElements");
  }
  HRESULT STDMETHODCALLTYPE ImportQVMPartElements2(BSTR, int, IVantreStream*, int*) override {
    return Record("ImportQVMPartElements2");
  }
  // Apart from Draw: this and Draw2Dynamic have their own entries, so Count("Draw") covers the two
  // Draw overloads and nothing else.
  HRESULT STDMETHODCALLTYPE Draw2(BSTR, int*) override { return Record("Draw2"); }
  HRESULT STDMETHODCALLTYPE DrawLOD2(BSTR, float, int*) override { return Record("DrawLOD2"); }
  HRESULT STDMETHODCALLTYPE Draw2Dynamic(LONG) override { return Record("Draw2Dynamic"); }
  HRESULT STDMETHODCALLTYPE UpdateAll() override { return Record("UpdateAll"); }
  // The camera values are lost. A test can show that the camera was sent, and how often, but needs
  // an override to check the numbers.
  HRESULT STDMETHODCALLTYPE SetCameraParameters(float*, float*, float*, float, float, float, float, float) override {
    return Record("SetCameraParameters");
  }
  // Takes no reference to the renderer passed in, so the stub does not prolong its life and a test
  // can still check its reference count.
  HRESULT STDMETHODCALLTYPE SetKSGraphics(IUnknown*) override { return Record("SetKSGraphics"); }
  HRESULT STDMETHODCALLTYPE SetDecimator(IUnknown*) override { return Record("SetDecimator"); }
  HRESULT STDMETHODCALLTYPE ResetAcceleration() override { return Record("ResetAcceleration"); }
  HRESULT STDMETHODCALLTYPE SetZoomFactor(float, int*) override { return Record("SetZoomFactor"); }
  HRESULT STDMETHODCALLTYPE UseVertexArray(LONG) override { return Record("UseVertexArray"); }
  // Not tied to UseVertexArray: after UseVertexArray(1) this still leaves the caller's LONG alone.
  HRESULT STDMETHODCALLTYPE IsUsingVertexArray(LONG*) override { return Record("IsUsingVertexArray"); }
  HRESULT STDMETHODCALLTYPE ForceHiddenLineDrawing(VARIANT_BOOL, int*) override {
    return Record("ForceHiddenLineDrawing");
  }
  // The level answer is the LONG, not the S_OK. Without a script the caller sees its own starting
  // value, so a test of the level mode should override this.
  HRESULT STDMETHODCALLTYPE LODsAvailable(LONG*) override { return Record("LODsAvailable"); }
  // Leaves the version unwritten. A link that chooses its behaviour by version needs a scripted
  // number here.
  HRESULT STDMETHODCALLTYPE GetVersion(int*) override { return Record("GetVersion"); }
  HRESULT STDMETHODCALLTYPE UsingAlternateRenderingContext(VARIANT_BOOL) override {
    return Record("UsingAlternateRenderingContext");
  }
  HRESULT STDMETHODCALLTYPE ChangeVBOOptimizationStatus(VARIANT_BOOL) override {
    return Record("ChangeVBOOptimizationStatus");
  }
  // SetPartColors below is recorded apart, so a test can tell whether colours went to an entity or
  // to a part.
  HRESULT STDMETHODCALLTYPE SetEntityColors(BSTR, int, ULONG, ULONG, ULONG, ULONG, ULONG, float, ULONG, int*) override {
    return Record("SetEntityColors");
  }
  HRESULT STDMETHODCALLTYPE SetPartColors(BSTR, ULONG, ULONG, ULONG, ULONG, ULONG, float, ULONG, int*) override {
    return Record("SetPartColors");
  }
  // Five ULONG colours and one float stay as the caller set them, whatever SetEntityColors was
  // given before.
  HRESULT STDMETHODCALLTYPE GetEntityColors(BSTR, int, ULONG*, ULONG*, ULONG*, ULONG*, ULONG*, float*, int*) override {
    return Record("GetEntityColors");
  }
  HRESULT STDMETHODCALLTYPE CopyEntityColors(int, BSTR, BSTR, int*) override { return Record("CopyEntityColors"); }
  HRESULT STDMETHODCALLTYPE DuplicateMaterial(BSTR, BSTR, int*) override { return Record("DuplicateMaterial"); }
  // Set, Apply and Remove keep no mode bits. A test that wants GetEntityRenderMode to follow them
  // has to hold the bits in its own class.
  HRESULT STDMETHODCALLTYPE SetEntityRenderMode(BSTR, int, ULONG, int*) override {
    return Record("SetEntityRenderMode");
  }
  HRESULT STDMETHODCALLTYPE ApplyEntityRenderMode(BSTR, int, ULONG, int*) override {
    return Record("ApplyEntityRenderMode");
  }
  HRESULT STDMETHODCALLTYPE RemoveEntityRenderMode(BSTR, int, ULONG, int*) override {
    return Record("RemoveEntityRenderMode");
  }
  HRESULT STDMETHODCALLTYPE GetEntityRenderMode(BSTR, int, ULONG*, int*) override {
    return Record("GetEntityRenderMode");
  }
  // The flag asked about is answered through the VARIANT_BOOL, which is not written. The HRESULT
  // says nothing about the flag.
  HRESULT STDMETHODCALLTYPE CheckNodeRenderModeFlag(BSTR, ULONG, int*, VARIANT_BOOL*, int*) override {
    return Record("CheckNodeRenderModeFlag");
  }
  // The string repeats the method's spelling. A search must use "PushEntityVisualProperies" letter
  // for letter, or Count gives 0.
  HRESULT STDMETHODCALLTYPE PushEntityVisualProperies(BSTR, int, int*) override {
    return Record("PushEntityVisualProperies");
  }
  // No stack is kept, so a pop without a push succeeds too. To check that they balance, compare
  // Count for the two names.
  HRESULT STDMETHODCALLTYPE PopEntityVisualProperies(BSTR, int, int*) override {
    return Record("PopEntityVisualProperies");
  }
  HRESULT STDMETHODCALLTYPE ShowEntities(BSTR, int, VARIANT_BOOL, int*) override { return Record("ShowEntities"); }
  HRESULT STDMETHODCALLTYPE GetEntityTypeRenderMode(BSTR, int, ULONG*, int*) override {
    return Record("GetEntityTypeRenderMode");
  }
  HRESULT STDMETHODCALLTYPE SetViewingType(BSTR, int, short, int*) override { return Record("SetViewingType"); }
  // Overloaded on the type of the first argument: a string here, an int further down. Both arrive
  // as "SetPointTolerance".
  HRESULT STDMETHODCALLTYPE SetPointTolerance(BSTR, float, int*) override { return Record("SetPointTolerance"); }
  HRESULT STDMETHODCALLTYPE SetThresholdAngle(BSTR, float, int*) override { return Record("SetThresholdAngle"); }
  HRESULT STDMETHODCALLTYPE ClearTextures(int*) override { return Record("ClearTextures"); }
  // The first argument chooses the overload. A literal 0 is an int and takes the later form, while
  // nullptr can only be the string and comes here.
  HRESULT STDMETHODCALLTYPE RotateX(BSTR, float, int*) override { return Record("RotateX"); }
  HRESULT STDMETHODCALLTYPE RotateY(BSTR, float, int*) override { return Record("RotateY"); }
  HRESULT STDMETHODCALLTYPE RotateZ(BSTR, float, int*) override { return Record("RotateZ"); }
  HRESULT STDMETHODCALLTYPE Translate(BSTR, float, float, float, int*) override { return Record("Translate"); }
  // The three factors are not checked, so zero or negative values are recorded like others.
  HRESULT STDMETHODCALLTYPE Scale(BSTR, float, float, float, int*) override { return Record("Scale"); }
  HRESULT STDMETHODCALLTYPE MirrorXY(BSTR, int*) override { return Record("MirrorXY"); }
  HRESULT STDMETHODCALLTYPE MirrorXZ(BSTR, int*) override { return Record("MirrorXZ"); }
  HRESULT STDMETHODCALLTYPE MirrorYZ(BSTR, int*) override { return Record("MirrorYZ"); }
  // The matrix is neither copied nor kept by pointer, so the caller may free or reuse the array
  // straight after the call.
  HRESULT STDMETHODCALLTYPE SetTransform(BSTR, double*, int*) override { return Record("SetTransform"); }
  HRESULT STDMETHODCALLTYPE ApplyTransform(BSTR, double*, int*) override { return Record("ApplyTransform"); }
  // Leaves the array alone. A caller that filled it with the identity first goes on with the
  // identity, and one that did not reads whatever was there.
  HRESULT STDMETHODCALLTYPE GetTransform(BSTR, double*, int*) override { return Record("GetTransform"); }
  HRESULT STDMETHODCALLTYPE TranslateExplode(BSTR, float, float, float, int*) override {
    return Record("TranslateExplode");
  }
  HRESULT STDMETHODCALLTYPE RotateExplode(BSTR, float, float, float, float, int*) override {
    return Record("RotateExplode");
  }
  // The explode members have names of their own, so a test can show that a step moved the explode
  // matrix and not the node's.
  HRESULT STDMETHODCALLTYPE SetExplodeTransform(BSTR, double*, int*) override { return Record("SetExplodeTransform"); }
  HRESULT STDMETHODCALLTYPE ApplyExplodeTransform(BSTR, double*, int*) override {
    return Record("ApplyExplodeTransform");
  }
  HRESULT STDMETHODCALLTYPE GetExplodeTransform(BSTR, double*, int*) override { return Record("GetExplodeTransform"); }
  HRESULT STDMETHODCALLTYPE ApplyExplodeToNodeMatrix(BSTR, int*) override { return Record("ApplyExplodeToNodeMatrix"); }
  HRESULT STDMETHODCALLTYPE GetDrawingMatrix(BSTR, double*, int*) override { return Record("GetDrawingMatrix"); }
  // Takes a VARIANT_BOOL, where the later overload takes a LONG. An override must keep to the
  // matching type: VARIANT_TRUE is -1, not 1.
  HRESULT STDMETHODCALLTYPE SetMirrorFlag(BSTR, VARIANT_BOOL, int*) override { return Record("SetMirrorFlag"); }
  HRESULT STDMETHODCALLTYPE SwitchMirrorFlag(BSTR, int*) override { return Record("SwitchMirrorFlag"); }
  HRESULT STDMETHODCALLTYPE GetMirrorFlag(BSTR, VARIANT_BOOL*, int*) override { return Record("GetMirrorFlag"); }
  // S_OK is not a hit. The hit outputs keep the caller's values, so a link that clears them first
  // sees a miss. This form has a string output that the later one lacks: ten arguments against
  // nine.
  HRESULT STDMETHODCALLTYPE PickPoint(float*, double*, float, float, float, long*, float*, BSTR*, int*, int*) override {
    return Record("PickPoint");
  }
  // Has one float* more than PickPoint, in front of the double*. An override copied from one to
  // the other would not compile, because `override` checks the signature.
  HRESULT STDMETHODCALLTYPE PickEdge(float*, float*, double*, float, float, float, long*, float*, BSTR*, int*, int*) override {
    return Record("PickEdge");
  }
  HRESULT STDMETHODCALLTYPE PickPartInstance(float*, float*, double*, float, float, float, long*, float*, BSTR*, int*, int*) override {
    return Record("PickPartInstance");
  }
  // Adds another float* output to PickPartInstance and has its own entry, so a test can check
  // which of the two the link used.
  HRESULT STDMETHODCALLTYPE PickPartInstance2(float*, float*, double*, float, float, float, long*, float*, float*, BSTR*, int*, int*) override {
    return Record("PickPartInstance2");
  }
  // The picks on a cross-section are recorded apart from PickPoint and PickEdge, so a test can see
  // whether the section was tried, and in what order.
  HRESULT STDMETHODCALLTYPE PickCrossSectionPoint(float*, float*, double*, float, float, float, long*, float*, BSTR*, int*, int*) override {
    return Record("PickCrossSectionPoint");
  }
  HRESULT STDMETHODCALLTYPE PickCrossSectionEdge(float*, float*, double*, float, float, float, long*, float*, BSTR*, int*, int*) override {
    return Record("PickCrossSectionEdge");
  }
  HRESULT STDMETHODCALLTYPE PickSegment(float*, float*, double*, float, float, float, long*, float*, float*, float*, BSTR*, int*, int*) override {
    return Record("PickSegment");
  }
  // The float** output is not filled. A test that scripts an arc must supply the memory it points
  // to and settle with the caller who frees it.
  HRESULT STDMETHODCALLTYPE PickArc(float*, float*, double*, float, float, float, long*, float*, float*, float**, BSTR*, int*, int*) override {
    return Record("PickArc");
  }
  // Whether the ray hit goes out through the VARIANT_BOOL, which keeps its value. A caller that
  // starts it at VARIANT_FALSE sees no hit.
  HRESULT STDMETHODCALLTYPE IntersectRay(float*, float*, VARIANT_BOOL*, float*, float*, BSTR*, int*, int*) override {
    return Record("IntersectRay");
  }
  HRESULT STDMETHODCALLTYPE SetPickTolerance(float, int*) override { return Record("SetPickTolerance"); }
  // Both corners stay as passed in, so a caller that merges boxes goes on with its own starting
  // values.
  HRESULT STDMETHODCALLTYPE GetBoundBox(BSTR, float*, float*, int*) override { return Record("GetBoundBox"); }
  HRESULT STDMETHODCALLTYPE GetElementBoundBox(BSTR, int, float*, float*, int*) override {
    return Record("GetElementBoundBox");
  }
  HRESULT STDMETHODCALLTYPE GetBoundBoxRelativeFrame(BSTR, double*, float*, float*, int*) override {
    return Record("GetBoundBoxRelativeFrame");
  }
  // The measured value is not written, so a zero read after the call is the caller's own zero and
  // no result of the kernel.
  HRESULT STDMETHODCALLTYPE GetVolume(BSTR, double*, int*) override { return Record("GetVolume"); }
  HRESULT STDMETHODCALLTYPE GetSurfaceArea(BSTR, double*, int*) override { return Record("GetSurfaceArea"); }
  HRESULT STDMETHODCALLTYPE GetFaceArea(BSTR, int, double*, int*) override { return Record("GetFaceArea"); }
  HRESULT STDMETHODCALLTYPE GetCrossSectionLength(BSTR, float*, int*) override {
    return Record("GetCrossSectionLength");
  }
  HRESULT STDMETHODCALLTYPE GetCenterOfMass(BSTR, float*, float*, float*, int*) override {
    return Record("GetCenterOfMass");
  }
  // Five array pointers and a count are left alone. A caller that frees the arrays afterwards
  // depends on having set them to null before the call.
  HRESULT STDMETHODCALLTYPE GetElementTriangles(BSTR, int, double**, ULONG**, double**, ULONG**, ULONG**, ULONG*, int*) override {
    return Record("GetElementTriangles");
  }
  HRESULT STDMETHODCALLTYPE SetVolumePrecision(BSTR, float, int*) override { return Record("SetVolumePrecision"); }
  HRESULT STDMETHODCALLTYPE GetVolumePrecision(BSTR, float*, int*) override { return Record("GetVolumePrecision"); }
  HRESULT STDMETHODCALLTYPE GetProjectedSurfaceXY(BSTR, float*, int*) override {
    return Record("GetProjectedSurfaceXY");
  }
  // An override that returns a chain should add a reference for the caller, as FakeChain does in
  // PickNearEdges. Unscripted, the chain pointer and the LONG stay unchanged.
  HRESULT STDMETHODCALLTYPE PickVantreEdge(float*, float*, double*, float, float, float, LONG*, IVantreEdge**, BSTR*, int*) override {
    return Record("PickVantreEdge");
  }
  HRESULT STDMETHODCALLTYPE GetClosestPoints(BSTR, BSTR, float*, float*, int*) override {
    return Record("GetClosestPoints");
  }
  // Adds a LONG after each node string, and its last output is a LONG where GetClosestPoints has
  // an int, so the same error variable does not fit both.
  HRESULT STDMETHODCALLTYPE GetElementsClosestPoints(BSTR, LONG, BSTR, LONG, float*, float*, LONG*) override {
    return Record("GetElementsClosestPoints");
  }
  // The two float arrays are dropped, and GetCrossSectionPlane does not return them.
  HRESULT STDMETHODCALLTYPE SetCrossSectionPlane(BSTR, float*, float*, int*) override {
    return Record("SetCrossSectionPlane");
  }
  HRESULT STDMETHODCALLTYPE GetCrossSectionPlane(BSTR, float*, float*, int*) override {
    return Record("GetCrossSectionPlane");
  }
  HRESULT STDMETHODCALLTYPE EnableCrossSectionCapping(BSTR, LONG, int*) override {
    return Record("EnableCrossSectionCapping");
  }
  HRESULT STDMETHODCALLTYPE GetPointTolerance(BSTR, float*, int*) override { return Record("GetPointTolerance"); }
  HRESULT STDMETHODCALLTYPE GetThresholdAngle(BSTR, float*, int*) override { return Record("GetThresholdAngle"); }
  // Succeeds without making levels, and LODsAvailable does not change its answer afterwards.
  HRESULT STDMETHODCALLTYPE ComputeLODs(BSTR, int, float, float, float, float, float, int*) override {
    return Record("ComputeLODs");
  }
  HRESULT STDMETHODCALLTYPE SetPrintingStatus(BSTR, LONG, int*) override { return Record("SetPrintingStatus"); }
  // The object passed in is not called back. A test that expects scanned data must override this
  // and feed the object itself.
  HRESULT STDMETHODCALLTYPE ScanGraphicData(BSTR, int, IUnknown*, int*) override { return Record("ScanGraphicData"); }
  HRESULT STDMETHODCALLTYPE SetUseDisplayAcc(BSTR, LONG, int*) override { return Record("SetUseDisplayAcc"); }
  HRESULT STDMETHODCALLTYPE SetEnvtexture(BSTR, int, BSTR, int*) override { return Record("SetEnvtexture"); }
  HRESULT STDMETHODCALLTYPE GetEnvtexture(BSTR, int, BSTR*, int*) override { return Record("GetEnvtexture"); }
  // Applies to the scene and takes no node, unlike EnableCrossSection. The import tests look for
  // both names after a successful import.
  HRESULT STDMETHODCALLTYPE EnableSceneCrossSection(VARIANT_BOOL) override { return Record("EnableSceneCrossSection"); }
  // Does not follow EnableSceneCrossSection. A link that reads the state back gets its own
  // starting value.
  HRESULT STDMETHODCALLTYPE IsSceneCrossSectionEnabled(VARIANT_BOOL*) override {
    return Record("IsSceneCrossSectionEnabled");
  }
  // No file is written by this or the other save members, so a test should check for the name and
  // not for a file.
  HRESULT STDMETHODCALLTYPE SaveCrossSection(BSTR, int*) override { return Record("SaveCrossSection"); }
  // The success flag is separate from the HRESULT and stays unset. A caller that starts it at
  // VARIANT_FALSE takes this S_OK for a failed save.
  HRESULT STDMETHODCALLTYPE SaveXSectionEMF(BSTR, VARIANT_BOOL*) override { return Record("SaveXSectionEMF"); }
  HRESULT STDMETHODCALLTYPE SaveXSectionXML(BSTR, VARIANT_BOOL*) override { return Record("SaveXSectionXML"); }
  HRESULT STDMETHODCALLTYPE ShowAddedMaterial(BSTR, BSTR, ULONG, ULONG, int*) override {
    return Record("ShowAddedMaterial");
  }
  HRESULT STDMETHODCALLTYPE ShowRemovedMaterial(BSTR, BSTR, ULONG, ULONG, int*) override {
    return Record("ShowRemovedMaterial");
  }
  // The four SetCompare members differ in the middle and at the end of the name, so a check needs
  // the full one. Count("SetCompareAddedMaterial") is 0.
  HRESULT STDMETHODCALLTYPE SetCompareAddedMaterialAdd(BSTR, ULONG, ULONG, int*) override {
    return Record("SetCompareAddedMaterialAdd");
  }
  HRESULT STDMETHODCALLTYPE SetCompareAddedMaterialUnchange(BSTR, ULONG, ULONG, int*) override {
    return Record("SetCompareAddedMaterialUnchange");
  }
  HRESULT STDMETHODCALLTYPE SetCompareRemovedMaterialAdd(BSTR, ULONG, ULONG, int*) override {
    return Record("SetCompareRemovedMaterialAdd");
  }
  HRESULT STDMETHODCALLTYPE SetCompareRemovedMaterialUnchange(BSTR, ULONG, ULONG, int*) override {
    return Record("SetCompareRemovedMaterialUnchange");
  }
  HRESULT STDMETHODCALLTYPE ResetFromCompare(BSTR, BSTR, int*) override { return Record("ResetFromCompare"); }
  // Gives out no status number. Captures that must be applied later need an override that numbers
  // them, or the caller will pass on its own starting value.
  HRESULT STDMETHODCALLTYPE CaptureStatus(BSTR, int*) override { return Record("CaptureStatus"); }
  HRESULT STDMETHODCALLTYPE ApplyStatus(int, VARIANT_BOOL*) override { return Record("ApplyStatus"); }
  // The fraction is not limited to a range, and the two status numbers may be equal or unknown.
  HRESULT STDMETHODCALLTYPE ApplyInterpolatedStatus(int, int, float, VARIANT_BOOL*) override {
    return Record("ApplyInterpolatedStatus");
  }
  HRESULT STDMETHODCALLTYPE DeleteStatus(int, VARIANT_BOOL*) override { return Record("DeleteStatus"); }
  HRESULT STDMETHODCALLTYPE SaveStatusOnFile(BSTR, int, VARIANT_BOOL*) override { return Record("SaveStatusOnFile"); }
  // Neither the number of the loaded status nor the flag is set, so a test of a load needs both
  // scripted to look successful.
  HRESULT STDMETHODCALLTYPE LoadStatusFromFile(BSTR, int*, VARIANT_BOOL*) override {
    return Record("LoadStatusFromFile");
  }
  HRESULT STDMETHODCALLTYPE LoadStatusFromStorage(IStorage*, BSTR, int*, VARIANT_BOOL*) override {
    return Record("LoadStatusFromStorage");
  }
  HRESULT STDMETHODCALLTYPE SaveStatusBinary(BSTR, VARIANT_BOOL*) override { return Record("SaveStatusBinary"); }
  HRESULT STDMETHODCALLTYPE LoadStatusBinary(BSTR, VARIANT_BOOL*) override { return Record("LoadStatusBinary"); }
  HRESULT STDMETHODCALLTYPE ExportSTL(BSTR, VARIANT_BOOL*) override { return Record("ExportSTL"); }
  // Has no output at all, so S_OK is the whole answer and the link takes the export as done.
  HRESULT STDMETHODCALLTYPE WriteVRML(BSTR) override { return Record("WriteVRML"); }
  HRESULT STDMETHODCALLTYPE WriteVRML_2(BSTR) override { return Record("WriteVRML_2"); }
  HRESULT STDMETHODCALLTYPE ExportU3D(BSTR, float*, unsigned long, VARIANT_BOOL) override {
    return Record("ExportU3D");
  }
  // Takes no reference to the scene object and reads nothing from it.
  HRESULT STDMETHODCALLTYPE LoadSGStatusFromOXXmlScene(IUnknown*, VARIANT_BOOL*) override {
    return Record("LoadSGStatusFromOXXmlScene");
  }
  HRESULT STDMETHODCALLTYPE Export(IDispatch*, int*) override { return Record("Export"); }
  HRESULT STDMETHODCALLTYPE SetCamera(float*, float*, float*, int*) override { return Record("SetCamera"); }
  // Asks with an int besides the node string. The later overload has the node alone, and both
  // count as "GetTransparency".
  HRESULT STDMETHODCALLTYPE GetTransparency(BSTR, int, float*, int*) override { return Record("GetTransparency"); }
  HRESULT STDMETHODCALLTYPE Draw(BSTR, int*) override { return Record("Draw"); }
  HRESULT STDMETHODCALLTYPE DrawExplode(BSTR, int*) override { return Record("DrawExplode"); }
  HRESULT STDMETHODCALLTYPE DrawSimple(BSTR, int*) override { return Record("DrawSimple"); }
  HRESULT STDMETHODCALLTYPE DrawLOD(BSTR, float, int*) override { return Record("DrawLOD"); }
  HRESULT STDMETHODCALLTYPE DrawLODExplode(BSTR, float, int*) override { return Record("DrawLODExplode"); }
  HRESULT STDMETHODCALLTYPE EnableDrawBoundBox(BSTR, VARIANT_BOOL, int*) override {
    return Record("EnableDrawBoundBox");
  }
  HRESULT STDMETHODCALLTYPE DrawClipPlane(VARIANT_BOOL, int*) override { return Record("DrawClipPlane"); }
  HRESULT STDMETHODCALLTYPE Save(BSTR, int*) override { return Record("Save"); }
  HRESULT STDMETHODCALLTYPE Load(BSTR, int*) override { return Record("Load"); }
  // The second argument, a string here and an int in the later overload, decides which form is
  // called. This is the kernel's own import, and its entry is separate from the importers'
  // counters in the import tests.
  HRESULT STDMETHODCALLTYPE Import(BSTR, BSTR, int*) override { return Record("Import"); }
  HRESULT STDMETHODCALLTYPE SaveStatusXML(BSTR, int, VARIANT_BOOL*) override { return Record("SaveStatusXML"); }
  HRESULT STDMETHODCALLTYPE LoadStatusXML(BSTR, int*, VARIANT_BOOL*) override { return Record("LoadStatusXML"); }
  // The int* is the one argument, and it stays unwritten: a link that takes it for the new node's
  // id goes on with its own starting value.
  HRESULT STDMETHODCALLTYPE CreateAssembly(int*) override { return Record("CreateAssembly"); }
  HRESULT STDMETHODCALLTYPE CreatePartInstance(int*) override { return Record("CreatePartInstance"); }
  HRESULT STDMETHODCALLTYPE CreatePart(int*) override { return Record("CreatePart"); }
  // Takes a plain int as the node where the earlier form takes a string. A script for one does not
  // answer calls to the other, so override the form the link uses.
  HRESULT STDMETHODCALLTYPE SetPart(int, int, int*) override { return Record("SetPart"); }
  HRESULT STDMETHODCALLTYPE SetParent(int, int, int*) override { return Record("SetParent"); }
  HRESULT STDMETHODCALLTYPE Remove(int, int*) override { return Record("Remove"); }
  // Differs from the earlier form only in the pointer type. Passing nullptr would be ambiguous, so
  // a direct call needs a typed variable.
  HRESULT STDMETHODCALLTYPE GetIdRoot(int*) override { return Record("GetIdRoot"); }
  HRESULT STDMETHODCALLTYPE GetParent(int, int*) override { return Record("GetParent"); }
  // Neither this nor GetNextChild writes a child id. A test of a walk should script the pair and
  // give the loop an end, because a caller that waits for the id to change would wait for ever.
  HRESULT STDMETHODCALLTYPE GetFirstChild(int, int*, int*) override { return Record("GetFirstChild"); }
  HRESULT STDMETHODCALLTYPE GetNextChild(int, int*, int*) override { return Record("GetNextChild"); }
  HRESULT STDMETHODCALLTYPE EndTriMesh(int, int*) override { return Record("EndTriMesh"); }
  HRESULT STDMETHODCALLTYPE EndPolyLine(int, int*) override { return Record("EndPolyLine"); }
  // The short form of the end call. Its one int* is not set, so a caller cannot take an element
  // number from it.
  HRESULT STDMETHODCALLTYPE EndPointSet(int, int*) override { return Record("EndPointSet"); }
  HRESULT STDMETHODCALLTYPE SetPointTolerance(int, float, int*) override { return Record("SetPointTolerance"); }
  HRESULT STDMETHODCALLTYPE SetThresholdAngle(int, float, int*) override { return Record("SetThresholdAngle"); }
  HRESULT STDMETHODCALLTYPE SetViewingType(int, short, int*) override { return Record("SetViewingType"); }
  HRESULT STDMETHODCALLTYPE GetVolume(int, double*, int*) override { return Record("GetVolume"); }
  HRESULT STDMETHODCALLTYPE GetSurfaceArea(int, double*, int*) override { return Record("GetSurfaceArea"); }
  HRESULT STDMETHODCALLTYPE GetCenterOfMass(int, float*, float*, float*, int*) override {
    return Record("GetCenterOfMass");
  }
  HRESULT STDMETHODCALLTYPE GetCrossSectionLength(int, float*, int*) override {
    return Record("GetCrossSectionLength");
  }
  // An int node in place of the string is the sole difference from the earlier overload, and the
  // outputs stay unwritten in both.
  HRESULT STDMETHODCALLTYPE GetBoundBox(int, float*, float*, int*) override { return Record("GetBoundBox"); }
  HRESULT STDMETHODCALLTYPE GetBoundBoxRelativeFrame(int, double*, float*, float*, int*) override {
    return Record("GetBoundBoxRelativeFrame");
  }
  HRESULT STDMETHODCALLTYPE GetProjectedSurfaceXY(int, float*, int*) override {
    return Record("GetProjectedSurfaceXY");
  }
  // RotateX(5, 90.0f, &err) and the same call with a string node leave two equal entries. The
  // angle and the node cannot be read back from `calls`.
  HRESULT STDMETHODCALLTYPE RotateX(int, float, int*) override { return Record("RotateX"); }
  HRESULT STDMETHODCALLTYPE RotateY(int, float, int*) override { return Record("RotateY"); }
  HRESULT STDMETHODCALLTYPE RotateZ(int, float, int*) override { return Record("RotateZ"); }
  HRESULT STDMETHODCALLTYPE Scale(int, float, float, float, int*) override { return Record("Scale"); }
  HRESULT STDMETHODCALLTYPE Translate(int, float, float, float, int*) override { return Record("Translate"); }
  HRESULT STDMETHODCALLTYPE MirrorXY(int, int*) override { return Record("MirrorXY"); }
  HRESULT STDMETHODCALLTYPE MirrorXZ(int, int*) override { return Record("MirrorXZ"); }
  HRESULT STDMETHODCALLTYPE MirrorYZ(int, int*) override { return Record("MirrorYZ"); }
  HRESULT STDMETHODCALLTYPE TranslateExplode(int, float, float, float, int*) override {
    return Record("TranslateExplode");
  }
  HRESULT STDMETHODCALLTYPE ApplyTransform(int, double*, int*) override { return Record("ApplyTransform"); }
  HRESULT STDMETHODCALLTYPE ApplyExplodeTransform(int, double*, int*) override {
    return Record("ApplyExplodeTransform");
  }
  HRESULT STDMETHODCALLTYPE SetExplodeTransform(int, double*, int*) override { return Record("SetExplodeTransform"); }
  // As with the string form, the matrix must be inspected inside an override if its numbers
  // matter.
  HRESULT STDMETHODCALLTYPE SetTransform(int, double*, int*) override { return Record("SetTransform"); }
  HRESULT STDMETHODCALLTYPE GetTransform(int, double*, int*) override { return Record("GetTransform"); }
  HRESULT STDMETHODCALLTYPE GetExplodeTransform(int, double*, int*) override { return Record("GetExplodeTransform"); }
  HRESULT STDMETHODCALLTYPE ApplyExplodeToNodeMatrix(int, int*) override { return Record("ApplyExplodeToNodeMatrix"); }
  // Takes a LONG, so a caller may pass 1 here where the string form expects VARIANT_TRUE.
  HRESULT STDMETHODCALLTYPE SetMirrorFlag(int, LONG, int*) override { return Record("SetMirrorFlag"); }
  HRESULT STDMETHODCALLTYPE RotateExplode(int, float, float, float, float, int*) override {
    return Record("RotateExplode");
  }
  // An unscripted GetCrossSectionPlane leaves the caller's arrays as they were, even right after
  // this call.
  HRESULT STDMETHODCALLTYPE SetCrossSectionPlane(int, float*, float*, int*) override {
    return Record("SetCrossSectionPlane");
  }
  HRESULT STDMETHODCALLTYPE GetCrossSectionPlane(int, float*, float*, int*) override {
    return Record("GetCrossSectionPlane");
  }
  HRESULT STDMETHODCALLTYPE EnableCrossSectionCapping(int, LONG, int*) override {
    return Record("EnableCrossSectionCapping");
  }
  HRESULT STDMETHODCALLTYPE SetPrintingStatus(int, LONG, int*) override { return Record("SetPrintingStatus"); }
  // Has no int between the node and the text, unlike the earlier form with four arguments.
  HRESULT STDMETHODCALLTYPE SetEnvtexture(int, BSTR, int*) override { return Record("SetEnvtexture"); }
  HRESULT STDMETHODCALLTYPE GetEnvtexture(int, BSTR*, int*) override { return Record("GetEnvtexture"); }
  HRESULT STDMETHODCALLTYPE SetUseDisplayAcc(int, LONG, int*) override { return Record("SetUseDisplayAcc"); }
  HRESULT STDMETHODCALLTYPE ComputeLODs(int, int, float, float, float, float, float, int*) override {
    return Record("ComputeLODs");
  }
  HRESULT STDMETHODCALLTYPE SetNodeName(int, BSTR, int*) override { return Record("SetNodeName"); }
  // The name string stays as the caller set it. An override should allocate a fresh BSTR, since
  // the caller will free what it gets.
  HRESULT STDMETHODCALLTYPE GetNodeName(int, BSTR*, int*) override { return Record("GetNodeName"); }
  HRESULT STDMETHODCALLTYPE GetFullNodeName(int, BSTR*, int*) override { return Record("GetFullNodeName"); }
  HRESULT STDMETHODCALLTYPE SetUserName(int, BSTR, int*) override { return Record("SetUserName"); }
  HRESULT STDMETHODCALLTYPE GetNodeUserName(int, BSTR*, int*) override { return Record("GetNodeUserName"); }
  HRESULT STDMETHODCALLTYPE SetDateAsNow(int, int*) override { return Record("SetDateAsNow"); }
  HRESULT STDMETHODCALLTYPE GetLastModifiedDate(int, int*, int*, int*, int*, int*, int*, int*) override {
    return Record("GetLastModifiedDate");
  }
  HRESULT STDMETHODCALLTYPE SetPropertyString(int, BSTR, int*) override { return Record("SetPropertyString"); }
  HRESULT STDMETHODCALLTYPE GetPropertyString(int, BSTR*, int*) override { return Record("GetPropertyString"); }
  HRESULT STDMETHODCALLTYPE GetNumberOfPartInstance(int, int*, int*) override {
    return Record("GetNumberOfPartInstance");
  }
  // Three arguments, where the string form has an int more. A link that branches on the type needs
  // this scripted, or it branches on its own starting value.
  HRESULT STDMETHODCALLTYPE GetNodeType(int, int*, int*) override { return Record("GetNodeType"); }
  HRESULT STDMETHODCALLTYPE GetPointTolerance(int, float*, int*) override { return Record("GetPointTolerance"); }
  HRESULT STDMETHODCALLTYPE GetThresholdAngle(int, float*, int*) override { return Record("GetThresholdAngle"); }
  HRESULT STDMETHODCALLTYPE GetVolumePrecision(int, float*, int*) override { return Record("GetVolumePrecision"); }
  HRESULT STDMETHODCALLTYPE SetVolumePrecision(int, float, int*) override { return Record("SetVolumePrecision"); }
  HRESULT STDMETHODCALLTYPE GetPartOfPInstance(int, int*, int*) override { return Record("GetPartOfPInstance"); }
  HRESULT STDMETHODCALLTYPE GetPartID(int, int*, int*) override { return Record("GetPartID"); }
  // Writes no id, so a path that was not found and one that was look the same until a test scripts
  // it.
  HRESULT STDMETHODCALLTYPE GetNodeIDFromPath(BSTR, int*, int*) override { return Record("GetNodeIDFromPath"); }
  HRESULT STDMETHODCALLTYPE GetNodeIDFromName(int, BSTR, int*, int*) override { return Record("GetNodeIDFromName"); }
  HRESULT STDMETHODCALLTYPE GetFirstUsername(int, BSTR*, int*) override { return Record("GetFirstUsername"); }
  // Takes no node, so the position of the walk would have to live in the kernel. A script for
  // GetFirstUsername and this one must keep that position itself.
  HRESULT STDMETHODCALLTYPE GetNextUsername(BSTR*, int*) override { return Record("GetNextUsername"); }
  // The import tests search for this name to see that a new root follows the section. The node and
  // the LONG are not recorded, so switching on and off look alike.
  HRESULT STDMETHODCALLTYPE EnableCrossSection(int, LONG, int*) override { return Record("EnableCrossSection"); }
  HRESULT STDMETHODCALLTYPE SwitchCrossSectionPlane(int, LONG, int*) override {
    return Record("SwitchCrossSectionPlane");
  }
  // Leaves the unsigned char** where it is, as the longer overload does.
  HRESULT STDMETHODCALLTYPE ImportQVMPartElements(int, unsigned char**, int*) override {
    return Record("ImportQVMPartElements");
  }
  // The form that names the node by an int. Scripting it does not affect the string form, although
  // both count as "PickPoint".
  HRESULT STDMETHODCALLTYPE PickPoint(float*, double*, float, float, float, long*, float*, int*, int*) override {
    return Record("PickPoint");
  }
  HRESULT STDMETHODCALLTYPE PickEdge(float*, float*, double*, float, float, float, long*, float*, int*, int*) override {
    return Record("PickEdge");
  }
  HRESULT STDMETHODCALLTYPE PickPartInstance(float*, float*, double*, float, float, float, long*, float*, int*, int*) override {
    return Record("PickPartInstance");
  }
  HRESULT STDMETHODCALLTYPE PickPartInstance2(float*, float*, double*, float, float, float, long*, float*, float*, int*, int*) override {
    return Record("PickPartInstance2");
  }
  HRESULT STDMETHODCALLTYPE PickCrossSectionPoint(float*, float*, double*, float, float, float, long*, float*, int*, int*) override {
    return Record("PickCrossSectionPoint");
  }
  HRESULT STDMETHODCALLTYPE PickCrossSectionEdge(float*, float*, double*, float, float, float, long*, float*, int*, int*) override {
    return Record("PickCrossSectionEdge");
  }
  HRESULT STDMETHODCALLTYPE PickSegment(float*, float*, double*, float, float, float, long*, float*, float*, float*, int*, int*) override {
    return Record("PickSegment");
  }
  // As in the longer overload, the float** needs memory supplied by the test if an arc is to be
  // reported.
  HRESULT STDMETHODCALLTYPE PickArc(float*, float*, double*, float, float, float, long*, float*, float*, float**, int*, int*) override {
    return Record("PickArc");
  }
  HRESULT STDMETHODCALLTYPE IntersectRay(float*, float*, VARIANT_BOOL*, float*, float*, int*, int*) override {
    return Record("IntersectRay");
  }
  // Nothing is drawn and no renderer is needed, so the link's drawing paths can run without a
  // window. The error int is not cleared, so the caller must start it at a value it takes for
  // success.
  HRESULT STDMETHODCALLTYPE Draw(int, int*) override { return Record("Draw"); }
  HRESULT STDMETHODCALLTYPE DrawExplode(int, int*) override { return Record("DrawExplode"); }
  HRESULT STDMETHODCALLTYPE DrawSimple(int, int*) override { return Record("DrawSimple"); }
  HRESULT STDMETHODCALLTYPE DrawLOD(int, float, int*) override { return Record("DrawLOD"); }
  HRESULT STDMETHODCALLTYPE DrawLODExplode(int, float, int*) override { return Record("DrawLODExplode"); }
  HRESULT STDMETHODCALLTYPE EnableDrawBoundBox(int, VARIANT_BOOL, int*) override {
    return Record("EnableDrawBoundBox");
  }
  // Chosen when the second argument is an int. The root the file would produce is not created.
  HRESULT STDMETHODCALLTYPE Import(BSTR, int, int*) override { return Record("Import"); }
  // The three components are not checked or kept, and GetExternalColor does not give them back.
  HRESULT STDMETHODCALLTYPE SetExternalColor(int, float, float, float, int*) override {
    return Record("SetExternalColor");
  }
  HRESULT STDMETHODCALLTYPE SetInternalColor(int, float, float, float, int*) override {
    return Record("SetInternalColor");
  }
  HRESULT STDMETHODCALLTYPE SetBackgroundColor(int, float, float, float, int*) override {
    return Record("SetBackgroundColor");
  }
  HRESULT STDMETHODCALLTYPE SetBorderColor(int, float, float, float, int*) override { return Record("SetBorderColor"); }
  HRESULT STDMETHODCALLTYPE SetEdgeColor(int, float, float, float, int*) override { return Record("SetEdgeColor"); }
  // The three floats stay as they were. A caller that starts them at 0 reads 0, 0, 0, even after a
  // SetExternalColor.
  HRESULT STDMETHODCALLTYPE GetExternalColor(int, float*, float*, float*, int*) override {
    return Record("GetExternalColor");
  }
  HRESULT STDMETHODCALLTYPE GetInternalColor(int, float*, float*, float*, int*) override {
    return Record("GetInternalColor");
  }
  HRESULT STDMETHODCALLTYPE GetBackgroundColor(int, float*, float*, float*, int*) override {
    return Record("GetBackgroundColor");
  }
  HRESULT STDMETHODCALLTYPE GetBorderColor(int, float*, float*, float*, int*) override {
    return Record("GetBorderColor");
  }
  HRESULT STDMETHODCALLTYPE GetEdgeColor(int, float*, float*, float*, int*) override { return Record("GetEdgeColor"); }
  // Has "TriMesh" in its recorded name, so it does not add to Count("SetExternalColor").
  HRESULT STDMETHODCALLTYPE SetTriMeshExternalColor(int, float, float, float, int*) override {
    return Record("SetTriMeshExternalColor");
  }
  HRESULT STDMETHODCALLTYPE SetTriMeshInternalColor(int, float, float, float, int*) override {
    return Record("SetTriMeshInternalColor");
  }
  HRESULT STDMETHODCALLTYPE SetTriMeshEdgeColor(int, float, float, float, int*) override {
    return Record("SetTriMeshEdgeColor");
  }
  HRESULT STDMETHODCALLTYPE SetTriMeshBorderColor(int, float, float, float, int*) override {
    return Record("SetTriMeshBorderColor");
  }
  HRESULT STDMETHODCALLTYPE SetPolyLineColor(int, float, float, float, int*) override {
    return Record("SetPolyLineColor");
  }
  HRESULT STDMETHODCALLTYPE SetPointSetColor(int, float, float, float, int*) override {
    return Record("SetPointSetColor");
  }
  HRESULT STDMETHODCALLTYPE SetShadeMode(int, int, int*) override { return Record("SetShadeMode"); }
  // The options mode and the simple mode are counted apart from SetShadeMode, so a test can tell
  // which of the three setters the link called.
  HRESULT STDMETHODCALLTYPE SetOptionsShadeMode(int, int, int*) override { return Record("SetOptionsShadeMode"); }
  HRESULT STDMETHODCALLTYPE SetSimpleShadeMode(int, int, int*) override { return Record("SetSimpleShadeMode"); }
  HRESULT STDMETHODCALLTYPE GetShadeMode(int, int*, int*) override { return Record("GetShadeMode"); }
  HRESULT STDMETHODCALLTYPE GetOptionsShadeMode(int, int*, int*) override { return Record("GetOptionsShadeMode"); }
  // Has just this form, by int node, while GetTransparency has two. The value is neither limited
  // to a range nor stored.
  HRESULT STDMETHODCALLTYPE SetTransparency(int, float, int*) override { return Record("SetTransparency"); }
  HRESULT STDMETHODCALLTYPE GetTransparency(int, float*, int*) override { return Record("GetTransparency"); }
  HRESULT STDMETHODCALLTYPE EnableDrawing(int, LONG, int*) override { return Record("EnableDrawing"); }
  // Not linked to EnableDrawing above. The name is recorded as spelled, without a final "d", so a
  // search has to match that.
  HRESULT STDMETHODCALLTYPE IsDrawingEnable(int, LONG*, int*) override { return Record("IsDrawingEnable"); }
  HRESULT STDMETHODCALLTYPE SetSelected(int, LONG, int*) override { return Record("SetSelected"); }
  // Does not reflect SetSelected, so a test of a toggle has to script the current state.
  HRESULT STDMETHODCALLTYPE IsSelected(int, LONG*, int*) override { return Record("IsSelected"); }
  // Gives no note id. A walk over notes needs this and GetNextNoteID scripted together, with an
  // end the link recognises.
  HRESULT STDMETHODCALLTYPE GetFirstNoteID(int, int*, int*) override { return Record("GetFirstNoteID"); }
  HRESULT STDMETHODCALLTYPE GetNextNoteID(int, int*, int*) override { return Record("GetNextNoteID"); }
  HRESULT STDMETHODCALLTYPE DeleteNote(int, int*) override { return Record("DeleteNote"); }
  // The message, text and URL setters have separate names, so a test can check which of them a
  // change touched, though not the string sent.
  HRESULT STDMETHODCALLTYPE SetNoteMessage(int, BSTR, int*) override { return Record("SetNoteMessage"); }
  HRESULT STDMETHODCALLTYPE SetNoteText(int, BSTR, int*) override { return Record("SetNoteText"); }
  HRESULT STDMETHODCALLTYPE SetNoteURL(int, BSTR, int*) override { return Record("SetNoteURL"); }
  // The float array is not read, so a short or null one goes unnoticed here.
  HRESULT STDMETHODCALLTYPE SetNoteArrowPosition(int, float*, int*) override { return Record("SetNoteArrowPosition"); }
  HRESULT STDMETHODCALLTYPE SetNoteTextPosition(int, float*, int*) override { return Record("SetNoteTextPosition"); }
  HRESULT STDMETHODCALLTYPE SetNoteTextColor(int, float, float, float, int*) override {
    return Record("SetNoteTextColor");
  }
  HRESULT STDMETHODCALLTYPE SetNoteFont(int, BSTR, int, int*) override { return Record("SetNoteFont"); }
  HRESULT STDMETHODCALLTYPE EnableNoteCrossSection(int, LONG, int*) override {
    return Record("EnableNoteCrossSection");
  }
  // The LONG is not recorded. To tell a switch-on from a switch-off, a test overrides this and
  // keeps the value.
  HRESULT STDMETHODCALLTYPE SwitchWireFrameVisibility(int, LONG, int*) override {
    return Record("SwitchWireFrameVisibility");
  }
  HRESULT STDMETHODCALLTYPE SwitchTriMeshVisibility(int, LONG, int*) override {
    return Record("SwitchTriMeshVisibility");
  }
  HRESULT STDMETHODCALLTYPE SwitchPointSetVisibility(int, LONG, int*) override {
    return Record("SwitchPointSetVisibility");
  }
  // This and the visibility getters below leave their LONG unwritten, so they do not follow the
  // switches above.
  HRESULT STDMETHODCALLTYPE GetNodeCrossSectionStatus(int, LONG*, int*) override {
    return Record("GetNodeCrossSectionStatus");
  }
  HRESULT STDMETHODCALLTYPE GetNodeWireFrameVisibility(int, LONG*, int*) override {
    return Record("GetNodeWireFrameVisibility");
  }
  HRESULT STDMETHODCALLTYPE GetNodeSurfaceVisibility(int, LONG*, int*) override {
    return Record("GetNodeSurfaceVisibility");
  }
  HRESULT STDMETHODCALLTYPE GetNodePointSetVisibility(int, LONG*, int*) override {
    return Record("GetNodePointSetVisibility");
  }
  HRESULT STDMETHODCALLTYPE EnableTransparentXSection(int, LONG, int*) override {
    return Record("EnableTransparentXSection");
  }
  HRESULT STDMETHODCALLTYPE SetVertexVisible(int, LONG, int*) override { return Record("SetVertexVisible"); }
  HRESULT STDMETHODCALLTYPE GetVertexVisibility(int, LONG*, int*) override { return Record("GetVertexVisibility"); }
  // The string output stays unset, so a caller that starts with a null string still holds null
  // after the S_OK.
  HRESULT STDMETHODCALLTYPE GetPartName(int, BSTR*, int*) override { return Record("GetPartName"); }
  HRESULT STDMETHODCALLTYPE ScanGraphicData(int, int, IUnknown*, int*) override { return Record("ScanGraphicData"); }
  // Has no string form, unlike the other picks. The hit outputs stay unwritten, so a caller that
  // clears them first sees a miss.
  HRESULT STDMETHODCALLTYPE PickNote(float*, float*, double*, float, float, float, long*, int*, int*) override {
    return Record("PickNote");
  }
  // The "ById" belongs to the recorded name, so this call is not counted under
  // ReadQWDAssyEntityInfo.
  HRESULT STDMETHODCALLTYPE ReadQWDAssyEntityInfoById(int, unsigned char**, int*) override {
    return Record("ReadQWDAssyEntityInfoById");
  }
  // Recorded like the rest, so an unexpected call to this slot shows up in `calls`.
  HRESULT STDMETHODCALLTYPE Reserved() override { return Record("Reserved"); }

 protected:
  // The single place where entries are made. It is protected so that a deriving test can log a
  // call and then set its own outputs. The name is typed by hand in each override and the compiler
  // does not compare it with the method, so a renamed member needs its string changed too.
  HRESULT Record(const char* name) {
    // Builds a std::string from the text, so the entry does not depend on the pointer staying
    // valid.
    calls.emplace_back(name);
    return S_OK;
  }
};
