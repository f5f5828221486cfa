// A recording ISceneGraph2 for tests: the polyline calls are written as
// text, one entity per line ("B7 T1e-16 C1,0,0 S10 P0,0,0 P1,0,0 E7");
// every other member answers E_NOTIMPL. ISceneGraph3 (for the part lookups)
// is answered by the real kernel scene given to it, so entities connected to
// the fake find their kernel parts there.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "kernel/iscenegraph2.h"
#include "kernel/iscenegraph3.h"
#include "testing/fake_unknown.h"

// Turns a sequence of polyline calls into strings that a test can compare as a whole.
// BeginPolyLine opens a new string in entities, and the tolerance, colour, stipple, point and end
// calls append to the last one, so the text keeps both the arguments and the order of the calls.
// Numbers go through Number, the separators through Add, and the success answer through Done.
// Nothing is drawn or stored as geometry, and the remaining interface members fail without leaving
// a trace in the text. Part lookups go to a kernel scene through QueryInterface when the test
// supplies one.
class RecordingSceneGraph2 : public ks::testing::FakeUnknown<ks::testing::NoDispatch<ISceneGraph2>> {
 public:
  // The scene is optional. Without one, a request for ISceneGraph3 is left to the base class like
  // any other, which is enough for a test that needs no part lookup.
  explicit RecordingSceneGraph2(ISceneGraph3* real = nullptr) : real_(real) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    // The pointer handed out here belongs to the real scene, not to this object: its reference is
    // counted there, and calls made through it are not recorded. A null ppv skips this branch and
    // is left to the base class.
    if (real_ && ppv && riid == IID_ISceneGraph3) return real_->QueryInterface(riid, ppv);
    return FakeUnknown::QueryInterface(riid, ppv);
  }

  // One string per BeginPolyLine, in call order, open to the test for reading. The class itself
  // does not empty it, so a test that records two runs with one object finds the second run's
  // entities after the first's, unless it clears the vector in between.
  std::vector<std::string> entities;

  HRESULT STDMETHODCALLTYPE BeginPolyLine(int partID, int* errCode) override {
    // Makes a string of one character, 'B', to which the part number is added, so part 7 gives
    // "B7". Add is not used because it would append to the previous entity and put a space in
    // front.
    entities.emplace_back(1, 'B');
    entities.back().append(std::to_string(partID));
    return Done(errCode);
  }
  // The part number is left out of the text here, as in the colour, stipple and point calls; the B
  // and E entries carry it. A call made with a different part number therefore still lands in the
  // last entity and looks the same.
  HRESULT STDMETHODCALLTYPE SetPointTolerance(int, float tolerance, int* errCode) override {
    Add('T', {Number(tolerance)});
    return Done(errCode);
  }
  HRESULT STDMETHODCALLTYPE SetPolyLineColor(int, float r, float g, float b, int* errCode) override {
    // The three channels are written as received, without scaling or clamping: 1, 0.5, 0 gives "
    // C1,0.5,0". A caller that passes bytes instead of fractions shows up as " C255,128,0".
    Add('C', {Number(r), Number(g), Number(b)});
    return Done(errCode);
  }
  HRESULT STDMETHODCALLTYPE SetPolyLineStipple(int, int stipple, int* errCode) override {
    // An integer goes through std::to_string rather than Number, so it keeps all its digits:
    // 1234567 stays "1234567", where %g would give "1.23457e+06".
    Add('S', {std::to_string(stipple)});
    return Done(errCode);
  }
  // p must point to at least three floats, which are read at once and turned into text. The caller
  // may reuse the same buffer for the next point without changing what has been recorded.
  HRESULT STDMETHODCALLTYPE AddPolyLinePoint(int, float* p, int* errCode) override {
    Add('P', {Number(p[0]), Number(p[1]), Number(p[2])});
    return Done(errCode);
  }
  HRESULT STDMETHODCALLTYPE EndPolyLine(int partID, int* errCode) override {
    // The part number is written again at the end so that a Begin and End with different numbers
    // can be seen, as in "B7 ... E8". The entity is not closed: a point added after this call is
    // still appended behind the E, which makes a wrong call order visible in the text.
    Add('E', {std::to_string(partID)});
    return Done(errCode);
  }

  // From here on the members exist because a class can be instantiated only when all pure virtual
  // methods of its interface are overridden. They ignore their arguments and write neither results
  // nor errCode, so a caller has to look at the HRESULT and must not read its out variables unless
  // it has set them beforehand. To record one of these calls, give it a body like those above: Add
  // for the text, then Done.
  HRESULT STDMETHODCALLTYPE BeginTriMesh(int, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AddTriangle3P(int, float*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AddTriangle3P3N(int, float*, float*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AddTriangle3P4N(int, float*, float*, float*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AddTriangles3P3N(int, double*, ULONG, ULONG*, double*, ULONG, ULONG*, double*, ULONG, ULONG*, ULONG, VARIANT_BOOL, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE BeginPointSet(int, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AddPointSetPoint(int, float*, int*) override { return E_NOTIMPL; }
  // This is a different member from SetPolyLineStipple above. Code that calls this one gets a
  // failure and leaves no S entry in the text.
  HRESULT STDMETHODCALLTYPE SetLineStipple(int, int, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetPickTolerance(float, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetZoomFactor(float, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE UseVertexArray(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE IsUsingVertexArray(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ForceHiddenLineDrawing(VARIANT_BOOL, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ResetAcceleration() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetDecimator(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetVersion(int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LODsAvailable(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SaveCrossSection(BSTR, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE WriteVRML(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE WriteVRML_2(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ExportU3D(BSTR, float*, unsigned long, VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE IsEmpty(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ResetSceneGraph() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EndQVMImport() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ClearTextures(int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetQVMImportVer(int) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ImportTriNormals(unsigned char**, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE WriteQWDM(BSTR, int*) override { return E_NOTIMPL; }
  // The fake creates no nodes and hands out no numbers. The part numbers in the recorded text are
  // whatever the caller passed in, for instance ones obtained from the real scene.
  HRESULT STDMETHODCALLTYPE CreateAssembly(int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreatePartInstance(int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreatePart(int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetPart(int, int, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetParent(int, int, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Remove(int, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIdRoot(int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetParent(int, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetFirstChild(int, int*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetNextChild(int, int*, int*) override { return E_NOTIMPL; }
  // With BeginTriMesh and the AddTriangle members refused as well, a mesh fails from its first
  // call to its last, and entities stays as it was.
  HRESULT STDMETHODCALLTYPE EndTriMesh(int, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EndPointSet(int, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetThresholdAngle(int, float, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetViewingType(int, short, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetVolume(int, double*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSurfaceArea(int, double*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCenterOfMass(int, float*, float*, float*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCrossSectionLength(int, float*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetBoundBox(int, float*, float*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetBoundBoxRelativeFrame(int, double*, float*, float*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetProjectedSurfaceXY(int, float*, int*) override { return E_NOTIMPL; }
  // Transforms are refused rather than applied, so the P entries show the coordinates exactly as
  // they were passed to AddPolyLinePoint. A caller that wants moved points in the text has to
  // transform them before adding them.
  HRESULT STDMETHODCALLTYPE RotateX(int, float, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RotateY(int, float, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RotateZ(int, float, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Scale(int, float, float, float, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Translate(int, float, float, float, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE MirrorXY(int, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE MirrorXZ(int, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE MirrorYZ(int, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE TranslateExplode(int, float, float, float, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ApplyTransform(int, double*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ApplyExplodeTransform(int, double*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetExplodeTransform(int, double*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetTransform(int, double*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTransform(int, double*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetExplodeTransform(int, double*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ApplyExplodeToNodeMatrix(int, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetMirrorFlag(int, LONG, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RotateExplode(int, float, float, float, float, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetCrossSectionPlane(int, float*, float*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCrossSectionPlane(int, float*, float*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnableCrossSectionCapping(int, LONG, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetPrintingStatus(int, LONG, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetEnvtexture(int, BSTR, int*) override { return E_NOTIMPL; }
  // As with the other members that return a BSTR, the out pointer is not set. A caller that frees
  // the string whatever the result must start it at null, since SysFreeString accepts null but not
  // an uninitialised pointer.
  HRESULT STDMETHODCALLTYPE GetEnvtexture(int, BSTR*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetUseDisplayAcc(int, LONG, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ComputeLODs(int, int, float, float, float, float, float, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetNodeName(int, BSTR, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetNodeName(int, BSTR*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetFullNodeName(int, BSTR*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetUserName(int, BSTR, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetNodeUserName(int, BSTR*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetDateAsNow(int, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetLastModifiedDate(int, int*, int*, int*, int*, int*, int*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetPropertyString(int, BSTR, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetPropertyString(int, BSTR*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetNumberOfPartInstance(int, int*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetNodeType(int, int*, int*) override { return E_NOTIMPL; }
  // A tolerance given to SetPointTolerance cannot be read back here; it exists only as the T entry
  // in the text.
  HRESULT STDMETHODCALLTYPE GetPointTolerance(int, float*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetThresholdAngle(int, float*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetVolumePrecision(int, float*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetVolumePrecision(int, float, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetPartOfPInstance(int, int*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetPartID(int, int*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetNodeIDFromPath(BSTR, int*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetNodeIDFromName(int, BSTR, int*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetFirstUsername(int, BSTR*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetNextUsername(BSTR*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnableCrossSection(int, LONG, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SwitchCrossSectionPlane(int, LONG, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ImportQVMPartElements(int, unsigned char**, int*) override { return E_NOTIMPL; }
  // The pick members report no hit and no miss: the hit arguments keep the caller's values, so
  // only the failed HRESULT tells that nothing was searched.
  HRESULT STDMETHODCALLTYPE PickPoint(float*, double*, float, float, float, long*, float*, int*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PickEdge(float*, float*, double*, float, float, float, long*, float*, int*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PickPartInstance(float*, float*, double*, float, float, float, long*, float*, int*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PickPartInstance2(float*, float*, double*, float, float, float, long*, float*, float*, int*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PickCrossSectionPoint(float*, float*, double*, float, float, float, long*, float*, int*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PickCrossSectionEdge(float*, float*, double*, float, float, float, long*, float*, int*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PickSegment(float*, float*, double*, float, float, float, long*, float*, float*, float*, int*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PickArc(float*, float*, double*, float, float, float, long*, float*, float*, float**, int*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE IntersectRay(float*, float*, VARIANT_BOOL*, float*, float*, int*, int*) override { return E_NOTIMPL; }
  // Drawing is refused too, so a test reads the outcome from entities and needs no rendering
  // context for this object.
  HRESULT STDMETHODCALLTYPE Draw(int, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DrawExplode(int, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DrawSimple(int, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DrawLOD(int, float, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DrawLODExplode(int, float, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DrawClipPlane(VARIANT_BOOL, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnableDrawBoundBox(int, VARIANT_BOOL, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetCamera(float*, float*, float*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Save(BSTR, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Load(BSTR, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Import(BSTR, int, int*) override { return E_NOTIMPL; }
  // The node colours, like the mesh and point set colours further down, leave no text. A C entry
  // therefore comes from SetPolyLineColor and from nowhere else.
  HRESULT STDMETHODCALLTYPE SetExternalColor(int, float, float, float, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetInternalColor(int, float, float, float, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetBackgroundColor(int, float, float, float, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetBorderColor(int, float, float, float, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetEdgeColor(int, float, float, float, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetExternalColor(int, float*, float*, float*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetInternalColor(int, float*, float*, float*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetBackgroundColor(int, float*, float*, float*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetBorderColor(int, float*, float*, float*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetEdgeColor(int, float*, float*, float*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetTriMeshExternalColor(int, float, float, float, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetTriMeshInternalColor(int, float, float, float, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetTriMeshEdgeColor(int, float, float, float, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetTriMeshBorderColor(int, float, float, float, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetPointSetColor(int, float, float, float, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetShadeMode(int, int, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetOptionsShadeMode(int, int, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetSimpleShadeMode(int, int, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetShadeMode(int, int*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetOptionsShadeMode(int, int*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetTransparency(int, float, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTransparency(int, float*, int*) override { return E_NOTIMPL; }
  // No per-node state is kept: a flag set here is refused, and IsDrawingEnable does not answer
  // with a default either.
  HRESULT STDMETHODCALLTYPE EnableDrawing(int, LONG, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE IsDrawingEnable(int, LONG*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetSelected(int, LONG, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE IsSelected(int, LONG*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetFirstNoteID(int, int*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetNextNoteID(int, int*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DeleteNote(int, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetNoteMessage(int, BSTR, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetNoteText(int, BSTR, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetNoteURL(int, BSTR, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetNoteArrowPosition(int, float*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetNoteTextPosition(int, float*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetNoteTextColor(int, float, float, float, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetNoteFont(int, BSTR, int, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnableNoteCrossSection(int, LONG, int*) override { return E_NOTIMPL; }
  // Visibility switches and their getters below are refused alike, so polylines are recorded with
  // no regard to whether they would be shown.
  HRESULT STDMETHODCALLTYPE SwitchWireFrameVisibility(int, LONG, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SwitchTriMeshVisibility(int, LONG, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SwitchPointSetVisibility(int, LONG, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetNodeCrossSectionStatus(int, LONG*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetNodeWireFrameVisibility(int, LONG*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetNodeSurfaceVisibility(int, LONG*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetNodePointSetVisibility(int, LONG*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnableTransparentXSection(int, LONG, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetVertexVisible(int, LONG, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetVertexVisibility(int, LONG*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetPartName(int, BSTR, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetPartName(int, BSTR*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ScanGraphicData(int, int, IUnknown*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PickNote(float*, float*, double*, float, float, float, long*, int*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ReadQWDAssyEntityInfoById(int, unsigned char**, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved() override { return E_NOTIMPL; }

 private:
  // Shared ending of the recording calls. They report success whatever the arguments were, so the
  // code under test runs on to its end and the test judges the text, not a return value.
  static HRESULT Done(int* errCode) {
    // errCode is optional; with null the call still succeeds. Otherwise it receives the same value
    // each time, so a caller that checks it does not read an uninitialised variable.
    if (errCode) *errCode = 1;
    return S_OK;
  }
  // Takes a double, so the float arguments are widened without loss before printing. %g keeps six
  // significant digits and drops trailing zeros: 1.0f becomes "1", and 0.1f becomes "0.1" although
  // its stored value is slightly larger. Values that differ only beyond the sixth digit therefore
  // give the same text.
  static std::string Number(double v) {
    // 32 characters are enough, since the longest %g results, such as "-1.23457e-308", take 13 and
    // the terminating zero.
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
  }
  // Appends " <name><argument>,<argument>..." to the current entity's text.
  void Add(char name, std::initializer_list<std::string> arguments) {
    // back() on an empty vector is undefined, so a call made before the first BeginPolyLine gets
    // an entity of its own. A point at the origin then reads "(no entity) P0,0,0", and the
    // misplaced call shows in the comparison instead of ending the test run.
    if (entities.empty()) entities.emplace_back("(no entity)");
    std::string& text = entities.back();
    text.push_back(' ');
    text.push_back(name);
    // The comma goes in front of each argument except the first, so a single argument gives " S10"
    // and three give " P0,0,0", with no comma left at the end.
    bool first = true;
    for (const std::string& argument : arguments) {
      if (!first) text.push_back(',');
      text.append(argument);
      first = false;
    }
  }
  // A plain pointer without a reference of its own: the test must keep the scene alive for as long
  // as this object can be asked for ISceneGraph3. It may be null and is not changed after
  // construction.
  ISceneGraph3* real_;
};
