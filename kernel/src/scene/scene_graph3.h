// CSceneGraph3: one scene of the kernel, as a COM object. It owns the node
// tree (a root assembly named "/" with internal id 0), the aids that turn
// GUID texts into nodes, and implements ISceneGraph3 (early binding),
// IDispatch over the same members (late binding) and ISceneGraph2, the
// older dual interface that names nodes and parts by internal id (its
// default interface; an id index beside the GUID index resolves the ids).
//
// Node lookup (FindNode): "" finds nothing, "0" the root; any other text must
// be a braced GUID (either case), looked up in a GUID index of the whole tree
// that every create, remove and reset keeps current. A lookup costs the same
// for the node just made as for any other, so a pass over every node of a
// large scene never walks the tree per node.
//
// Every change of the tree raises the tree-changed flag (read by background
// scans) and every change of what is drawn calls SceneChanged(), the hook
// that empties the scene's cached draw lists.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "kernel/iks_decimator.h"
#include "kernel/iscenegraph2.h"
#include "kernel/iscenegraph3.h"
#include "kernel/mesh/vantre_normal_table.h"
#include "kernel/src/drawing/vantre_camera_params.h"
#include "kernel/src/drawing/vantre_draw_lists.h"
#include "kernel/src/nodes/vantre_assembly.h"
#include "kernel/src/nodes/vantre_part_instance.h"
#include "kernel/src/paging/vantre_cache_files.h"
#include "kernel/src/paging/vantre_memory_watch.h"
#include "kernel/src/paging/vantre_scan_control.h"
#include "kernel/src/records/qvm_import_state.h"
#include "kernel/src/status/scene_status_store.h"
#include "kernel/src/status/vantre_status.h"
#include <mutex>
#include <thread>
#include <vector>
#include "platform/com/comobject.h"
#include "platform/com/comptr.h"
#include "renderer/iks_graphics.h"
#include "platform/com/dispatchtable.h"

// ISceneGraph3 comes first, so the object's IUnknown is its ISceneGraph3
// pointer as callers compare it; the plain IDispatch is ISceneGraph2's, the
// first dual base.
class CSceneGraph3 : public ks::ComObject<CSceneGraph3, ISceneGraph3, ks::Dual<ISceneGraph2>,
                                          ks::Dual<ISceneGraph3Dispatch, ISceneGraph3>> {
 public:
  CSceneGraph3();
  ~CSceneGraph3();

  // --- scene operations ------------------------------------------------------
  VantreAssembly& root() { return *root_; }
  VantreNode* FindNode(ks::wstring_view text);
  // A node that may receive children: "0" the root, else an assembly.
  VantreAssembly* FindAssembly(ks::wstring_view text);
  // Empties the scene: the tree, its index and the cached drawing state.
  void Reset();
  // True after any create, move or remove until a background scan clears it.
  bool TreeChanged() const { return treeChanged_.load(); }
  void ClearTreeChanged() { treeChanged_ = false; }
  // Count of SceneChanged calls: what is drawn has changed.
  uint64_t SceneChanges() const { return sceneChanges_; }
  // GUID text of the file to the new GUID text of each node whose GUID an
  // import had to renew; kept until the next import begins.
  const std::map<ks::wstring, ks::wstring>& ReplacedGuids() const { return import_.ReplacedGuids(); }
  // Whether an import found the GUID in the scene when it began.
  bool IsPreexistingGuid(const GUID& guid) const { return import_.IsPreexisting(guid); }
  // Set at construction and by part imports that met levels of detail.
  bool LodsAvailable() const { return import_.LodsAvailable(); }
  // --- drawing state (scene_graph3_drawing.cpp) -------------------------------------
  const VantreDrawLists& drawLists() const { return drawLists_; }
  bool listsStale() const { return listsStale_; }
  // 1 while a draw runs (the draw-in-progress word).
  long drawInProgress() const { return drawInProgress_.load(); }
  // Raised while a draw or a measure walks geometry: background scans pause.
  int busyCount() const { return scan_.busy.load(); }
  float accelerationLevel() const { return accLevel_; }

  // --- background threads (scene_graph3_threads.cpp) -----------------------------
  // The scan thread (started by the second frame drawn, or by an edge pick
  // after the first) builds the parts' edge chains; the memory
  // watcher (started with the scene) relieves memory and pages meshes out
  // under pressure. Both stop before the scene goes.
  // Starts the scan thread once.
  void StartScanThread();
  bool HasScanThread() const { return scanThread_.joinable(); }
  bool HasMemoryWatcher() const { return watcherThread_.joinable(); }
  // Finished scan passes and watcher cycles, for tests to wait on.
  uint64_t ScanPasses() const { return scanPasses_.load(); }
  uint64_t MemoryCycles() const { return memoryCycles_.load(); }
  // True while the watcher relieves memory or pages out.
  bool Paging() const { return paging_.load(); }
  void SetMemorySettings(const VantreMemorySettings& settings);
  // The scan thread's counters and flags.
  VantreScanControl& scanControl() { return scan_; }
  VantreMemorySettings memorySettings() const;
  // The cache files that hold this scene's paged-out meshes.
  std::vector<ks::wstring> CacheFiles() const { return cacheFiles_.Names(); }
  // The watcher's page-out step, run at once (also for tests): one new
  // cache file shared by every mesh that pages out, kept in the list only
  // when something was written. False when no file could be made.
  bool PageOutTree();
  // The watcher's relief step: every mesh frees what it can rebuild.
  void ReleaseTreeConnectivity();
  const VantreCameraParams& camera() const { return camera_; }

  // --- ISceneGraph3: node tree ---------------------------------------------
  HRESULT STDMETHODCALLTYPE CreateAssembly(BSTR assemblyGuid, BSTR* newGuid, int* errCode) override;
  HRESULT STDMETHODCALLTYPE CreateAssemblyWithProperties(BSTR assemblyGuid, BSTR* newGuid, BSTR nodeName,
                                                         BSTR PropString, double* transf, VARIANT_BOOL visibility,
                                                         int* errCode) override;
  HRESULT STDMETHODCALLTYPE CreatePartInstance(BSTR assemblyGuid, BSTR* newGuid, int* errCode) override;
  HRESULT STDMETHODCALLTYPE CreatePartInstanceWithProperties(BSTR assemblyGuid, BSTR* newGuid, BSTR nodeName,
                                                             BSTR PropString, double* transf,
                                                             VARIANT_BOOL visibility, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetParent(BSTR SonGuid, BSTR parentID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE Remove(BSTR nodeID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetIdRoot(BSTR* rootGuid) override;
  HRESULT STDMETHODCALLTYPE GetParent(BSTR idNode, BSTR* parentGUID) override;
  HRESULT STDMETHODCALLTYPE SetNodeName(BSTR nodeID, BSTR name, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetNodeNameNoCheck(BSTR nodeID, BSTR name, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetNodeName(BSTR nodeID, int basicelemID, BSTR* name, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetFullNodeName(BSTR nodeID, BSTR* name, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetNodeGUIDFromPath(BSTR nodePath, BSTR* nodeID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetNodeType(BSTR nodeID, int basicElementId, int* nodeType, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetUserName(BSTR nodeID, BSTR name, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetNodeUserName(BSTR nodeID, BSTR* name, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetDateAsNow(BSTR nodeID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetLastModifiedDate(BSTR nodeID, int* sec, int* minutes, int* hour, int* day,
                                                int* month, int* year, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetPropertyString(BSTR nodeID, BSTR text, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetPropertyString(BSTR nodeID, BSTR* text, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetNumberOfPartInstance(BSTR nodeID, int* num, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetPartOfPInstance(BSTR piID, int* partID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetPartID(BSTR nodeID, int* ID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetPartName(BSTR nodeID, BSTR* name, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetPartName(int partID, BSTR name, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetInternalIdFromGuid(BSTR NodeGuid, int basicElementId, LONG* entityId) override;
  HRESULT STDMETHODCALLTYPE GetSGIdFromGUID(BSTR entityGuid, ULONG* SGId, int* entityType, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetChildrenCount(BSTR nodeID, int basicelemID, LONG* numberOfChildren,
                                             int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetChildItem(BSTR nodeID, LONG Index, BSTR* NodeGuid, int* basicelemID,
                                         int* errCode) override;
  HRESULT STDMETHODCALLTYPE IsEmpty(LONG* retVal) override;
  HRESULT STDMETHODCALLTYPE ResetSceneGraph() override;
  HRESULT STDMETHODCALLTYPE AddExistingSG(IUnknown* sg) override;
  HRESULT STDMETHODCALLTYPE GetAssemblyRoot(IUnknown** assyRoot, IUnknown** normals,
                                            BSTR* cacheFileNames) override;

  // --- ISceneGraph3: transforms and explode --------------------------------
  HRESULT STDMETHODCALLTYPE RotateX(BSTR nodeID, float val, int* errCode) override;
  HRESULT STDMETHODCALLTYPE RotateY(BSTR nodeID, float val, int* errCode) override;
  HRESULT STDMETHODCALLTYPE RotateZ(BSTR nodeID, float val, int* errCode) override;
  HRESULT STDMETHODCALLTYPE Translate(BSTR nodeID, float tx, float ty, float tz, int* errCode) override;
  HRESULT STDMETHODCALLTYPE Scale(BSTR nodeID, float sx, float sy, float sz, int* errCode) override;
  HRESULT STDMETHODCALLTYPE MirrorXY(BSTR nodeID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE MirrorXZ(BSTR nodeID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE MirrorYZ(BSTR nodeID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetTransform(BSTR nodeID, double* trasMat, int* errCode) override;
  HRESULT STDMETHODCALLTYPE ApplyTransform(BSTR nodeID, double* trasMat, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetTransform(BSTR partID, double* m, int* errCode) override;
  HRESULT STDMETHODCALLTYPE TranslateExplode(BSTR nodeID, float tx, float ty, float tz, int* errCode) override;
  HRESULT STDMETHODCALLTYPE RotateExplode(BSTR nodeID, float tx, float ty, float tz, float angle,
                                          int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetExplodeTransform(BSTR nodeID, double* trasMat, int* errCode) override;
  HRESULT STDMETHODCALLTYPE ApplyExplodeTransform(BSTR nodeID, double* trasMat, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetExplodeTransform(BSTR partID, double* m, int* errCode) override;
  HRESULT STDMETHODCALLTYPE ApplyExplodeToNodeMatrix(BSTR nodeID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetDrawingMatrix(BSTR nodeID, double* m, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetMirrorFlag(BSTR nodeID, VARIANT_BOOL flag, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SwitchMirrorFlag(BSTR nodeID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetMirrorFlag(BSTR nodeID, VARIANT_BOOL* flag, int* errCode) override;

  HRESULT STDMETHODCALLTYPE CreatePart(BSTR PartInstaceGuid, int* newID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetPart(BSTR PartInstaceGuid, int partID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE BeginPolyLine(int partID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE AddPolyLinePoint(int partID, float* point, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetPolyLineStipple(int partID, int stipType, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetLineStipple(int partID, int code, int* errCode) override;
  HRESULT STDMETHODCALLTYPE EndPolyLine(int partID, int* basicelemID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE BeginPointSet(int partID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE AddPointSetPoint(int partID, float* point, int* errCode) override;
  HRESULT STDMETHODCALLTYPE EndPointSet(int partID, int* basicelemID, int* errCode) override;

  HRESULT STDMETHODCALLTYPE GetAssemblyXML(BSTR nodeID, BSTR* XMLAssyStructure, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetAssemblyStructureXML(BSTR nodeID, BSTR* XMLAssyStructure,
                                                            int* errCode) override;

  HRESULT STDMETHODCALLTYPE SetEntityColors(BSTR nodeID, int basicElementId, ULONG External, ULONG Internal,
                                                    ULONG Edges, ULONG Border, ULONG Background, float Transparency,
                                                    ULONG PropertyMask, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetPartColors(BSTR nodeID, ULONG External, ULONG Internal, ULONG Edges,
                                                  ULONG Border, ULONG Background, float Transparency,
                                                  ULONG PropertyMask, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetEntityColors(BSTR nodeID, int basicElementId, ULONG* External,
                                                    ULONG* Internal, ULONG* Edges, ULONG* Border, ULONG* Background,
                                                    float* Transparency, int* errCode) override;
  HRESULT STDMETHODCALLTYPE CopyEntityColors(int partID, BSTR SourcePartInstace, BSTR DestPartInstace,
                                                     int* errCode) override;
  HRESULT STDMETHODCALLTYPE DuplicateMaterial(BSTR destinationPI, BSTR sourcePI, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetEntityRenderMode(BSTR nodeID, int basicElementId, ULONG RenderMode,
                                                        int* errCode) override;
  HRESULT STDMETHODCALLTYPE ApplyEntityRenderMode(BSTR nodeID, int basicElementId, ULONG RenderMode,
                                                          int* errCode) override;
  HRESULT STDMETHODCALLTYPE RemoveEntityRenderMode(BSTR nodeID, int basicElementId, ULONG RenderMode,
                                                           int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetEntityRenderMode(BSTR nodeID, int basicElementId, ULONG* RenderMode,
                                                        int* errCode) override;
  HRESULT STDMETHODCALLTYPE CheckNodeRenderModeFlag(BSTR nodeID, ULONG FlagToCheck, int* FlagValue,
                                                            VARIANT_BOOL* result, int* errCode) override;
  HRESULT STDMETHODCALLTYPE PushEntityVisualProperies(BSTR nodeID, int basicElementId, int* errCode) override;
  HRESULT STDMETHODCALLTYPE PopEntityVisualProperies(BSTR nodeID, int basicElementId, int* errCode) override;
  HRESULT STDMETHODCALLTYPE ShowEntities(BSTR nodeID, int entityType, VARIANT_BOOL VisibilityFlag,
                                                 int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetEntityTypeRenderMode(BSTR nodeID, int entityType, ULONG* RenderMode,
                                                            int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetViewingType(BSTR nodeID, int basicElementId, short asgcode,
                                                   int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetPointTolerance(BSTR nodeID, float tolerance, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetThresholdAngle(BSTR nodeID, float tolerance, int* errCode) override;
  HRESULT STDMETHODCALLTYPE ClearTextures(int* errCode) override;

  // --- ISceneGraph3: triangle meshes --------------------------------------------
  HRESULT STDMETHODCALLTYPE BeginTriMesh(int partID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE AddTriangle3P(int partID, float* p, int* errCode) override;
  HRESULT STDMETHODCALLTYPE AddTriangle3P3N(int partID, float* points, float* normals, int* errCode) override;
  HRESULT STDMETHODCALLTYPE AddTriangle3P4N(int partID, float* points, float* normals, float* triNorm,
                                            int* errCode) override;
  HRESULT STDMETHODCALLTYPE AddTriangles3P3N(int partID, double* VerticesCoordinates, ULONG numVertices,
                                             ULONG* TriangleVetexIndexes, double* NormalsCoordinates,
                                             ULONG numNormals, ULONG* TriangleNormalsIndexes, double* ColorsValues,
                                             ULONG numColors, ULONG* TriangleColorsIndexes, ULONG NumTriangles,
                                             VARIANT_BOOL hasNormals, int* errCode) override;
  HRESULT STDMETHODCALLTYPE AddTriangles3P3NFloat(int partID, float* VerticesCoordinates, ULONG numVertices,
                                                  ULONG* TriangleVetexIndexes, float* NormalsCoordinates,
                                                  ULONG numNormals, ULONG* TriangleNormalsIndexes,
                                                  float* ColorsValues, ULONG numColors,
                                                  ULONG* TriangleColorsIndexes, ULONG NumTriangles,
                                                  VARIANT_BOOL hasNormals, int* errCode) override;
  HRESULT STDMETHODCALLTYPE EndTriMesh(int partID, int* basicelemID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetFaceNurb(int partID, int basicelemID, IDispatch* KSNurb, int* errCode) override;

  // --- ISceneGraph3: colours, sections (scene_graph3_meshes.cpp) ---------------
  HRESULT STDMETHODCALLTYPE SetVerticesColor(BSTR nodeID, int entityId, ULONG* colorArray, ULONG numberOfColors,
                                             int* errCode) override;
  HRESULT STDMETHODCALLTYPE EnableCrossSectionCapping(BSTR nodeID, LONG status, int* errCode) override;

  // --- ISceneGraph3: native files (scene_graph3_qvm.cpp) -------------------------
  HRESULT STDMETHODCALLTYPE WriteQWDM(BSTR filename, int* errCode) override;
  HRESULT STDMETHODCALLTYPE OpenVantreStream(BSTR filename, Vantre_StreamFlag flag, IVantreStream** stream) override;
  HRESULT STDMETHODCALLTYPE OpenVantreStreamFromStorage(IStorage* stg, BSTR filename, Vantre_StreamFlag flag,
                                                        IVantreStream** stream) override;
  HRESULT STDMETHODCALLTYPE SetQVMImportVer(int ver) override;
  HRESULT STDMETHODCALLTYPE ReadQWDAssyEntityInfo(BSTR entityId, unsigned char** memStream, BSTR* newNodeGuid,
                                                  int* errCode) override;
  HRESULT STDMETHODCALLTYPE ReadQWDAssyEntityInfo2(BSTR entityId, IVantreStream* stream, BSTR* newNodeGuid,
                                                   int* errCode) override;
  HRESULT STDMETHODCALLTYPE ImportTriNormals(unsigned char** dataStream, int* errCode) override;
  HRESULT STDMETHODCALLTYPE ImportTriNormals2(IVantreStream* stream, int* errCode) override;
  HRESULT STDMETHODCALLTYPE ImportQVMPartElements(BSTR partInstanceID, int partID, unsigned char** dataStream,
                                                  int* errCode) override;
  HRESULT STDMETHODCALLTYPE ImportQVMPartElements2(BSTR partInstanceID, int partID, IVantreStream* stream,
                                                   int* errCode) override;
  HRESULT STDMETHODCALLTYPE EndQVMImport() override;

  // --- ISceneGraph3: scene statuses (scene_graph3_status.cpp) ----------------
  HRESULT STDMETHODCALLTYPE CaptureStatus(BSTR nodeID, int* StatusId) override;
  HRESULT STDMETHODCALLTYPE ApplyStatus(int StatusId, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE ApplyInterpolatedStatus(int InitialStatus, int FinalStatus, float t,
                                                    VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE DeleteStatus(int StatusId, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE SaveStatusOnFile(BSTR filename, int StatusId, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE LoadStatusFromFile(BSTR filename, int* StatusId, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE LoadStatusFromStorage(IStorage* storage, BSTR filename, int* StatusId,
                                                  VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE SaveStatusBinary(BSTR filename, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE LoadStatusBinary(BSTR filename, VARIANT_BOOL* result) override;

  // --- ISceneGraph3: drawing (scene_graph3_drawing.cpp) -------------------------
  HRESULT STDMETHODCALLTYPE Draw2(BSTR nodeID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE DrawLOD2(BSTR nodeID, float acc, int* errCode) override;
  HRESULT STDMETHODCALLTYPE Draw2Dynamic(LONG speedParam) override;
  HRESULT STDMETHODCALLTYPE UpdateAll() override;
  HRESULT STDMETHODCALLTYPE SetCameraParameters(float* camPoint, float* targetPoint, float* vuv, float zoom,
                                                float viewAngle, float aspectRatio, float nearClipPlane,
                                                float farClipPlane) override;
  HRESULT STDMETHODCALLTYPE SetKSGraphics(IUnknown* ksGraphics) override;
  HRESULT STDMETHODCALLTYPE SetDecimator(IUnknown* decimator) override;
  HRESULT STDMETHODCALLTYPE ResetAcceleration() override;
  HRESULT STDMETHODCALLTYPE SetZoomFactor(float zoomFactor, int* errCode) override;
  HRESULT STDMETHODCALLTYPE UseVertexArray(LONG val) override;
  HRESULT STDMETHODCALLTYPE IsUsingVertexArray(LONG* val) override;
  HRESULT STDMETHODCALLTYPE ForceHiddenLineDrawing(VARIANT_BOOL flag, int* errCode) override;
  HRESULT STDMETHODCALLTYPE LODsAvailable(LONG* value) override;
  HRESULT STDMETHODCALLTYPE GetVersion(int* versionNum) override;
  HRESULT STDMETHODCALLTYPE UsingAlternateRenderingContext(VARIANT_BOOL flag) override;
  HRESULT STDMETHODCALLTYPE ChangeVBOOptimizationStatus(VARIANT_BOOL flag) override;
  HRESULT STDMETHODCALLTYPE GetBoundBox(BSTR nodeID, float* minPoint, float* maxPoint, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetElementBoundBox(BSTR nodeID, int elementID, float* minPoint, float* maxPoint,
                                               int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetBoundBoxRelativeFrame(BSTR nodeID, double* refereceMatrix, float* minPoint,
                                                     float* maxPoint, int* errCode) override;

  // --- ISceneGraph3: picking (scene_graph3_pick.cpp) --------------------------------
  HRESULT STDMETHODCALLTYPE PickPoint(float* pOfView, double* trans2Screen, float xScreen, float yScreen,
                                      float diagonal, long* picked, float* pPicked, BSTR* nodePicked,
                                      int* entityPicked, int* errCode) override;
  HRESULT STDMETHODCALLTYPE PickEdge(float* pOfView, float* vectView, double* trans2Screen, float xScreen,
                                     float yScreen, float diagonal, long* picked, float* pPicked, BSTR* nodePicked,
                                     int* entityPicked, int* errCode) override;
  HRESULT STDMETHODCALLTYPE PickPartInstance(float* pOfView, float* vectView, double* trans2Screen, float xScreen,
                                             float yScreen, float diagonal, long* picked, float* pPicked,
                                             BSTR* nodePicked, int* entityPicked, int* errCode) override;
  HRESULT STDMETHODCALLTYPE PickPartInstance2(float* pOfView, float* vectView, double* trans2Screen,
                                              float xScreen, float yScreen, float diagonal, long* picked,
                                              float* pPicked, float* normPicked, BSTR* nodePicked,
                                              int* entityPicked, int* errCode) override;
  HRESULT STDMETHODCALLTYPE PickCrossSectionPoint(float* pOfView, float* vectView, double* trans2Screen,
                                                  float xScreen, float yScreen, float diagonal, long* picked,
                                                  float* pPicked, BSTR* nodePicked, int* entityPicked,
                                                  int* errCode) override;
  HRESULT STDMETHODCALLTYPE PickCrossSectionEdge(float* pOfView, float* vectView, double* trans2Screen,
                                                 float xScreen, float yScreen, float diagonal, long* picked,
                                                 float* pPicked, BSTR* nodePicked, int* entityPicked,
                                                 int* errCode) override;
  HRESULT STDMETHODCALLTYPE PickSegment(float* pOfView, float* vectView, double* trans2Screen, float xScreen,
                                        float yScreen, float diagonal, long* picked, float* pPicked, float* pStart,
                                        float* pEnd, BSTR* nodePicked, int* entityPicked, int* errCode) override;
  HRESULT STDMETHODCALLTYPE PickArc(float* pOfView, float* vectView, double* trans2Screen, float xScreen,
                                    float yScreen, float diagonal, long* picked, float* pPicked, float* center,
                                    float** pointsOfArc, BSTR* nodePicked, int* entityPicked, int* errCode) override;
  HRESULT STDMETHODCALLTYPE IntersectRay(float* pOfView, float* vectView, VARIANT_BOOL* picked, float* pPicked,
                                         float* normPicked, BSTR* nodePicked, int* entityPicked,
                                         int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetPickTolerance(float pickTol, int* errCode) override;

  // The hit of a pick of the whole tree: the first instance in depth-first
  // order whose hit is strictly nearest the eye, and its element.
  struct PickAnswer {
    VantrePickHit hit;
    const VantrePartInstance* instance = nullptr;
    int element = 0;
  };
  bool PickWholeTree(VantrePickKind kind, const VantrePickRequest& q, PickAnswer& out);
  // Test hook: runs at the start of every tree search (a test raises an
  // exception there to check the guards of the PickPartInstance members).
  void SetPickFaultHook(std::function<void()> hook) { pickFault_ = std::move(hook); }

  // --- ISceneGraph3: edge chains and closest points (scene_graph3_edges.cpp) ------
  HRESULT STDMETHODCALLTYPE PickVantreEdge(float* pOfView, float* vectView, double* trans2Screen, float xScreen,
                                           float yScreen, float diagonal, LONG* picked, IVantreEdge** ppEdgePicked,
                                           BSTR* nodePicked, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetClosestPoints(BSTR nodeID1, BSTR nodeID2, float* p1, float* p2,
                                             int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetElementsClosestPoints(BSTR node1, LONG elementID1, BSTR node2, LONG elementID2,
                                                     float* p1, float* p2, LONG* ec) override;
  // The pair (a of A, b of B) the closest-point members answer: the first
  // in A-major order closer than 1e-4, else the first nearest; (0, 0, 0)
  // twice when either list is empty. The squared form compares squared
  // distances (single-precision differences, double sums) with 1e-8.
  static void FindClosestPair(const std::vector<VantreVector>& a, const std::vector<VantreVector>& b,
                              VantreVector& pa, VantreVector& pb);
  static void FindClosestPairSquared(const std::vector<VantreVector>& a, const std::vector<VantreVector>& b,
                                     VantreVector& pa, VantreVector& pb);

  // --- ISceneGraph3: exports (scene_graph3_exports.cpp) -------------------------
  HRESULT STDMETHODCALLTYPE ExportSTL(BSTR filename, VARIANT_BOOL* errCode) override;
  HRESULT STDMETHODCALLTYPE WriteVRML(BSTR fname) override;
  HRESULT STDMETHODCALLTYPE WriteVRML_2(BSTR fname) override;
  HRESULT STDMETHODCALLTYPE ExportU3D(BSTR fname, float* pViews, unsigned long numViews,
                                      VARIANT_BOOL useCompression) override;
  HRESULT STDMETHODCALLTYPE Export(IDispatch* expInterface, int* errCode) override;
  // --- ISceneGraph3: viewer scene state (scene_graph3_scene_state.cpp) ----------
  HRESULT STDMETHODCALLTYPE LoadSGStatusFromOXXmlScene(IUnknown* domNodeIU, VARIANT_BOOL* result) override;

  // --- ISceneGraph3: node settings (scene_graph3_settings.cpp) ------------------
  HRESULT STDMETHODCALLTYPE SetCrossSectionPlane(BSTR nodeID, float* point, float* normal, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetCrossSectionPlane(BSTR nodeID, float* pt, float* normal, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetPointTolerance(BSTR nodeID, float* pt, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetThresholdAngle(BSTR nodeID, float* pt, int* errCode) override;
  HRESULT STDMETHODCALLTYPE ComputeLODs(BSTR nodeID, int numOfLods, float angle, float initAngle, float stepAngle,
                                        float minPctg, float maxPtcg, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetPrintingStatus(BSTR nodeID, LONG printStatus, int* errCode) override;
  HRESULT STDMETHODCALLTYPE ScanGraphicData(BSTR nodeID, int mode, IUnknown* graphicDataPtr, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetUseDisplayAcc(BSTR nodeID, LONG accStatus, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetEnvtexture(BSTR partID, int basciElemId, BSTR texturefilename, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetEnvtexture(BSTR partID, int basciElemId, BSTR* texturefilename,
                                          int* errCode) override;

  // --- ISceneGraph3: measures (scene_graph3_measures.cpp) -----------------------
  HRESULT STDMETHODCALLTYPE GetVolume(BSTR nodeID, double* volume, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetSurfaceArea(BSTR nodeID, double* area, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetFaceArea(BSTR nodeID, int basicElement, double* area, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetCrossSectionLength(BSTR nodeID, float* len, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetCenterOfMass(BSTR nodeID, float* centerX, float* centerY, float* centerZ,
                                            int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetElementTriangles(BSTR nodeID, int basicElementId, double** verterCoordiantes,
                                                ULONG** TriangleVetexIndexes, double** NormalsCoordinates,
                                                ULONG** TriangleNormalsIndexes, ULONG** ColorsValues,
                                                ULONG* NumTriangles, int* errorCode) override;
  HRESULT STDMETHODCALLTYPE SetVolumePrecision(BSTR nodeID, float precision, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetVolumePrecision(BSTR nodeID, float* precision, int* errCode) override;

  // --- ISceneGraph3: cross sections and compare (scene_graph3_sections.cpp) -----
  HRESULT STDMETHODCALLTYPE EnableSceneCrossSection(VARIANT_BOOL status) override;
  HRESULT STDMETHODCALLTYPE IsSceneCrossSectionEnabled(VARIANT_BOOL* status) override;
  HRESULT STDMETHODCALLTYPE SaveCrossSection(BSTR filename, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SaveXSectionEMF(BSTR filename, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE SaveXSectionXML(BSTR filename, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE ShowAddedMaterial(BSTR originalNode, BSTR newNode, ULONG colorMaterial,
                                              ULONG colorUnchMaterial, int* errCode) override;
  HRESULT STDMETHODCALLTYPE ShowRemovedMaterial(BSTR originalNode, BSTR newNode, ULONG colorMaterial,
                                                ULONG colorUnchMaterial, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetCompareAddedMaterialAdd(BSTR Node, ULONG colorMaterial, ULONG colorUnchMaterial,
                                                       int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetCompareAddedMaterialUnchange(BSTR Node, ULONG colorMaterial, ULONG colorUnchMaterial,
                                                            int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetCompareRemovedMaterialAdd(BSTR Node, ULONG colorMaterial, ULONG colorUnchMaterial,
                                                         int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetCompareRemovedMaterialUnchange(BSTR Node, ULONG colorMaterial,
                                                              ULONG colorUnchMaterial, int* errCode) override;
  HRESULT STDMETHODCALLTYPE ResetFromCompare(BSTR node1, BSTR node2, int* ec) override;

  // --- ISceneGraph3: members kept for older callers (scene_graph3_no_ops.cpp) ---
  HRESULT STDMETHODCALLTYPE GetProjectedSurfaceXY(BSTR nodeID, float* surface, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetCamera(float* camPoint, float* targetPoint, float* vuv, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetTransparency(BSTR nodeID, int basicElementId, float* Transparency,
                                            int* errCode) override;
  HRESULT STDMETHODCALLTYPE Draw(BSTR nodeID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE DrawExplode(BSTR nodeID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE DrawSimple(BSTR nodeID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE DrawLOD(BSTR nodeID, float acc, int* errCode) override;
  HRESULT STDMETHODCALLTYPE DrawLODExplode(BSTR nodeID, float acc, int* errCode) override;
  HRESULT STDMETHODCALLTYPE EnableDrawBoundBox(BSTR nodeID, VARIANT_BOOL flag, int* errCode) override;
  HRESULT STDMETHODCALLTYPE DrawClipPlane(VARIANT_BOOL flag, int* errCode) override;
  HRESULT STDMETHODCALLTYPE Save(BSTR filename, int* errCode) override;
  HRESULT STDMETHODCALLTYPE Load(BSTR filename, int* errCode) override;
  HRESULT STDMETHODCALLTYPE Import(BSTR filename, BSTR parentID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SaveStatusXML(BSTR filename, int StatusId, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE LoadStatusXML(BSTR filename, int* StatusId, VARIANT_BOOL* result) override;

  // --- ISceneGraph2: the members that resolve ids (scene_graph2*.cpp) ------------
  // The members shared with ISceneGraph3 are the ISceneGraph3 overrides above.
  HRESULT STDMETHODCALLTYPE CreateAssembly(int* newID) override;
  HRESULT STDMETHODCALLTYPE CreatePartInstance(int* newID) override;
  HRESULT STDMETHODCALLTYPE CreatePart(int* newID) override;
  HRESULT STDMETHODCALLTYPE SetPart(int partInstanceID, int partID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetParent(int sonID, int parentID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE Remove(int nodeID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetIdRoot(int* idroot) override;
  HRESULT STDMETHODCALLTYPE GetParent(int idNode, int* parentID) override;
  HRESULT STDMETHODCALLTYPE GetFirstChild(int nodeID, int* childID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetNextChild(int nodeID, int* childID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE EndTriMesh(int partID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE EndPolyLine(int partID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE EndPointSet(int partID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetPointTolerance(int nodeID, float tolerance, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetThresholdAngle(int nodeID, float tolerance, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetViewingType(int nodeID, short asgcode, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetVolume(int nodeID, double* volume, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetSurfaceArea(int nodeID, double* area, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetCenterOfMass(int nodeID, float* centerX, float* centerY, float* centerZ,
                                            int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetCrossSectionLength(int nodeID, float* len, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetBoundBox(int nodeID, float* minPoint, float* maxPoint, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetBoundBoxRelativeFrame(int nodeID, double* refereceMatrix, float* minPoint,
                                                     float* maxPoint, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetProjectedSurfaceXY(int nodeID, float* surface, int* errCode) override;
  HRESULT STDMETHODCALLTYPE RotateX(int nodeID, float val, int* errCode) override;
  HRESULT STDMETHODCALLTYPE RotateY(int nodeID, float val, int* errCode) override;
  HRESULT STDMETHODCALLTYPE RotateZ(int nodeID, float val, int* errCode) override;
  HRESULT STDMETHODCALLTYPE Scale(int nodeID, float sx, float sy, float sz, int* errCode) override;
  HRESULT STDMETHODCALLTYPE Translate(int nodeID, float tx, float ty, float tz, int* errCode) override;
  HRESULT STDMETHODCALLTYPE MirrorXY(int nodeID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE MirrorXZ(int nodeID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE MirrorYZ(int nodeID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE TranslateExplode(int nodeID, float tx, float ty, float tz, int* errCode) override;
  HRESULT STDMETHODCALLTYPE ApplyTransform(int nodeID, double* trasMat, int* errCode) override;
  HRESULT STDMETHODCALLTYPE ApplyExplodeTransform(int nodeID, double* trasMat, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetExplodeTransform(int nodeID, double* trasMat, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetTransform(int nodeID, double* trasMat, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetTransform(int nodeID, double* m, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetExplodeTransform(int nodeID, double* m, int* errCode) override;
  HRESULT STDMETHODCALLTYPE ApplyExplodeToNodeMatrix(int nodeID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetMirrorFlag(int nodeID, LONG flag, int* errCode) override;
  HRESULT STDMETHODCALLTYPE RotateExplode(int nodeID, float tx, float ty, float tz, float angle,
                                          int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetCrossSectionPlane(int nodeID, float* point, float* normal, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetCrossSectionPlane(int nodeID, float* pt, float* normal, int* errCode) override;
  HRESULT STDMETHODCALLTYPE EnableCrossSectionCapping(int nodeID, LONG status, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetPrintingStatus(int nodeID, LONG printStatus, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetEnvtexture(int partID, BSTR texturefilename, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetEnvtexture(int partID, BSTR* texturefilename, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetUseDisplayAcc(int nodeID, LONG accStatus, int* errCode) override;
  HRESULT STDMETHODCALLTYPE ComputeLODs(int nodeID, int numOfLods, float angle, float initAngle, float stepAngle,
                                        float minPctg, float maxPtcg, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetNodeName(int nodeID, BSTR name, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetNodeName(int nodeID, BSTR* name, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetFullNodeName(int nodeID, BSTR* name, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetUserName(int nodeID, BSTR name, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetNodeUserName(int nodeID, BSTR* name, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetDateAsNow(int nodeID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetLastModifiedDate(int nodeID, int* sec, int* minutes, int* hour, int* day, int* month,
                                                int* year, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetPropertyString(int nodeID, BSTR text, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetPropertyString(int nodeID, BSTR* text, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetNumberOfPartInstance(int nodeID, int* num, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetNodeType(int nodeID, int* nodeType, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetPointTolerance(int nodeID, float* pt, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetThresholdAngle(int nodeID, float* pt, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetVolumePrecision(int nodeID, float* precision, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetVolumePrecision(int nodeID, float precision, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetPartOfPInstance(int piID, int* partID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetPartID(int nodeID, int* ID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetNodeIDFromPath(BSTR nodePath, int* nodeID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetNodeIDFromName(int nodeIDIN, BSTR nodeName, int* nodeID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetFirstUsername(int nodeID, BSTR* username, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetNextUsername(BSTR* username, int* errCode) override;
  HRESULT STDMETHODCALLTYPE EnableCrossSection(int nodeID, LONG status, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SwitchCrossSectionPlane(int nodeID, LONG status, int* errCode) override;
  HRESULT STDMETHODCALLTYPE ImportQVMPartElements(int partID, unsigned char** dataStream, int* errCode) override;
  HRESULT STDMETHODCALLTYPE PickPoint(float* pOfView, double* trans2Screen, float xScreen, float yScreen,
                                      float diagonal, long* picked, float* pPicked, int* nodePicked,
                                      int* errCode) override;
  HRESULT STDMETHODCALLTYPE PickEdge(float* pOfView, float* vectView, double* trans2Screen, float xScreen,
                                     float yScreen, float diagonal, long* picked, float* pPicked, int* nodePicked,
                                     int* errCode) override;
  HRESULT STDMETHODCALLTYPE PickPartInstance(float* pOfView, float* vectView, double* trans2Screen, float xScreen,
                                             float yScreen, float diagonal, long* picked, float* pPicked,
                                             int* nodePicked, int* errCode) override;
  HRESULT STDMETHODCALLTYPE PickPartInstance2(float* pOfView, float* vectView, double* trans2Screen,
                                              float xScreen, float yScreen, float diagonal, long* picked,
                                              float* pPicked, float* normPicked, int* nodePicked,
                                              int* errCode) override;
  HRESULT STDMETHODCALLTYPE PickCrossSectionPoint(float* pOfView, float* vectView, double* trans2Screen,
                                                  float xScreen, float yScreen, float diagonal, long* picked,
                                                  float* pPicked, int* nodePicked, int* errCode) override;
  HRESULT STDMETHODCALLTYPE PickCrossSectionEdge(float* pOfView, float* vectView, double* trans2Screen,
                                                 float xScreen, float yScreen, float diagonal, long* picked,
                                                 float* pPicked, int* nodePicked, int* errCode) override;
  HRESULT STDMETHODCALLTYPE PickSegment(float* pOfView, float* vectView, double* trans2Screen, float xScreen,
                                        float yScreen, float diagonal, long* picked, float* pPicked, float* pStart,
                                        float* pEnd, int* nodePicked, int* errCode) override;
  HRESULT STDMETHODCALLTYPE PickArc(float* pOfView, float* vectView, double* trans2Screen, float xScreen,
                                    float yScreen, float diagonal, long* picked, float* pPicked, float* center,
                                    float** pointsOfArc, int* nodePicked, int* errCode) override;
  HRESULT STDMETHODCALLTYPE IntersectRay(float* pOfView, float* vectView, VARIANT_BOOL* picked, float* pPicked,
                                         float* normPicked, int* nodePicked, int* errCode) override;
  HRESULT STDMETHODCALLTYPE ReadQWDAssyEntityInfoById(int nodeID, unsigned char** memStream, int* errCode) override;
  HRESULT STDMETHODCALLTYPE Reserved() override;

  // --- ISceneGraph2: members kept for older callers (scene_graph2_no_ops.cpp) ----
  HRESULT STDMETHODCALLTYPE Draw(int nodeID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE DrawExplode(int nodeID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE DrawSimple(int nodeID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE DrawLOD(int nodeID, float acc, int* errCode) override;
  HRESULT STDMETHODCALLTYPE DrawLODExplode(int nodeID, float acc, int* errCode) override;
  HRESULT STDMETHODCALLTYPE EnableDrawBoundBox(int nodeID, VARIANT_BOOL flag, int* errCode) override;
  HRESULT STDMETHODCALLTYPE Import(BSTR filename, int parentID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetExternalColor(int nodeID, float red, float green, float blue, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetInternalColor(int nodeID, float red, float green, float blue, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetBackgroundColor(int nodeID, float red, float green, float blue,
                                               int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetBorderColor(int nodeID, float red, float green, float blue, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetEdgeColor(int nodeID, float red, float green, float blue, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetExternalColor(int nodeID, float* red, float* green, float* blue,
                                             int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetInternalColor(int nodeID, float* red, float* green, float* blue,
                                             int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetBackgroundColor(int nodeID, float* red, float* green, float* blue,
                                               int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetBorderColor(int nodeID, float* red, float* green, float* blue, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetEdgeColor(int nodeID, float* red, float* green, float* blue, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetTriMeshExternalColor(int partID, float red, float green, float blue,
                                                    int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetTriMeshInternalColor(int partID, float red, float green, float blue,
                                                    int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetTriMeshEdgeColor(int partID, float red, float green, float blue,
                                                int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetTriMeshBorderColor(int partID, float red, float green, float blue,
                                                  int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetPolyLineColor(int partID, float red, float green, float blue, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetPointSetColor(int partID, float red, float green, float blue, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetShadeMode(int nodeID, int mode, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetOptionsShadeMode(int nodeID, int mode, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetSimpleShadeMode(int nodeID, int mode, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetShadeMode(int nodeID, int* mode, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetOptionsShadeMode(int nodeID, int* mode, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetTransparency(int nodeID, float transparency, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetTransparency(int nodeID, float* transparency, int* errCode) override;
  HRESULT STDMETHODCALLTYPE EnableDrawing(int nodeID, LONG status, int* errCode) override;
  HRESULT STDMETHODCALLTYPE IsDrawingEnable(int nodeID, LONG* status, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetSelected(int nodeID, LONG status, int* errCode) override;
  HRESULT STDMETHODCALLTYPE IsSelected(int nodeID, LONG* status, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetFirstNoteID(int nodeID, int* noteID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetNextNoteID(int nodeID, int* noteID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE DeleteNote(int noteID, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetNoteMessage(int noteID, BSTR message, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetNoteText(int noteID, BSTR text, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetNoteURL(int noteID, BSTR url, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetNoteArrowPosition(int noteID, float* point, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetNoteTextPosition(int noteID, float* point, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetNoteTextColor(int noteID, float red, float green, float blue, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetNoteFont(int noteID, BSTR fontName, int size, int* errCode) override;
  HRESULT STDMETHODCALLTYPE EnableNoteCrossSection(int noteID, LONG status, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SwitchWireFrameVisibility(int nodeID, LONG flag, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SwitchTriMeshVisibility(int nodeID, LONG flag, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SwitchPointSetVisibility(int nodeID, LONG flag, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetNodeCrossSectionStatus(int nodeID, LONG* status, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetNodeWireFrameVisibility(int nodeID, LONG* status, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetNodeSurfaceVisibility(int nodeID, LONG* status, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetNodePointSetVisibility(int nodeID, LONG* status, int* errCode) override;
  HRESULT STDMETHODCALLTYPE EnableTransparentXSection(int nodeID, LONG status, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetVertexVisible(int nodeID, LONG flag, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetVertexVisibility(int nodeID, LONG* status, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetPartName(int partID, BSTR* name, int* errCode) override;
  HRESULT STDMETHODCALLTYPE ScanGraphicData(int nodeID, int mode, IUnknown* graphicDataPtr, int* errCode) override;
  HRESULT STDMETHODCALLTYPE PickNote(float* pOfView, float* vectView, double* trans2Screen, float xScreen,
                                     float yScreen, float diagonal, long* picked, int* noteID,
                                     int* errCode) override;

  // --- id lookup -------------------------------------------------------------------
  // The tree node with that internal id (the root for its own id), through
  // an index of the tree kept current like the GUID index; null when no node
  // of the tree has it (a pending node is not in the tree).
  VantreNode* FindNodeById(int id);

 private:
  struct GuidHash {
    size_t operator()(const GUID& g) const;
  };

  // The body of the screen picks: inputs checked, the tree searched, the
  // hit point, node and element written on a hit, extra the member's own
  // outputs.
  HRESULT ScreenPick(VantrePickKind kind, float* pOfView, float* vectView, double* trans2Screen, float xScreen,
                     float yScreen, float diagonal, long* picked, float* pPicked, BSTR* nodePicked,
                     int* entityPicked, int* errCode, const std::function<void(const VantrePickHit&)>& extra);
  // The guarded body of PickPartInstance (normPicked null) and
  // PickPartInstance2; outerText names the member in the log.
  HRESULT PartInstancePick(float* pOfView, float* vectView, double* trans2Screen, float xScreen, float yScreen,
                           float diagonal, long* picked, float* pPicked, float* normPicked, BSTR* nodePicked,
                           int* entityPicked, int* errCode, const char* outerText);

  // Builds and links a new node (the common steps of the Create members).
  HRESULT CreateNode(std::unique_ptr<VantreNode> node, BSTR parent, BSTR* newGuid, BSTR nodeName,
                     BSTR propString, const double* transf, bool withProperties, bool keepNullUnset, int* errCode);
  // The part with that id placed by an instance of the tree. Part ids come
  // from the kernel-wide id counter, so no two parts share one: the current
  // part (placed in the tree whenever it is set) or an index of the tree's
  // parts by id answer what a search of the tree would, in O(1), so a
  // building call costs the same in a scene of any size.
  VantrePart* FindPart(int partID);
  // The index is built on the first lookup after it was dropped; it is
  // dropped whenever a part may leave the tree or parts join it other than
  // through CreatePart (SetPart over another part, Remove, reset, moving
  // trees between scenes).
  void IndexParts();
  void DropPartIndex();
  void SetCurrentPart(VantrePart* part);
  bool IsCurrentPart(int partID) const;
  // The part of a triangle call: the current part when it matches, else a
  // part found by search with a mesh open, which becomes the current part.
  // Null with errCode 0 (no such part) or -1 (no mesh open).
  VantrePart* FindMeshPart(int partID, int* errCode);
  // Forgets the current part when no instance holds it any more.
  void DropStaleCurrentPart();
  // Finds a part instance with a part and the element at a 1-based
  // position; errCode -1 / -2 written when it fails.
  VantreBasicElement* FindElement(BSTR nodeID, int position, VantrePartInstance*& instance, int* errCode);
  // The shared body of the members that address either the node's subtree
  // (position 0) or one element.
  HRESULT RenderModeChanged(HRESULT hr, const int* errCode);
  HRESULT OnEntity(BSTR nodeID, int position, int* errCode, const std::function<void(VantreNode&)>& onNode,
                   const std::function<void(VantreBasicElement&, const ks::wstring&)>& onElement);
  // The shared body of the getters of one element's state for its part
  // instance: position 0 (the whole node) is -1.
  HRESULT ReadElement(BSTR nodeID, int position, int* errCode,
                      const std::function<void(VantreBasicElement&, const ks::wstring&)>& read);
  HRESULT AssemblyXml(BSTR nodeID, BSTR* xml, int* errCode, bool full);
  // Runs a matrix step on a found node; the shared body of the transform members.
  HRESULT OnNode(BSTR nodeID, int* errCode, const std::function<void(VantreNode&)>& change);
  // A new empty root named "/" with internal id 0, indexed.
  void StartEmptyTree();
  void IndexSubtree(VantreNode& node);
  void UnindexSubtree(VantreNode& node);
  // Puts the node in the GUID index under its GUID, noting when it takes
  // the key from another node.
  void IndexGuid(VantreNode& node);
  // Empties both indexes (the tree is indexed again, or goes).
  void ClearIndexes();
  // What is drawn changed: the cached draw lists are dropped.
  void SceneChanged() {
    ++sceneChanges_;
    drawLists_.Clear();
  }
  void MarkTreeChanged() {
    treeChanged_ = true;
    scan_.abort = true;
  }

  // Corner normals of every mesh of the scene; the parts link to it, so it
  // is declared before the tree and outlives it.
  VantreNormalTable normalTable_;
  std::unique_ptr<VantreAssembly> root_;
  std::unordered_map<GUID, VantreNode*, GuidHash> index_;
  // Set when a node took a GUID key that another node held (an import
  // renewing GUIDs, a tree with repeated GUIDs); until both indexes are
  // built again, the key text of a node may not find that node.
  bool guidKeyTaken_ = false;
  // Counts the changes of the GUID index.
  uint64_t indexChanges_ = 0;
  // While ByKey runs a member on a node, the key text it made for it:
  // FindNode answers that very text (the same characters at the same
  // address) with the node, as the GUID index would, without parsing it.
  // Set only while no GUID key was taken, so the node is the index's answer,
  // and good only until the index changes.
  struct KeyedNode {
    ks::wstring_view key;
    VantreNode* node = nullptr;
    uint64_t indexChanges = 0;
  };
  KeyedNode keyed_;
  std::atomic<bool> treeChanged_{false};

  // --- background threads (scene_graph3_threads.cpp) ---------------------------
  // Starts the memory watcher once (construction).
  void StartMemoryWatcher();
  // Stops the watcher and waits for it; a page-out under way finishes first.
  void StopMemoryWatcher();
  void ScanLoop();
  // One pass: the tree's parts in child order build their chains, until the
  // tree changes (abort flag) or the scene stops.
  void ScanPass();
  void WatcherLoop();
  void MemoryCycle();
  bool TreeHasChildren();
  // Calls op on every part of the tree once, holding the tree's locks (op
  // must not wait).
  template <class Op>
  void ForEachPartLocked(Op&& op);

  // busy, pause, abort and stop of the scan thread; the watcher's own stop.
  VantreScanControl scan_;
  VantreScanControl watch_;
  std::thread scanThread_;
  std::thread watcherThread_;
  std::atomic<uint64_t> scanPasses_{0};
  std::atomic<uint64_t> memoryCycles_{0};
  std::atomic<bool> paging_{false};
  // Cleared by a page-out, set again by a cycle below the paging
  // thresholds: one page-out per rise of the pressure, so meshes read back
  // in under a pressure that stays are not paged out every cycle (watcher
  // thread only).
  bool pagingArmed_ = true;
  mutable std::mutex settingsLock_;
  VantreMemorySettings memorySettings_;
  VantreCacheFileList cacheFiles_;
  // Held while root_ is replaced, and by the background threads while
  // they reach the tree through it.
  std::mutex rootLock_;
  uint64_t sceneChanges_ = 0;
  // The part most recently opened for building; never names a destroyed part.
  VantrePart* currentPart_ = nullptr;
  // Its id, kept aside so a destroyed part is found out without reading it.
  uint32_t currentPartId_ = 0;
  // The tree's parts by id (see FindPart), when partIndexBuilt_.
  std::unordered_map<uint32_t, VantrePart*> partIndex_;
  std::function<void()> pickFault_;
  bool partIndexBuilt_ = false;

  // --- ISceneGraph2 state (scene_graph2.cpp) ---------------------------------
  // The key an ISceneGraph3 member finds the node by ("0" for the root).
  ks::wstring KeyOf(const VantreNode& node) const;
  // Whether the node hangs below this scene's root (a pending node does not).
  bool InTree(const VantreNode& node) const;
  // Finds the tree node with that id and runs the ISceneGraph3 member on
  // its key: errCode 0 with E_FAIL when there is no such node or the member
  // does not answer 1.
  HRESULT ByKey(int id, int* errCode, const std::function<HRESULT(BSTR)>& call);
  // A subtree is about to be destroyed or to leave the tree: the current
  // part and the part index must not keep pointing into it.
  void ForgetPartsOf(VantreNode& subtree);
  // Replaces the pending node of one kind by a new one with the next
  // internal id, written to newID (two-step building by id).
  template <class Node>
  HRESULT CreatePending(std::unique_ptr<Node>& slot, int* newID);
  void DestroyPendingNodes();
  // Gives back the scene's unit of the part made by CreatePart(int*).
  void ReleaseLoosePart();
  // A part placed by an instance of the tree (the current part is not used).
  VantrePart* FindTreePart(int partID);
  HRESULT EndElement(int partID, int* errCode, bool (VantrePart::*open)() const, void (VantrePart::*end)(int&));
  // Writes the hit instance's id once an ISceneGraph3 pick has answered.
  HRESULT PickResult(HRESULT hr, bool hit, const ks::Bstr& guid, int* nodePicked);

  // Every node of the tree by internal id, kept current with the GUID index.
  std::unordered_map<uint32_t, VantreNode*> idIndex_;
  // The last nodes made by CreateAssembly(int*) / CreatePartInstance(int*)
  // that SetParent has not linked yet; they own their subtrees.
  std::unique_ptr<VantreAssembly> pendingAssembly_;
  std::unique_ptr<VantrePartInstance> pendingInstance_;
  // The part of CreatePart(int*) while no instance has taken it; the scene
  // holds one unit of its instance count.
  VantrePart* loosePart_ = nullptr;
  // The user names of GetFirstUsername and the next one to hand out.
  std::vector<ks::wstring> userNames_;
  size_t nextUserName_ = 0;
  // --- end ISceneGraph2 state ---

  // --- native-file state (scene_graph3_qvm.cpp) -------------------------------
  // The shared bodies of the memory and stream forms of the import members.
  HRESULT ReadNodeRecord(BSTR entityId, VantreRecordSource& source, BSTR* newNodeGuid, int* errCode);
  HRESULT ReadNormalTable(VantreRecordSource& source, int* errCode);
  HRESULT ReadPartElements(BSTR partInstanceID, int partID, VantreRecordSource& source, int* errCode);
  // Writes the whole file through out; false when a write failed.
  bool WriteNativeFile(VantreRecordWriter& out);

  QvmImportState import_;
  // --- end native-file state ---

  // --- drawing state (scene_graph3_drawing.cpp) ---------------------------------
  // Runs a draw (nothing without a renderer, or when useWord and a draw
  // is running) under the draw-in-progress word with the busy count
  // raised; errCode reads 0 unless the body sets it. A renderer failure
  // restores both and becomes the result.
  template <class Body>
  HRESULT RunDraw(bool useWord, int* errCode, Body&& body);
  // The root's collecting pass into the scene's lists, then the deferred lists.
  void CollectScene(IKSGraphics& r, bool dynamic, bool redraw);
  // Calls visit on the part of every part instance of the tree.
  template <class Visit>
  void ForEachPart(Visit&& visit) {
    root_->ForEachNode([&](VantreNode& node) {
      if (VantrePart* part = PartOf(&node)) visit(*part);
    });
  }

  ks::ComPtr<IKSGraphics> renderer_;
  std::atomic<long> drawInProgress_{0};
  // Frames drawn so far (interface thread): the second starts the scan
  // thread, and so does an edge pick after the first.
  uint32_t framesDrawn_ = 0;
  VantreDrawLists drawLists_;
  bool listsStale_ = false;
  float accLevel_ = 0.0f;
  bool refine_ = true;
  bool vertexArray_ = false;
  VantreCameraParams camera_;
  // --- end drawing state ---

  // --- settings, measures and compare state (scene_graph3_settings.cpp, _sections.cpp) ---
  // The decimator of SetDecimator (one reference), used by ComputeLODs.
  ks::ComPtr<IKSDecimator> decimator_;
  bool sceneSection_ = false;
  // True while the compared nodes carry one saved look each.
  bool comparing_ = false;
  // The shared bodies of the Show... and SetCompare... members.
  HRESULT ShowMaterial(BSTR originalNode, BSTR newNode, uint32_t solidColour, uint32_t ghostColour, bool oldSolid,
                       int* errCode);
  HRESULT SetCompareLook(BSTR nodeID, uint32_t colour, bool solid, bool emptyLists, int* errCode);
  // --- end settings state ---

  // --- status state (scene_graph3_status.cpp) ---------------------------------
  // The subtree of a status, whose nodes are found through the GUID index.
  class StatusRoot;
  std::shared_ptr<VantreStatusRoot> StatusRootOf(VantreNode& node);
  // Reads a captured-status file's bytes into a new status under the next id;
  // false (nothing added) for a damaged file.
  bool AddLoadedStatus(const std::string& bytes, int* statusId);
  SceneStatusStore statuses_;
  // --- end status state ---
};
