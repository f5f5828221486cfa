// ISceneGraph2: the kernel's older dual interface, the default interface of
// the SceneGraph3 class. It lives on the same scene object as ISceneGraph3
// but names nodes and parts by their internal integer ids instead of GUID
// texts (the root's id comes from GetIdRoot; ids come from one counter per
// process, so no two nodes or parts of any scene share one).
//
//   ks::ComPtr<ISceneGraph2> sg;
//   CoCreateInstance(CLSID_SceneGraph3, nullptr, CLSCTX_INPROC_SERVER,
//                    IID_ISceneGraph2, sg.PutVoid());
//   int root = 0, instance = 0, part = 0, err = 0;
//   sg->GetIdRoot(&root);
//   sg->CreatePartInstance(&instance);           // pending: outside the tree
//   sg->SetParent(instance, root, &err);         // linked, err == 1
//   sg->CreatePart(&part);                       // the current part
//   sg->SetPart(instance, part, &err);
//   sg->BeginPolyLine(part, &err);  ...  sg->EndPolyLine(part, &err);
//
// Conventions:
// - errCode: 1 done; 0 node or part not found (the member then returns
//   E_FAIL unless its comment says otherwise); -1, -2, -3 as the member says.
// - The members of the first group run exactly the ISceneGraph3 member of
//   the same name (see kernel/iscenegraph3.h for their results).
// - Two-step building: CreateAssembly / CreatePartInstance make a pending
//   node outside the tree (the scene keeps the last of each kind); SetParent
//   links it. A pending node that was never linked is destroyed by the next
//   Create of its kind, or with the scene. CreatePart makes the current part,
//   which the next CreatePart drops unless SetPart gave it to an instance.
// - Each assembly keeps one child cursor (GetFirstChild / GetNextChild); the
//   scene keeps one list of user names and its cursor (GetFirstUsername /
//   GetNextUsername).
// - Members of the last group do nothing, return S_OK and leave every output
//   as the caller set it.
// Null required pointers give E_INVALIDARG.
//
// The slot order is the interface's published order: the shared members,
// the members that resolve ids, the members that do nothing, then two
// methods for callers built against this header only.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/dispatch.h"
#include "platform/com/unknown.h"

struct ISceneGraph2 : IDispatch {
  // --- members shared with ISceneGraph3 ----------------------------------------
  virtual HRESULT STDMETHODCALLTYPE BeginTriMesh(int partID, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddTriangle3P(int partID, float* p, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddTriangle3P3N(int partID, float* points, float* normals, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddTriangle3P4N(int partID, float* points, float* normals, float* triNorm,
                                                    int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddTriangles3P3N(int partID, double* VerticesCoordinates, ULONG numVertices,
                                                     ULONG* TriangleVetexIndexes, double* NormalsCoordinates,
                                                     ULONG numNormals, ULONG* TriangleNormalsIndexes,
                                                     double* ColorsValues, ULONG numColors,
                                                     ULONG* TriangleColorsIndexes, ULONG NumTriangles,
                                                     VARIANT_BOOL hasNormals, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE BeginPolyLine(int partID, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddPolyLinePoint(int partID, float* point, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPolyLineStipple(int partID, int stipType, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE BeginPointSet(int partID, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddPointSetPoint(int partID, float* point, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetLineStipple(int partID, int code, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPickTolerance(float pickTol, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetZoomFactor(float zoomFactor, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE UseVertexArray(LONG val) = 0;
  virtual HRESULT STDMETHODCALLTYPE IsUsingVertexArray(LONG* val) = 0;
  virtual HRESULT STDMETHODCALLTYPE ForceHiddenLineDrawing(VARIANT_BOOL flag, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE ResetAcceleration() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetDecimator(IUnknown* decimator) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVersion(int* versionNum) = 0;
  virtual HRESULT STDMETHODCALLTYPE LODsAvailable(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE SaveCrossSection(BSTR filename, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE WriteVRML(BSTR fname) = 0;
  virtual HRESULT STDMETHODCALLTYPE WriteVRML_2(BSTR fname) = 0;
  virtual HRESULT STDMETHODCALLTYPE ExportU3D(BSTR fname, float* pViews, unsigned long numViews,
                                              VARIANT_BOOL useCompression) = 0;
  virtual HRESULT STDMETHODCALLTYPE IsEmpty(LONG* retVal) = 0;
  virtual HRESULT STDMETHODCALLTYPE ResetSceneGraph() = 0;
  virtual HRESULT STDMETHODCALLTYPE EndQVMImport() = 0;
  virtual HRESULT STDMETHODCALLTYPE ClearTextures(int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetQVMImportVer(int qvmImpVer) = 0;
  virtual HRESULT STDMETHODCALLTYPE ImportTriNormals(unsigned char** dataStream, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE WriteQWDM(BSTR filename, int* errCode) = 0;

  // --- members that resolve ids -----------------------------------------------
  // A new pending assembly / part instance (the previous pending node of
  // that kind is destroyed when it still has no parent).
  virtual HRESULT STDMETHODCALLTYPE CreateAssembly(int* newID) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreatePartInstance(int* newID) = 0;
  // A new part with the material "KSDefault"; it becomes the current part
  // (the previous current part is destroyed unless an instance holds it).
  virtual HRESULT STDMETHODCALLTYPE CreatePart(int* newID) = 0;
  // -1 no such part instance; 0 no such part.
  virtual HRESULT STDMETHODCALLTYPE SetPart(int partInstanceID, int partID, int* errCode) = 0;
  // Always S_OK: 1 done; -3 both ids equal or the parent lies below the son;
  // 0 no parent; -2 the parent is a part instance; -1 no son.
  virtual HRESULT STDMETHODCALLTYPE SetParent(int sonID, int parentID, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE Remove(int nodeID, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetIdRoot(int* idroot) = 0;
  // The parent's id; -1 with E_FAIL for the root and a node without parent,
  // -2 with E_FAIL for a missing node.
  virtual HRESULT STDMETHODCALLTYPE GetParent(int idNode, int* parentID) = 0;
  // 1 with the child's id; -1 no (further) child; -2 a part instance;
  // 0 with S_OK for a missing node. GetFirstChild restarts the cursor.
  virtual HRESULT STDMETHODCALLTYPE GetFirstChild(int nodeID, int* childID, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNextChild(int nodeID, int* childID, int* errCode) = 0;
  // The part (found in the tree) ends its open element; -1 none of that
  // kind open. The root's box is brought up to date.
  virtual HRESULT STDMETHODCALLTYPE EndTriMesh(int partID, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE EndPolyLine(int partID, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE EndPointSet(int partID, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPointTolerance(int nodeID, float tolerance, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetThresholdAngle(int nodeID, float tolerance, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetViewingType(int nodeID, short asgcode, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVolume(int nodeID, double* volume, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetSurfaceArea(int nodeID, double* area, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCenterOfMass(int nodeID, float* centerX, float* centerY, float* centerZ,
                                                    int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCrossSectionLength(int nodeID, float* len, int* errCode) = 0;
  // Computed afresh from the geometry, not the cached box.
  virtual HRESULT STDMETHODCALLTYPE GetBoundBox(int nodeID, float* minPoint, float* maxPoint, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetBoundBoxRelativeFrame(int nodeID, double* refereceMatrix, float* minPoint,
                                                             float* maxPoint, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetProjectedSurfaceXY(int nodeID, float* surface, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE RotateX(int nodeID, float val, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE RotateY(int nodeID, float val, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE RotateZ(int nodeID, float val, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE Scale(int nodeID, float sx, float sy, float sz, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE Translate(int nodeID, float tx, float ty, float tz, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE MirrorXY(int nodeID, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE MirrorXZ(int nodeID, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE MirrorYZ(int nodeID, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE TranslateExplode(int nodeID, float tx, float ty, float tz, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE ApplyTransform(int nodeID, double* trasMat, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE ApplyExplodeTransform(int nodeID, double* trasMat, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetExplodeTransform(int nodeID, double* trasMat, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetTransform(int nodeID, double* trasMat, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetTransform(int nodeID, double* m, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetExplodeTransform(int nodeID, double* m, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE ApplyExplodeToNodeMatrix(int nodeID, int* errCode) = 0;
  // Stores flag exactly as passed.
  virtual HRESULT STDMETHODCALLTYPE SetMirrorFlag(int nodeID, LONG flag, int* errCode) = 0;
  // Only brings the root's box up to date; errCode untouched.
  virtual HRESULT STDMETHODCALLTYPE RotateExplode(int nodeID, float tx, float ty, float tz, float angle,
                                                  int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetCrossSectionPlane(int nodeID, float* point, float* normal, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCrossSectionPlane(int nodeID, float* pt, float* normal, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnableCrossSectionCapping(int nodeID, LONG status, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPrintingStatus(int nodeID, LONG printStatus, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetEnvtexture(int partID, BSTR texturefilename, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetEnvtexture(int partID, BSTR* texturefilename, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetUseDisplayAcc(int nodeID, LONG accStatus, int* errCode) = 0;
  // 0 (checked first) without a decimator.
  virtual HRESULT STDMETHODCALLTYPE ComputeLODs(int nodeID, int numOfLods, float angle, float initAngle,
                                                float stepAngle, float minPctg, float maxPtcg, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetNodeName(int nodeID, BSTR name, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNodeName(int nodeID, BSTR* name, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFullNodeName(int nodeID, BSTR* name, int* errCode) = 0;
  // On the root: the root's user name and that of each direct child.
  virtual HRESULT STDMETHODCALLTYPE SetUserName(int nodeID, BSTR name, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNodeUserName(int nodeID, BSTR* name, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetDateAsNow(int nodeID, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetLastModifiedDate(int nodeID, int* sec, int* minutes, int* hour, int* day,
                                                        int* month, int* year, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPropertyString(int nodeID, BSTR text, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPropertyString(int nodeID, BSTR* text, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNumberOfPartInstance(int nodeID, int* num, int* errCode) = 0;
  // 0 assembly (and the root), 1 part instance.
  virtual HRESULT STDMETHODCALLTYPE GetNodeType(int nodeID, int* nodeType, int* errCode) = 0;
  // Part instances only: the value kept by the instance's part.
  virtual HRESULT STDMETHODCALLTYPE GetPointTolerance(int nodeID, float* pt, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetThresholdAngle(int nodeID, float* pt, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVolumePrecision(int nodeID, float* precision, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetVolumePrecision(int nodeID, float precision, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPartOfPInstance(int piID, int* partID, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPartID(int nodeID, int* ID, int* errCode) = 0;
  // "/" and "//": the root; "//" and names: the node (1) or -1 (0); any
  // other form, and a path over 4095 characters, -1 and 0.
  virtual HRESULT STDMETHODCALLTYPE GetNodeIDFromPath(BSTR nodePath, int* nodeID, int* errCode) = 0;
  // The first node at or below nodeIDIN, depth first, with that name; -1 none.
  virtual HRESULT STDMETHODCALLTYPE GetNodeIDFromName(int nodeIDIN, BSTR nodeName, int* nodeID, int* errCode) = 0;
  // The distinct user names of the part instances at and below the node,
  // one at a time; -1 at the end (or at an empty name).
  virtual HRESULT STDMETHODCALLTYPE GetFirstUsername(int nodeID, BSTR* username, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNextUsername(BSTR* username, int* errCode) = 0;
  // Sets render bit 0x800 on the whole tree; both arguments are unused.
  virtual HRESULT STDMETHODCALLTYPE EnableCrossSection(int nodeID, LONG status, int* errCode) = 0;
  // Switches render bit 0x40 on the whole tree and the scene's section.
  virtual HRESULT STDMETHODCALLTYPE SwitchCrossSectionPlane(int nodeID, LONG status, int* errCode) = 0;
  // The part's element records for the instance key "0"; 0 no part, -1 an
  // element is open.
  virtual HRESULT STDMETHODCALLTYPE ImportQVMPartElements(int partID, unsigned char** dataStream, int* errCode) = 0;
  // The picks of ISceneGraph3, with the hit part instance's id in nodePicked.
  virtual HRESULT STDMETHODCALLTYPE PickPoint(float* pOfView, double* trans2Screen, float xScreen, float yScreen,
                                              float diagonal, long* picked, float* pPicked, int* nodePicked,
                                              int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE PickEdge(float* pOfView, float* vectView, double* trans2Screen, float xScreen,
                                             float yScreen, float diagonal, long* picked, float* pPicked,
                                             int* nodePicked, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE PickPartInstance(float* pOfView, float* vectView, double* trans2Screen,
                                                     float xScreen, float yScreen, float diagonal, long* picked,
                                                     float* pPicked, int* nodePicked, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE PickPartInstance2(float* pOfView, float* vectView, double* trans2Screen,
                                                      float xScreen, float yScreen, float diagonal, long* picked,
                                                      float* pPicked, float* normPicked, int* nodePicked,
                                                      int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE PickCrossSectionPoint(float* pOfView, float* vectView, double* trans2Screen,
                                                          float xScreen, float yScreen, float diagonal,
                                                          long* picked, float* pPicked, int* nodePicked,
                                                          int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE PickCrossSectionEdge(float* pOfView, float* vectView, double* trans2Screen,
                                                         float xScreen, float yScreen, float diagonal, long* picked,
                                                         float* pPicked, int* nodePicked, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE PickSegment(float* pOfView, float* vectView, double* trans2Screen,
                                                float xScreen, float yScreen, float diagonal, long* picked,
                                                float* pPicked, float* pStart, float* pEnd, int* nodePicked,
                                                int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE PickArc(float* pOfView, float* vectView, double* trans2Screen, float xScreen,
                                            float yScreen, float diagonal, long* picked, float* pPicked,
                                            float* center, float** pointsOfArc, int* nodePicked, int* errCode) = 0;
  // picked -1 on a hit.
  virtual HRESULT STDMETHODCALLTYPE IntersectRay(float* pOfView, float* vectView, VARIANT_BOOL* picked,
                                                 float* pPicked, float* normPicked, int* nodePicked,
                                                 int* errCode) = 0;

  // --- members that do nothing ------------------------------------------------
  // Kept for older callers: S_OK, every output untouched. Colours are three
  // floats (red, green, blue in 0..1).
  virtual HRESULT STDMETHODCALLTYPE Draw(int nodeID, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE DrawExplode(int nodeID, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE DrawSimple(int nodeID, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE DrawLOD(int nodeID, float acc, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE DrawLODExplode(int nodeID, float acc, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE DrawClipPlane(VARIANT_BOOL flag, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnableDrawBoundBox(int nodeID, VARIANT_BOOL flag, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetCamera(float* camPoint, float* targetPoint, float* vuv, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE Save(BSTR filename, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE Load(BSTR filename, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE Import(BSTR filename, int parentID, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetExternalColor(int nodeID, float red, float green, float blue,
                                                     int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetInternalColor(int nodeID, float red, float green, float blue,
                                                     int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetBackgroundColor(int nodeID, float red, float green, float blue,
                                                       int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetBorderColor(int nodeID, float red, float green, float blue,
                                                   int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetEdgeColor(int nodeID, float red, float green, float blue, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetExternalColor(int nodeID, float* red, float* green, float* blue,
                                                     int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetInternalColor(int nodeID, float* red, float* green, float* blue,
                                                     int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetBackgroundColor(int nodeID, float* red, float* green, float* blue,
                                                       int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetBorderColor(int nodeID, float* red, float* green, float* blue,
                                                   int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetEdgeColor(int nodeID, float* red, float* green, float* blue,
                                                 int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetTriMeshExternalColor(int partID, float red, float green, float blue,
                                                            int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetTriMeshInternalColor(int partID, float red, float green, float blue,
                                                            int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetTriMeshEdgeColor(int partID, float red, float green, float blue,
                                                        int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetTriMeshBorderColor(int partID, float red, float green, float blue,
                                                          int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPolyLineColor(int partID, float red, float green, float blue,
                                                     int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPointSetColor(int partID, float red, float green, float blue,
                                                     int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetShadeMode(int nodeID, int mode, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetOptionsShadeMode(int nodeID, int mode, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetSimpleShadeMode(int nodeID, int mode, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetShadeMode(int nodeID, int* mode, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetOptionsShadeMode(int nodeID, int* mode, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetTransparency(int nodeID, float transparency, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetTransparency(int nodeID, float* transparency, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnableDrawing(int nodeID, LONG status, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE IsDrawingEnable(int nodeID, LONG* status, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetSelected(int nodeID, LONG status, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE IsSelected(int nodeID, LONG* status, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFirstNoteID(int nodeID, int* noteID, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNextNoteID(int nodeID, int* noteID, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE DeleteNote(int noteID, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetNoteMessage(int noteID, BSTR message, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetNoteText(int noteID, BSTR text, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetNoteURL(int noteID, BSTR url, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetNoteArrowPosition(int noteID, float* point, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetNoteTextPosition(int noteID, float* point, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetNoteTextColor(int noteID, float red, float green, float blue,
                                                     int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetNoteFont(int noteID, BSTR fontName, int size, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnableNoteCrossSection(int noteID, LONG status, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SwitchWireFrameVisibility(int nodeID, LONG flag, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SwitchTriMeshVisibility(int nodeID, LONG flag, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SwitchPointSetVisibility(int nodeID, LONG flag, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNodeCrossSectionStatus(int nodeID, LONG* status, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNodeWireFrameVisibility(int nodeID, LONG* status, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNodeSurfaceVisibility(int nodeID, LONG* status, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNodePointSetVisibility(int nodeID, LONG* status, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnableTransparentXSection(int nodeID, LONG status, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetVertexVisible(int nodeID, LONG flag, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVertexVisibility(int nodeID, LONG* status, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPartName(int partID, BSTR name, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPartName(int partID, BSTR* name, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE ScanGraphicData(int nodeID, int mode, IUnknown* graphicDataPtr,
                                                    int* errCode) = 0;
  // Writes 0 to picked and nothing else.
  virtual HRESULT STDMETHODCALLTYPE PickNote(float* pOfView, float* vectView, double* trans2Screen, float xScreen,
                                             float yScreen, float diagonal, long* picked, int* noteID,
                                             int* errCode) = 0;

  // --- for callers built against this header ------------------------------------
  // Reads one node record (the layout of the native file version set with
  // SetQVMImportVer) from the memory cursor into the node with that id and
  // advances the cursor: 1, 0 no such node, -4 damaged data (E_FAIL).
  virtual HRESULT STDMETHODCALLTYPE ReadQWDAssyEntityInfoById(int nodeID, unsigned char** memStream,
                                                              int* errCode) = 0;
  // Does nothing.
  virtual HRESULT STDMETHODCALLTYPE Reserved() = 0;

 protected:
  ~ISceneGraph2() = default;
};
KS_DECLARE_IID(ISceneGraph2, "{2AD66DAE-2636-11D2-8D2E-4C6D56000000}");
inline constexpr IID IID_ISceneGraph2 = ks::IidOf<ISceneGraph2>();

namespace ks {
class DispatchTable;
}
// ISceneGraph2's dispatch table (kernel/src/scene/scene_graph2_dispatch.cpp).
const ks::DispatchTable& KsDispatchTableOf(ISceneGraph2*);
