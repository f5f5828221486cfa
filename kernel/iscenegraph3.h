// ISceneGraph3: the kernel's custom interface (derived from IUnknown) through
// which viewers, importers and converters build and query one scene.
//
// Nodes are named by their braced GUID text ("{8-4-4-4-12}", upper-case as
// the kernel hands it out); "0" names the root and the empty string names no
// node. Members return S_OK and report through the last `int* errCode`:
//   1 done, -1 node (or parent) not found, -2 wrong kind of node or element
//   missing, -3 a further case named per member, 0 a missing precondition.
// Members that name no errCode in their comment leave it untouched. Null
// required pointers give E_INVALIDARG. Matrices are 16 doubles, row-major,
// row-vector convention (translation in elements 12..14).
//
//   ks::ComPtr<ISceneGraph3> sg;
//   CoCreateInstance(CLSID_SceneGraph3, nullptr, CLSCTX_INPROC_SERVER,
//                    IID_ISceneGraph3, sg.PutVoid());
//   ks::Bstr assy;  int err = 0;
//   sg->CreateAssembly(ks::Bstr(u"0"), assy.Out(), &err);   // err == 1
//
// The object also answers ISceneGraph2 (kernel/iscenegraph2.h), the same
// scene by internal ids, and a late-bound face of ISceneGraph3 for the
// members whose arguments are plain values (ISceneGraph3Dispatch below).
//
// The slot order is fixed for good: callers built against an older copy of
// this header keep working, so members never move and none is added. Groups
// follow one another as the interface was laid out (tree, building, native
// files, drawing, appearance, transforms, picking and measures, edges,
// settings, sections and compare, statuses, exports, hand-over, then the
// members kept for older callers that do nothing).
#pragma once

#include "kernel/ivantre_edge.h"
#include "kernel/ivantre_stream.h"
#include "platform/com/bstr.h"
#include "platform/com/dispatch.h"
#include "platform/com/storage.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"

struct ISceneGraph3 : IUnknown {
  // --- node tree -------------------------------------------------------------
  // New node under the assembly `assemblyGuid`; -1 (node added to the root)
  // when no such assembly exists.
  virtual HRESULT STDMETHODCALLTYPE CreateAssembly(BSTR assemblyGuid, BSTR* newGuid, int* errCode) = 0;
  // As CreateAssembly, then the name (made unique; null = empty), the
  // property string (null empties it) and `transf` (16 doubles, may be null)
  // applied to the transform; visibility 0 hides the new subtree.
  virtual HRESULT STDMETHODCALLTYPE CreateAssemblyWithProperties(BSTR assemblyGuid, BSTR* newGuid, BSTR nodeName,
                                                                 BSTR PropString, double* transf,
                                                                 VARIANT_BOOL visibility, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreatePartInstance(BSTR assemblyGuid, BSTR* newGuid, int* errCode) = 0;
  // A null nodeName or PropString leaves that property unset.
  virtual HRESULT STDMETHODCALLTYPE CreatePartInstanceWithProperties(BSTR assemblyGuid, BSTR* newGuid,
                                                                     BSTR nodeName, BSTR PropString,
                                                                     double* transf, VARIANT_BOOL visibility,
                                                                     int* errCode) = 0;
  // A new part (its id in newID first); when PartInstaceGuid names a part
  // instance the part becomes its part and the current part of building.
  // -1 (part discarded, id never used) for a missing node or an assembly.
  virtual HRESULT STDMETHODCALLTYPE CreatePart(BSTR PartInstaceGuid, int* newID, int* errCode) = 0;
  // Gives the instance the part with that id (found through the instances
  // that hold it); -1 not a part instance, -2 no such part.
  virtual HRESULT STDMETHODCALLTYPE SetPart(BSTR PartInstaceGuid, int partID, int* errCode) = 0;
  // Moves SonGuid under the assembly parentID; -1 either missing or SonGuid
  // is the root; -3 both name the same node, or the parent lies below SonGuid.
  virtual HRESULT STDMETHODCALLTYPE SetParent(BSTR SonGuid, BSTR parentID, int* errCode) = 0;
  // Removes the node and its subtree ("0": empties the scene); 1 / -1.
  virtual HRESULT STDMETHODCALLTYPE Remove(BSTR nodeID, int* errCode) = 0;
  // Moves every node of the scene `sg` (another scene of this kernel) under
  // this scene's root; sg is left empty. Anything else: nothing happens.
  virtual HRESULT STDMETHODCALLTYPE AddExistingSG(IUnknown* sg) = 0;
  // Gives this scene's tree away and starts over with an empty root.
  // *assyRoot receives the tree as an object that only AddExistingSG of a
  // scene understands (releasing it unused deletes the tree); *normals the
  // normal table (none is kept yet: null); *cacheFileNames the ';'-ended
  // names of paged-out geometry files (may be null when not wanted).
  virtual HRESULT STDMETHODCALLTYPE GetAssemblyRoot(IUnknown** assyRoot, IUnknown** normals,
                                                    BSTR* cacheFileNames) = 0;
  // Always "0".
  virtual HRESULT STDMETHODCALLTYPE GetIdRoot(BSTR* rootGuid) = 0;
  // The parent's GUID text (the root's own GUID for a child of the root);
  // null for the root and for a missing node.
  virtual HRESULT STDMETHODCALLTYPE GetParent(BSTR idNode, BSTR* parentGUID) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetNodeName(BSTR nodeID, BSTR name, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetNodeNameNoCheck(BSTR nodeID, BSTR name, int* errCode) = 0;
  // With basicelemID not 0, the display name of that element of the part;
  // -3 when there is no such element.
  virtual HRESULT STDMETHODCALLTYPE GetNodeName(BSTR nodeID, int basicelemID, BSTR* name, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFullNodeName(BSTR nodeID, BSTR* name, int* errCode) = 0;
  // 1; 0 malformed path (null result); -1 no node there.
  virtual HRESULT STDMETHODCALLTYPE GetNodeGUIDFromPath(BSTR nodePath, BSTR* nodeID, int* errCode) = 0;
  // 0 assembly, 1 part instance; for an element 3 mesh, 4 polyline, 5 point
  // set. -2 element asked of an assembly; -3 no such element.
  virtual HRESULT STDMETHODCALLTYPE GetNodeType(BSTR nodeID, int basicElementId, int* nodeType, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetUserName(BSTR nodeID, BSTR name, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNodeUserName(BSTR nodeID, BSTR* name, int* errCode) = 0;
  // Stamps the node (and, for an assembly, its subtree) with the time now.
  virtual HRESULT STDMETHODCALLTYPE SetDateAsNow(BSTR nodeID, int* errCode) = 0;
  // Local time of the stamp: day is the day of the week (0 Sunday), month
  // 0-11, year since 1900; -3 when the stamp is not a representable time.
  virtual HRESULT STDMETHODCALLTYPE GetLastModifiedDate(BSTR nodeID, int* sec, int* minutes, int* hour, int* day,
                                                        int* month, int* year, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPropertyString(BSTR nodeID, BSTR text, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPropertyString(BSTR nodeID, BSTR* text, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNumberOfPartInstance(BSTR nodeID, int* num, int* errCode) = 0;
  // -1 with partID -1 when the node is missing, an assembly or has no part.
  virtual HRESULT STDMETHODCALLTYPE GetPartOfPInstance(BSTR piID, int* partID, int* errCode) = 0;
  // As GetPartOfPInstance, but ID stays untouched on -1.
  virtual HRESULT STDMETHODCALLTYPE GetPartID(BSTR nodeID, int* ID, int* errCode) = 0;
  // "Part" for any part instance; -1 missing or an assembly.
  virtual HRESULT STDMETHODCALLTYPE GetPartName(BSTR nodeID, BSTR* name, int* errCode) = 0;
  // Does nothing.
  virtual HRESULT STDMETHODCALLTYPE SetPartName(int partID, BSTR name, int* errCode) = 0;
  // The node's internal id, -1 when missing.
  virtual HRESULT STDMETHODCALLTYPE GetInternalIdFromGuid(BSTR NodeGuid, int basicElementId, LONG* entityId) = 0;
  // Does nothing.
  virtual HRESULT STDMETHODCALLTYPE GetSGIdFromGUID(BSTR entityGuid, ULONG* SGId, int* entityType,
                                                    int* errCode) = 0;
  // An assembly's children, a part instance's elements; 0 when basicelemID
  // is not 0.
  virtual HRESULT STDMETHODCALLTYPE GetChildrenCount(BSTR nodeID, int basicelemID, LONG* numberOfChildren,
                                                     int* errCode) = 0;
  // 1-based (Index 1 or less: the first child). -2 beyond the last child or
  // element, outputs untouched.
  virtual HRESULT STDMETHODCALLTYPE GetChildItem(BSTR nodeID, LONG Index, BSTR* NodeGuid, int* basicelemID,
                                                 int* errCode) = 0;
  // The subtree as one XML text (no declaration, no whitespace): assemblies,
  // part instances, their parts and element records. -1 (text "") missing.
  virtual HRESULT STDMETHODCALLTYPE GetAssemblyXML(BSTR nodeID, BSTR* XMLAssyStructure, int* errCode) = 0;
  // The same stopping at the part instances.
  virtual HRESULT STDMETHODCALLTYPE GetAssemblyStructureXML(BSTR nodeID, BSTR* XMLAssyStructure,
                                                            int* errCode) = 0;
  // 1 when the root has no children, else 0.
  virtual HRESULT STDMETHODCALLTYPE IsEmpty(LONG* retVal) = 0;
  virtual HRESULT STDMETHODCALLTYPE ResetSceneGraph() = 0;
  virtual HRESULT STDMETHODCALLTYPE EndQVMImport() = 0;

  // --- geometry building -----------------------------------------------------
  // errCode 1 done; 0 no part with that id; -1 an element is already open
  // (Begin) or no mesh is open (Add, End). AddTriangle3P and AddTriangle3P4N
  // answer 0 and -1 with E_FAIL. Points are 9 floats (three corners),
  // normals 9 floats (corner normals), triNorm 3 floats.
  virtual HRESULT STDMETHODCALLTYPE BeginTriMesh(int partID, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddTriangle3P(int partID, float* p, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddTriangle3P3N(int partID, float* points, float* normals, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddTriangle3P4N(int partID, float* points, float* normals, float* triNorm,
                                                    int* errCode) = 0;
  // Indexed bulk input: three vertex, normal and colour indices per
  // triangle. numVertices, numNormals and numColors count points, normals
  // and colours (three values each: x, y, z or red, green, blue in 0..255).
  // Colours are read per triangle, three (nine values) for triangle t from
  // value 9 t on, so numColors must be at least three per triangle; they are
  // taken only with normals. hasNormals counts only when it is -1. Indices or
  // counts that do not fit the arrays refuse the whole call before anything
  // is added: errCode -3, E_INVALIDARG and an error description.
  virtual HRESULT STDMETHODCALLTYPE AddTriangles3P3N(int partID, double* VerticesCoordinates, ULONG numVertices,
                                                     ULONG* TriangleVetexIndexes, double* NormalsCoordinates,
                                                     ULONG numNormals, ULONG* TriangleNormalsIndexes,
                                                     double* ColorsValues, ULONG numColors,
                                                     ULONG* TriangleColorsIndexes, ULONG NumTriangles,
                                                     VARIANT_BOOL hasNormals, int* errCode) = 0;
  // The same with single-precision arrays; indices give the position of a
  // point's first value in its array.
  virtual HRESULT STDMETHODCALLTYPE AddTriangles3P3NFloat(int partID, float* VerticesCoordinates, ULONG numVertices,
                                                          ULONG* TriangleVetexIndexes, float* NormalsCoordinates,
                                                          ULONG numNormals, ULONG* TriangleNormalsIndexes,
                                                          float* ColorsValues, ULONG numColors,
                                                          ULONG* TriangleColorsIndexes, ULONG NumTriangles,
                                                          VARIANT_BOOL hasNormals, int* errCode) = 0;
  // Welds and strips the mesh and appends it: basicelemID gets its
  // position, or -1 when it received no usable triangle.
  virtual HRESULT STDMETHODCALLTYPE EndTriMesh(int partID, int* basicelemID, int* errCode) = 0;
  // Stores nothing; errCode 0.
  virtual HRESULT STDMETHODCALLTYPE SetFaceNurb(int partID, int basicelemID, IDispatch* KSNurb, int* errCode) = 0;
  // Polylines: 1 done; 0 no part with that id; -1 an element is already
  // open (Begin) or no polyline is open (Add, Set, End). SetLineStipple
  // answers 0 and -1 with E_FAIL. EndPolyLine writes basicelemID only when
  // the polyline kept at least two points.
  virtual HRESULT STDMETHODCALLTYPE BeginPolyLine(int partID, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddPolyLinePoint(int partID, float* point, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPolyLineStipple(int partID, int stipType, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetLineStipple(int partID, int code, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE EndPolyLine(int partID, int* basicelemID, int* errCode) = 0;
  // Point sets: as the polylines; Begin and Add answer 0 and -1 with E_FAIL.
  virtual HRESULT STDMETHODCALLTYPE BeginPointSet(int partID, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddPointSetPoint(int partID, float* point, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE EndPointSet(int partID, int* basicelemID, int* errCode) = 0;
  // Corner colours (packed red + 256 green + 65536 blue, three per
  // triangle). entityId not 0: that element must be a mesh and take exactly
  // three colours per triangle; 0: the part hands consecutive runs to its
  // meshes in element order. errCode 1 applied (always for a part instance
  // with entityId 0), else 0.
  virtual HRESULT STDMETHODCALLTYPE SetVerticesColor(BSTR nodeID, int entityId, ULONG* colorArray,
                                                     ULONG numberOfColors, int* errCode) = 0;

  // --- native QVM files: writing, streams, import ----------------------------
  // Writes the scene as a QVM file; errCode 1 written, 0 not written (the
  // file could not be created or a write failed).
  virtual HRESULT STDMETHODCALLTYPE WriteQWDM(BSTR filename, int* errCode) = 0;
  // A read stream over the file (null stream when it cannot be opened, the
  // thread's last error then saying why); with a storage, over its stream
  // of that name. flag is not used.
  virtual HRESULT STDMETHODCALLTYPE OpenVantreStream(BSTR filename, Vantre_StreamFlag flag,
                                                     IVantreStream** stream) = 0;
  virtual HRESULT STDMETHODCALLTYPE OpenVantreStreamFromStorage(IStorage* stg, BSTR filename, Vantre_StreamFlag flag,
                                                                IVantreStream** stream) = 0;
  // Import protocol: SetQVMImportVer (file version) first; then per node
  // record ReadQWDAssyEntityInfo2 into a node made for it, the normal table
  // with ImportTriNormals2, each part's elements with ImportQVMPartElements2;
  // EndQVMImport last. Damaged or truncated data: errCode -4, E_FAIL and an
  // error description; what was read completely before stays.
  // The memory forms advance *memStream past what they read; their buffer
  // carries no length, so the caller vouches that it holds whole records.
  virtual HRESULT STDMETHODCALLTYPE SetQVMImportVer(int ver) = 0;
  virtual HRESULT STDMETHODCALLTYPE ReadQWDAssyEntityInfo(BSTR entityId, unsigned char** memStream,
                                                          BSTR* newNodeGuid, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE ReadQWDAssyEntityInfo2(BSTR entityId, IVantreStream* stream, BSTR* newNodeGuid,
                                                           int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE ImportTriNormals(unsigned char** dataStream, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE ImportTriNormals2(IVantreStream* stream, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE ImportQVMPartElements(BSTR partInstanceID, int partID,
                                                          unsigned char** dataStream, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE ImportQVMPartElements2(BSTR partInstanceID, int partID, IVantreStream* stream,
                                                           int* errCode) = 0;

  // --- drawing through the renderer ------------------------------------------
  // The scene draws only through the IKSGraphics handed to SetKSGraphics.
  // A failing renderer call ends the draw and its HRESULT is returned.
  // nodeID "0" draws the scene from its cached draw lists (collected anew
  // after any change); another node draws alone. errCode 1 drawn, -1 node
  // missing; untouched when there is no renderer or a draw is running.
  virtual HRESULT STDMETHODCALLTYPE Draw2(BSTR nodeID, int* errCode) = 0;
  // The whole scene with display acceleration stepped by acc; nodeID unused.
  virtual HRESULT STDMETHODCALLTYPE DrawLOD2(BSTR nodeID, float acc, int* errCode) = 0;
  // A quick frame while the view moves: small parts are left out or drawn coarser.
  virtual HRESULT STDMETHODCALLTYPE Draw2Dynamic(LONG speedParam) = 0;
  // Recomputes the root's box, keeps the section plane inside it and hands
  // the camera record to every element.
  virtual HRESULT STDMETHODCALLTYPE UpdateAll() = 0;
  // camPoint, targetPoint and vuv are three floats each.
  virtual HRESULT STDMETHODCALLTYPE SetCameraParameters(float* camPoint, float* targetPoint, float* vuv, float zoom,
                                                        float viewAngle, float aspectRatio, float nearClipPlane,
                                                        float farClipPlane) = 0;
  // The renderer (asked for IKSGraphics); null or one without it empties it.
  virtual HRESULT STDMETHODCALLTYPE SetKSGraphics(IUnknown* ksGraphics) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetDecimator(IUnknown* decimator) = 0;
  virtual HRESULT STDMETHODCALLTYPE ResetAcceleration() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetZoomFactor(float zoomFactor, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE UseVertexArray(LONG val) = 0;
  virtual HRESULT STDMETHODCALLTYPE IsUsingVertexArray(LONG* val) = 0;
  // Accepted; nothing draws differently for it.
  virtual HRESULT STDMETHODCALLTYPE ForceHiddenLineDrawing(VARIANT_BOOL flag, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE LODsAvailable(LONG* value) = 0;
  // Always 8.
  virtual HRESULT STDMETHODCALLTYPE GetVersion(int* versionNum) = 0;
  // Both accepted without effect.
  virtual HRESULT STDMETHODCALLTYPE UsingAlternateRenderingContext(VARIANT_BOOL flag) = 0;
  virtual HRESULT STDMETHODCALLTYPE ChangeVBOOptimizationStatus(VARIANT_BOOL flag) = 0;

  // --- appearance and render modes -------------------------------------------
  // basicElementId 0 addresses every part instance at and below the node
  // (each with its own GUID as key); 1 or more one element of a part
  // instance's part. errCode: 1; -1 node missing; -2 not a part instance,
  // no part or no such element. PropertyMask: 0x01 External, 0x02 Internal,
  // 0x04 Edges, 0x08 Border, 0x10 Background, 0x20 Transparency; colours
  // darker than 0x282828 on all channels are stored as 0x282828.
  // basicElementId -1: returns at once, errCode untouched.
  virtual HRESULT STDMETHODCALLTYPE SetEntityColors(BSTR nodeID, int basicElementId, ULONG External, ULONG Internal,
                                                    ULONG Edges, ULONG Border, ULONG Background, float Transparency,
                                                    ULONG PropertyMask, int* errCode) = 0;
  // Every element of a part instance's part; -2 an assembly, -3 no part.
  virtual HRESULT STDMETHODCALLTYPE SetPartColors(BSTR nodeID, ULONG External, ULONG Internal, ULONG Edges,
                                                  ULONG Border, ULONG Background, float Transparency,
                                                  ULONG PropertyMask, int* errCode) = 0;
  // One element's colours for the instance; -1 also for basicElementId 0.
  virtual HRESULT STDMETHODCALLTYPE GetEntityColors(BSTR nodeID, int basicElementId, ULONG* External,
                                                    ULONG* Internal, ULONG* Edges, ULONG* Border, ULONG* Background,
                                                    float* Transparency, int* errCode) = 0;
  // External, Internal and Transparency of the source instance into the
  // destination key on the source's part (partID is not used); -1 source
  // missing or an assembly, -2 no part.
  virtual HRESULT STDMETHODCALLTYPE CopyEntityColors(int partID, BSTR SourcePartInstace, BSTR DestPartInstace,
                                                     int* errCode) = 0;
  // The destination instance takes the source's colours on its own part;
  // a destination assembly ignores the call. 1 / -1 either missing.
  virtual HRESULT STDMETHODCALLTYPE DuplicateMaterial(BSTR destinationPI, BSTR sourcePI, int* errCode) = 0;
  // Replace, set (OR) or clear render-mode bits (0x1000 shown).
  virtual HRESULT STDMETHODCALLTYPE SetEntityRenderMode(BSTR nodeID, int basicElementId, ULONG RenderMode,
                                                        int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE ApplyEntityRenderMode(BSTR nodeID, int basicElementId, ULONG RenderMode,
                                                          int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveEntityRenderMode(BSTR nodeID, int basicElementId, ULONG RenderMode,
                                                           int* errCode) = 0;
  // One element's word; -1 also for basicElementId 0.
  virtual HRESULT STDMETHODCALLTYPE GetEntityRenderMode(BSTR nodeID, int basicElementId, ULONG* RenderMode,
                                                        int* errCode) = 0;
  // Whether every element below the node agrees on the bits: result -1 and
  // FlagValue 1 (set), 0 (clear) or -1 (no element); result 0 otherwise.
  virtual HRESULT STDMETHODCALLTYPE CheckNodeRenderModeFlag(BSTR nodeID, ULONG FlagToCheck, int* FlagValue,
                                                            VARIANT_BOOL* result, int* errCode) = 0;
  // Put the current look aside / restore it (the bottom record stays).
  virtual HRESULT STDMETHODCALLTYPE PushEntityVisualProperies(BSTR nodeID, int basicElementId, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE PopEntityVisualProperies(BSTR nodeID, int basicElementId, int* errCode) = 0;
  // Shows (VisibilityFlag -1) or hides the elements of entityType (3 meshes,
  // 4 polylines, 5 point sets) at and below the node.
  virtual HRESULT STDMETHODCALLTYPE ShowEntities(BSTR nodeID, int entityType, VARIANT_BOOL VisibilityFlag,
                                                 int* errCode) = 0;
  // The word of the first element of that type below the node; -2 none.
  virtual HRESULT STDMETHODCALLTYPE GetEntityTypeRenderMode(BSTR nodeID, int entityType, ULONG* RenderMode,
                                                            int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetViewingType(BSTR nodeID, int basicElementId, short asgcode,
                                                   int* errCode) = 0;
  // Hand the value to every part below the node; 1 / -1.
  virtual HRESULT STDMETHODCALLTYPE SetPointTolerance(BSTR nodeID, float tolerance, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetThresholdAngle(BSTR nodeID, float tolerance, int* errCode) = 0;
  // Does nothing; errCode 1.
  virtual HRESULT STDMETHODCALLTYPE ClearTextures(int* errCode) = 0;

  // --- transforms and explode ------------------------------------------------
  // Each post-multiplies the node's matrix by the step (the step acts after
  // the existing placement, in the parent's frame); 1 / -1.
  virtual HRESULT STDMETHODCALLTYPE RotateX(BSTR nodeID, float val, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE RotateY(BSTR nodeID, float val, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE RotateZ(BSTR nodeID, float val, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE Translate(BSTR nodeID, float tx, float ty, float tz, int* errCode) = 0;
  // Scales the geometry of every part below the node; no matrix changes.
  virtual HRESULT STDMETHODCALLTYPE Scale(BSTR nodeID, float sx, float sy, float sz, int* errCode) = 0;
  // The mirrors also toggle the node's mirror flag.
  virtual HRESULT STDMETHODCALLTYPE MirrorXY(BSTR nodeID, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE MirrorXZ(BSTR nodeID, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE MirrorYZ(BSTR nodeID, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetTransform(BSTR nodeID, double* trasMat, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE ApplyTransform(BSTR nodeID, double* trasMat, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetTransform(BSTR partID, double* m, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE TranslateExplode(BSTR nodeID, float tx, float ty, float tz, int* errCode) = 0;
  // Does nothing; errCode untouched.
  virtual HRESULT STDMETHODCALLTYPE RotateExplode(BSTR nodeID, float tx, float ty, float tz, float angle,
                                                  int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetExplodeTransform(BSTR nodeID, double* trasMat, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE ApplyExplodeTransform(BSTR nodeID, double* trasMat, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetExplodeTransform(BSTR partID, double* m, int* errCode) = 0;
  // Bakes the node's explode transform into the transforms below it, each
  // part instance keeping its drawn place.
  virtual HRESULT STDMETHODCALLTYPE ApplyExplodeToNodeMatrix(BSTR nodeID, int* errCode) = 0;
  // T_node T_path E_node E_path: the matrix the node is drawn with.
  virtual HRESULT STDMETHODCALLTYPE GetDrawingMatrix(BSTR nodeID, double* m, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetMirrorFlag(BSTR nodeID, VARIANT_BOOL flag, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SwitchMirrorFlag(BSTR nodeID, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetMirrorFlag(BSTR nodeID, VARIANT_BOOL* flag, int* errCode) = 0;

  // --- picking and measurement -----------------------------------------------
  // The whole tree is searched and the hit nearest the eye kept (the first
  // of equals stays). Inputs: pOfView the eye and vectView the viewing
  // direction (three floats each, scene coordinates), trans2Screen 16 doubles
  // from scene to screen coordinates (row vectors, divided by w), xScreen,
  // yScreen the pick point in those units and diagonal the pick scale (a
  // point counts within 9 / diagonal). picked is non-zero on a hit; then
  // pPicked (three floats) holds the hit point, nodePicked a new BSTR with the
  // hit part instance's GUID text (the caller frees it) and entityPicked the
  // 1-based position of the hit element in the instance's part. On a miss
  // nothing but picked and errCode is written. errCode 1; instances whose
  // opacity is below 0.01 are never picked (IntersectRay excepted).
  //
  // The vertex nearest the pick point on screen (the render mode decides
  // which vertices count; with the section on, points of the cut too).
  virtual HRESULT STDMETHODCALLTYPE PickPoint(float* pOfView, double* trans2Screen, float xScreen, float yScreen,
                                              float diagonal, long* picked, float* pPicked, BSTR* nodePicked,
                                              int* entityPicked, int* errCode) = 0;
  // A point on a shown edge: the point of the edge's line nearest the view ray.
  virtual HRESULT STDMETHODCALLTYPE PickEdge(float* pOfView, float* vectView, double* trans2Screen, float xScreen,
                                             float yScreen, float diagonal, long* picked, float* pPicked,
                                             BSTR* nodePicked, int* entityPicked, int* errCode) = 0;
  // The surface under the pick point. A fault inside the search counts as
  // no hit (errCode 1); one while the answer is made gives errCode 0.
  virtual HRESULT STDMETHODCALLTYPE PickPartInstance(float* pOfView, float* vectView, double* trans2Screen,
                                                     float xScreen, float yScreen, float diagonal, long* picked,
                                                     float* pPicked, BSTR* nodePicked, int* entityPicked,
                                                     int* errCode) = 0;
  // As PickPartInstance, with the unit surface normal at the hit in
  // normPicked (three floats, written on a hit when the element has one).
  virtual HRESULT STDMETHODCALLTYPE PickPartInstance2(float* pOfView, float* vectView, double* trans2Screen,
                                                      float xScreen, float yScreen, float diagonal, long* picked,
                                                      float* pPicked, float* normPicked, BSTR* nodePicked,
                                                      int* entityPicked, int* errCode) = 0;
  // A point of the cut outline of the section (an end of a cut segment).
  virtual HRESULT STDMETHODCALLTYPE PickCrossSectionPoint(float* pOfView, float* vectView, double* trans2Screen,
                                                          float xScreen, float yScreen, float diagonal,
                                                          long* picked, float* pPicked, BSTR* nodePicked,
                                                          int* entityPicked, int* errCode) = 0;
  // A point on a segment of the cut outline.
  virtual HRESULT STDMETHODCALLTYPE PickCrossSectionEdge(float* pOfView, float* vectView, double* trans2Screen,
                                                         float xScreen, float yScreen, float diagonal, long* picked,
                                                         float* pPicked, BSTR* nodePicked, int* entityPicked,
                                                         int* errCode) = 0;
  // A point on a straight run of feature edges (or of the cut outline) and
  // the run's ends in pStart and pEnd (three floats each).
  virtual HRESULT STDMETHODCALLTYPE PickSegment(float* pOfView, float* vectView, double* trans2Screen,
                                                float xScreen, float yScreen, float diagonal, long* picked,
                                                float* pPicked, float* pStart, float* pEnd, BSTR* nodePicked,
                                                int* entityPicked, int* errCode) = 0;
  // A point on a circular run of edges, its centre (three floats) and its
  // points: pointsOfArc receives a CoTaskMemAlloc block (the caller frees it
  // with CoTaskMemFree) of 3 (n + 1) floats: n - 0.2, then x y z of each of
  // the n points, then two zeros. Not written on a miss.
  virtual HRESULT STDMETHODCALLTYPE PickArc(float* pOfView, float* vectView, double* trans2Screen, float xScreen,
                                            float yScreen, float diagonal, long* picked, float* pPicked,
                                            float* center, float** pointsOfArc, BSTR* nodePicked,
                                            int* entityPicked, int* errCode) = 0;
  // The first surface along the ray from pOfView in direction vectView (no
  // screen data): picked -1 on a hit (else 0) and the normal in normPicked.
  virtual HRESULT STDMETHODCALLTYPE IntersectRay(float* pOfView, float* vectView, VARIANT_BOOL* picked,
                                                 float* pPicked, float* normPicked, BSTR* nodePicked,
                                                 int* entityPicked, int* errCode) = 0;
  // Accepted and handed down the tree; it changes no pick. errCode 1.
  virtual HRESULT STDMETHODCALLTYPE SetPickTolerance(float pickTol, int* errCode) = 0;
  // Measures: errCode 1, -1 node missing.
  // The node's box in scene coordinates (the root's for "0"): three floats
  // each; errCode 1 / -1.
  virtual HRESULT STDMETHODCALLTYPE GetBoundBox(BSTR nodeID, float* minPoint, float* maxPoint, int* errCode) = 0;
  // elementID 0: as GetBoundBox; else the box of the element at that
  // position of the instance's part through its drawing matrix (an assembly:
  // the empty box, min 1e28 and max -1e28). errCode 1; -1 for a missing node
  // and for "0" with an element.
  virtual HRESULT STDMETHODCALLTYPE GetElementBoundBox(BSTR nodeID, int elementID, float* minPoint, float* maxPoint,
                                                       int* errCode) = 0;
  // The node's box expressed in the frame of refereceMatrix (16 doubles,
  // taken as given), with its ancestors' transforms and explodes; 1 / -1.
  virtual HRESULT STDMETHODCALLTYPE GetBoundBoxRelativeFrame(BSTR nodeID, double* refereceMatrix, float* minPoint,
                                                             float* maxPoint, int* errCode) = 0;
  // Enclosed volume of the triangle meshes below the node, in scene units.
  virtual HRESULT STDMETHODCALLTYPE GetVolume(BSTR nodeID, double* volume, int* errCode) = 0;
  // -1 comes with E_FAIL.
  virtual HRESULT STDMETHODCALLTYPE GetSurfaceArea(BSTR nodeID, double* area, int* errCode) = 0;
  // basicElement 0: every element; for "0" the element is ignored. -1 with E_FAIL.
  virtual HRESULT STDMETHODCALLTYPE GetFaceArea(BSTR nodeID, int basicElement, double* area, int* errCode) = 0;
  // Length of the cut outlines of the instances whose section is on.
  virtual HRESULT STDMETHODCALLTYPE GetCrossSectionLength(BSTR nodeID, float* len, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCenterOfMass(BSTR nodeID, float* centerX, float* centerY, float* centerZ,
                                                    int* errCode) = 0;
  // The triangles of one mesh (or every mesh with 0) of a part instance in
  // scene coordinates: 3 doubles per vertex, 3 indices per triangle into
  // the vertices and into the normals (3 doubles each), 3 colours per
  // triangle (null when no mesh has colours). The arrays come from the COM
  // task allocator and belong to the caller. An assembly gives -1.
  virtual HRESULT STDMETHODCALLTYPE GetElementTriangles(BSTR nodeID, int basicElementId, double** verterCoordiantes,
                                                        ULONG** TriangleVetexIndexes, double** NormalsCoordinates,
                                                        ULONG** TriangleNormalsIndexes, ULONG** ColorsValues,
                                                        ULONG* NumTriangles, int* errorCode) = 0;
  // Sampling precision of the volume (0: the coarsest); changing it drops cached volumes.
  virtual HRESULT STDMETHODCALLTYPE SetVolumePrecision(BSTR nodeID, float precision, int* errCode) = 0;
  // The precision kept by a part instance's part (precision + 1); -1 for an assembly.
  virtual HRESULT STDMETHODCALLTYPE GetVolumePrecision(BSTR nodeID, float* precision, int* errCode) = 0;
  // Does nothing here (the id-based interface computes it); surface and errCode untouched.
  virtual HRESULT STDMETHODCALLTYPE GetProjectedSurfaceXY(BSTR nodeID, float* surface, int* errCode) = 0;

  // --- edge chains and closest points ----------------------------------------
  // The edge chain under the cursor (pick arguments as IVantreEdge's):
  // picked 1 and a new edge object with the GUID text of its part instance,
  // or picked 0 and nulls. Only parts whose chains are built take part.
  // errCode 1.
  virtual HRESULT STDMETHODCALLTYPE PickVantreEdge(float* pOfView, float* vectView, double* trans2Screen,
                                                   float xScreen, float yScreen, float diagonal, LONG* picked,
                                                   IVantreEdge** ppEdgePicked, BSTR* nodePicked, int* errCode) = 0;
  // The closest pair of geometry points of two nodes in scene coordinates
  // (three floats each; (0, 0, 0) when either has none): the first pair
  // closer than 1e-4, else the first nearest. errCode 1, -1 first node
  // missing, -2 second node missing.
  virtual HRESULT STDMETHODCALLTYPE GetClosestPoints(BSTR nodeID1, BSTR nodeID2, float* p1, float* p2,
                                                     int* errCode) = 0;
  // The same for one element (1-based) of each part instance.
  virtual HRESULT STDMETHODCALLTYPE GetElementsClosestPoints(BSTR node1, LONG elementID1, BSTR node2,
                                                             LONG elementID2, float* p1, float* p2, LONG* ec) = 0;

  // --- node settings ---------------------------------------------------------
  // Each finds the node by its GUID text ("0" the root): errCode 1 done, -1
  // node missing (or the request does not apply), -2 element missing.
  // The part instances at and below the node take the plane (3 floats each);
  // a zero normal becomes (1, 0, 0).
  virtual HRESULT STDMETHODCALLTYPE SetCrossSectionPlane(BSTR nodeID, float* point, float* normal,
                                                         int* errCode) = 0;
  // A node without a plane of its own answers (0, 0, 0) and (1, 0, 0).
  virtual HRESULT STDMETHODCALLTYPE GetCrossSectionPlane(BSTR nodeID, float* pt, float* normal, int* errCode) = 0;
  // Stores the section-capping flag of the parts at and below the node; 1 / -1.
  virtual HRESULT STDMETHODCALLTYPE EnableCrossSectionCapping(BSTR nodeID, LONG status, int* errCode) = 0;
  // A part instance's values; an assembly gives -1.
  virtual HRESULT STDMETHODCALLTYPE GetPointTolerance(BSTR nodeID, float* pt, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetThresholdAngle(BSTR nodeID, float* pt, int* errCode) = 0;
  // Builds the levels of detail of the parts below the node through the
  // decimator of SetDecimator; errCode 0 (checked first) without one.
  virtual HRESULT STDMETHODCALLTYPE ComputeLODs(BSTR nodeID, int numOfLods, float angle, float initAngle,
                                                float stepAngle, float minPctg, float maxPtcg, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPrintingStatus(BSTR nodeID, LONG printStatus, int* errCode) = 0;
  // Hands the polylines below the node, in scene coordinates, to the
  // graphic-data collector graphicDataPtr answers for ({49EBF4FE-...}).
  virtual HRESULT STDMETHODCALLTYPE ScanGraphicData(BSTR nodeID, int mode, IUnknown* graphicDataPtr,
                                                    int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetUseDisplayAcc(BSTR nodeID, LONG accStatus, int* errCode) = 0;
  // Element 0: every part below the node; else that element of a part
  // instance's part (-2 for another node kind or a missing element).
  virtual HRESULT STDMETHODCALLTYPE SetEnvtexture(BSTR partID, int basciElemId, BSTR texturefilename,
                                                  int* errCode) = 0;
  // One element's texture name ("KSDefault" when none was set); element 0 gives -1.
  virtual HRESULT STDMETHODCALLTYPE GetEnvtexture(BSTR partID, int basciElemId, BSTR* texturefilename,
                                                  int* errCode) = 0;

  // --- scene cross sections and model compare --------------------------------
  // -1 cuts every element of the scene with its section plane; anything else stops.
  virtual HRESULT STDMETHODCALLTYPE EnableSceneCrossSection(VARIANT_BOOL status) = 0;
  virtual HRESULT STDMETHODCALLTYPE IsSceneCrossSectionEnabled(VARIANT_BOOL* status) = 0;
  // A simple XML list of outlines (file name in UTF-8 on the system side);
  // errCode 1 written, 0 when the file could not be written.
  virtual HRESULT STDMETHODCALLTYPE SaveCrossSection(BSTR filename, int* errCode) = 0;
  // The cut outlines as an enhanced metafile / as XML; result -1 only for a
  // completely written file, else 0.
  virtual HRESULT STDMETHODCALLTYPE SaveXSectionEMF(BSTR filename, VARIANT_BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE SaveXSectionXML(BSTR filename, VARIANT_BOOL* result) = 0;
  // Compare view of two versions of a model: one node solid, the other
  // ghosted; the first call saves both nodes' looks (ResetFromCompare
  // restores them). errCode 1, 0 when a node is missing.
  virtual HRESULT STDMETHODCALLTYPE ShowAddedMaterial(BSTR originalNode, BSTR newNode, ULONG colorMaterial,
                                                      ULONG colorUnchMaterial, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE ShowRemovedMaterial(BSTR originalNode, BSTR newNode, ULONG colorMaterial,
                                                        ULONG colorUnchMaterial, int* errCode) = 0;
  // One look on one node, without saving its look.
  virtual HRESULT STDMETHODCALLTYPE SetCompareAddedMaterialAdd(BSTR Node, ULONG colorMaterial,
                                                               ULONG colorUnchMaterial, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetCompareAddedMaterialUnchange(BSTR Node, ULONG colorMaterial,
                                                                    ULONG colorUnchMaterial, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetCompareRemovedMaterialAdd(BSTR Node, ULONG colorMaterial,
                                                                 ULONG colorUnchMaterial, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetCompareRemovedMaterialUnchange(BSTR Node, ULONG colorMaterial,
                                                                      ULONG colorUnchMaterial, int* errCode) = 0;
  // Ends a compare view: each existing node gets back the look it had; ec 1.
  virtual HRESULT STDMETHODCALLTYPE ResetFromCompare(BSTR node1, BSTR node2, int* ec) = 0;

  // --- scene statuses --------------------------------------------------------
  // Results are VARIANT_TRUE / VARIANT_FALSE; StatusId -1 when nothing was captured.
  virtual HRESULT STDMETHODCALLTYPE CaptureStatus(BSTR nodeID, int* StatusId) = 0;
  virtual HRESULT STDMETHODCALLTYPE ApplyStatus(int StatusId, VARIANT_BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE ApplyInterpolatedStatus(int InitialStatus, int FinalStatus, float t,
                                                            VARIANT_BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE DeleteStatus(int StatusId, VARIANT_BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE SaveStatusOnFile(BSTR filename, int StatusId, VARIANT_BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE LoadStatusFromFile(BSTR filename, int* StatusId, VARIANT_BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE LoadStatusFromStorage(IStorage* storage, BSTR filename, int* StatusId,
                                                          VARIANT_BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE SaveStatusBinary(BSTR filename, VARIANT_BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE LoadStatusBinary(BSTR filename, VARIANT_BOOL* result) = 0;

  // --- exports ---------------------------------------------------------------
  // Binary STL of every drawn instance in scene coordinates, written through
  // a temporary file that replaces the target when complete: errCode -1
  // when written, 0 when the file could not be written (or the scene holds
  // more than 2^32 - 1 facets).
  virtual HRESULT STDMETHODCALLTYPE ExportSTL(BSTR filename, VARIANT_BOOL* errCode) = 0;
  // VRML 1.0 / 2.0 text: the scene framing (the nodes contribute nothing
  // yet, so the world is empty). A file that cannot be created is skipped.
  virtual HRESULT STDMETHODCALLTYPE WriteVRML(BSTR fname) = 0;
  virtual HRESULT STDMETHODCALLTYPE WriteVRML_2(BSTR fname) = 0;
  // U3D with numViews view records of eleven 4-byte slots and a
  // pointer-sized name slot each (see VantreU3DViewRecord).
  virtual HRESULT STDMETHODCALLTYPE ExportU3D(BSTR fname, float* pViews, unsigned long numViews,
                                              VARIANT_BOOL useCompression) = 0;

  // --- scene state and hand-over ---------------------------------------------
  // Applies the viewer's PART elements (children "./ks:PART" of the DOM node,
  // an IKsXmlNode): PATH, HIDE, TRANSPARENCY, SHADING. result VARIANT_TRUE
  // when every element was handled, VARIANT_FALSE when a DOM call failed
  // (that call's error is returned).
  virtual HRESULT STDMETHODCALLTYPE LoadSGStatusFromOXXmlScene(IUnknown* domNodeIU, VARIANT_BOOL* result) = 0;
  // Hands the scene to an exporter (IVantreExportSink, kernel/ivantre_export_sink.h):
  // errCode 1 after a completed pass, -1 when the object is no exporter.
  virtual HRESULT STDMETHODCALLTYPE Export(IDispatch* expInterface, int* errCode) = 0;

  // --- members that do nothing -----------------------------------------------
  // Kept for older callers: each member below does nothing, returns S_OK and
  // leaves every output (errCode and result included) as the caller set it.
  virtual HRESULT STDMETHODCALLTYPE SetCamera(float* camPoint, float* targetPoint, float* vuv, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetTransparency(BSTR nodeID, int basicElementId, float* Transparency,
                                                    int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE Draw(BSTR nodeID, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE DrawExplode(BSTR nodeID, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE DrawSimple(BSTR nodeID, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE DrawLOD(BSTR nodeID, float acc, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE DrawLODExplode(BSTR nodeID, float acc, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnableDrawBoundBox(BSTR nodeID, VARIANT_BOOL flag, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE DrawClipPlane(VARIANT_BOOL flag, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE Save(BSTR filename, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE Load(BSTR filename, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE Import(BSTR filename, BSTR parentID, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SaveStatusXML(BSTR filename, int StatusId, VARIANT_BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE LoadStatusXML(BSTR filename, int* StatusId, VARIANT_BOOL* result) = 0;

 protected:
  ~ISceneGraph3() = default;
};
KS_DECLARE_IID(ISceneGraph3, "{5C0FB7FA-1A15-496D-9CE7-E2BBA9EAA98D}");
inline constexpr IID IID_ISceneGraph3 = ks::IidOf<ISceneGraph3>();

// The late-bound face of ISceneGraph3: an IDispatch whose names are the
// ISceneGraph3 members an automation client can pass arguments to (DISPID n
// is the n-th member above; members taking arrays or memory cursors are
// early-bound only). Ask the scene for IID_ISceneGraph3Dispatch; its plain
// IDispatch belongs to its default interface.
struct ISceneGraph3Dispatch : IDispatch {
 protected:
  ~ISceneGraph3Dispatch() = default;
};
KS_DECLARE_IID(ISceneGraph3Dispatch, "{C3178684-785B-4E51-A88E-F11C21D2E08E}");
inline constexpr IID IID_ISceneGraph3Dispatch = ks::IidOf<ISceneGraph3Dispatch>();

namespace ks {
class DispatchTable;
}
// ISceneGraph3's dispatch table (kernel/src/scene/scene_graph3_dispatch.cpp).
const ks::DispatchTable& KsDispatchTableOf(ISceneGraph3*);
