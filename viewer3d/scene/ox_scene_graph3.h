// OX_SceneGraph3: the scene link the 3D control instantiates, one per
// control. It adds the kernel's ISceneGraph3 (nodes named by GUID text, "0"
// the root, element 0 the node itself) to the integer-id link: the GUID
// node operations, boxes and measures, transforms, colours, transparency
// and render-mode bits, statuses, the level-of-detail draw step, the GUID
// and free-edge picks, and the import entry points of the import bridge.
//
//   OX_SceneGraph3 scene;                     // creates the kernel
//   if (!scene.IsCreated()) ...               // no kernel: report, give up
//   scene.SetImporterManager(&importers);
//   scene.SetFrameRate(10);
//   scene.AttachControl(control);             // hands the renderer over
//   int root = scene.ImportFile(u"/data/part.qvm", nullptr, 0);
//   scene.measureNextDraw = true;
//   scene.SetCameraParameters(viewport, nearClip, farClip);
//   scene.Draw(0, nullptr);                   // the draw step
//
// Every operation returns its failure value (false, -1, -1.0, an empty
// text) when the kernel is missing or a call fails, and never throws; an
// empty node text in the colour, transparency and plane operations stands
// for the root. Some operations have a second name that callers use
// (SetupCamera = SetCameraParameters, ...); both run the same code.
#pragma once

#include <cstdint>

#include "kernel/iscenegraph3.h"
#include "kernel/ivantre_edge.h"
#include "viewer3d/iks_free_edge.h"
#include "viewer3d/scene/ox_scene_graph2.h"

// Makes the new KS_FreeEdge objects of the free-edge picks (the control's
// scene objects); the scene link binds each to its kernel chain.
class OX_FreeEdgeFactory {
 public:
  virtual ~OX_FreeEdgeFactory() = default;
  // A new free edge with one reference for the caller; null on failure.
  virtual IKS_FreeEdgeMaker* NewFreeEdge() = 0;
};

class OX_SceneGraph3 : public OX_SceneGraph2 {
 public:
  static constexpr int kFrameRingSize = 10;
  static constexpr ULONG kDefaultRenderMode = 0x703802;

  OX_SceneGraph3();
  ~OX_SceneGraph3() override;

  void ReleaseObjects() override;
  void CreateObjects() override;
  // The kernel itself: what its holder does to the render modes is not
  // seen here, so the scene may carry selection bits again.
  ISceneGraph3* Kernel3() const {
    m_selectionCleared = false;
    return m_sg3.Get();
  }

  // --- overrides of OX_SceneGraph (the integer-id operations stay reachable) --
  using OX_SceneGraph2::ApplyExplodeToNodeMatrix;
  using OX_SceneGraph2::ApplyExplodeTransform;
  using OX_SceneGraph2::ApplyTransform;
  using OX_SceneGraph2::CreateAssembly;
  using OX_SceneGraph2::GetBoundBox;
  using OX_SceneGraph2::GetBoundBoxRelativeFrame;
  using OX_SceneGraph2::GetCenterOfMass;
  using OX_SceneGraph2::GetCrossSectionPlane;
  using OX_SceneGraph2::GetExplodeTransform;
  using OX_SceneGraph2::GetExternalColor;
  using OX_SceneGraph2::GetFullNodeName;
  using OX_SceneGraph2::GetPropertyString;
  using OX_SceneGraph2::SetNodeName;
  using OX_SceneGraph2::SetPropertyString;
  using OX_SceneGraph2::GetInternalColor;
  using OX_SceneGraph2::GetNodeName;
  using OX_SceneGraph2::GetPartID;
  using OX_SceneGraph2::GetPartName;
  using OX_SceneGraph2::GetTransform;
  using OX_SceneGraph2::GetVolume;
  using OX_SceneGraph2::IntersectRay;
  using OX_SceneGraph2::MirrorXY;
  using OX_SceneGraph2::MirrorXZ;
  using OX_SceneGraph2::MirrorYZ;
  using OX_SceneGraph2::PickArc;
  using OX_SceneGraph2::PickPartInstance;
  using OX_SceneGraph2::PickPoint;
  using OX_SceneGraph2::PickSegment;
  using OX_SceneGraph2::RemoveNode;
  using OX_SceneGraph2::RotateExplode;
  using OX_SceneGraph2::SetColor;
  using OX_SceneGraph2::SetCrossSectionEnabled;
  using OX_SceneGraph2::SetCrossSectionPlane;
  using OX_SceneGraph2::SetExplodeTransform;
  using OX_SceneGraph2::SetInternalColor;
  using OX_SceneGraph2::SetParent;
  using OX_SceneGraph2::SetTransform;
  using OX_SceneGraph2::SetTransparency;
  using OX_SceneGraph2::SetViewingType;
  using OX_SceneGraph2::TranslateExplode;
  using OX_SceneGraph2::GetTransparency;

  bool SaveGeometry(const WCHAR* fileName) override;
  void ResetScene() override;
  bool IsPlanarModel() override;
  void Draw(double ignored, IUnknown* sink) override;
  void SetCrossSectionEnabled(bool flag) override;
  void EnableCrossSectionCapping(bool flag) override;
  bool SetThresholdAngle(double value) override;
  bool SetPointTolerance(double value) override;
  void GetSceneBoundBox(GP_Point<double>& minimum, GP_Point<double>& maximum) override;
  bool ScanGraphicData(IUnknown* sink, int mode) override;
  void SetBackgroundColor(float red, float green, float blue) override;
  HRESULT ClearTextures() override;
  // Does nothing: the GUID kernel draws hidden lines by its render modes.
  void ForceHiddenLineDrawing(bool flag) override;
  bool ExportU3D(const WCHAR* fileName, float* views, unsigned long viewCount, bool compression) override;
  // The one operation this class adds (last slot): sets the section bit
  // 0x800 on the entity, without the render-mode preamble; the flag is not used.
  virtual void EnableEntityCrossSection(const WCHAR* node, int element, bool ignored);

  // --- link state ------------------------------------------------------------
  // Adopts an outside kernel scene graph; the drawing fields stay. Answers 0.
  int AttachSceneGraph(IUnknown* sceneGraph);
  void SetCameraParameters(const GL_Viewport& viewport, float nearClip, float farClip);
  void SetupCamera(const GL_Viewport& viewport, float nearClip, float farClip) {
    SetCameraParameters(viewport, nearClip, farClip);
  }
  // As the automation member passes it: the value goes to the kernel unchanged.
  void SetCrossSectionEnabled(VARIANT_BOOL flag);
  void SetInteracting(bool flag) { m_interacting = flag; }
  bool IsInteracting() const { return m_interacting; }
  // Frames per second from the last ten measured draws; 0.5 before ten.
  double GetFrameRate() const;
  HRESULT UpdateAll();
  void UseAlternateRenderingContext(bool flag);
  // Turns the kernel's VBO optimisation off when the host is the batch
  // converter (its path holds "transmute", any case); the flag is not used.
  void ConfigureForHostProcess(bool ignored);
  // The same for a given host executable path.
  void ConfigureForHost(const WCHAR* hostPath);
  void SetFreeEdgeFactory(OX_FreeEdgeFactory* factory) { m_freeEdges = factory; }

  void DrawScene(double scale, IUnknown* sink) { Draw(scale, sink); }
  bool IsFlat() { return IsPlanarModel(); }
  void GetSceneExtents(GP_Point<double>& minimum, GP_Point<double>& maximum) { GetSceneBoundBox(minimum, maximum); }

  // --- import entry points (the import bridge) ---------------------------------
  // Each answers the imported model's root node id, or -1 (the error text
  // then says why where there is a message).
  int ImportFile(const WCHAR* path, IStorage* storage, int parent);
  int ImportFileWithImporter(const WCHAR* path, IStorage* storage, int parent, IUnknown* importer);
  int ImportFileById(const WCHAR* path, IStorage* storage, int parent, int importerId);
  int ImportFileByImporter(const WCHAR* path, IStorage* storage, int parent, IUnknown* importer) {
    return ImportFileWithImporter(path, storage, parent, importer);
  }
  int ImportFileTyped(const WCHAR* path, IStorage* storage, int parent, int importerId) {
    return ImportFileById(path, storage, parent, importerId);
  }

  // --- nodes by GUID -------------------------------------------------------------
  bool RemoveByGuid(const WCHAR* node);
  bool DeleteByGuid(const WCHAR* node);
  bool RemoveNode(const WCHAR* node) { return DeleteByGuid(node); }
  int GetInternalIdFromGuid(const WCHAR* node, int element);
  ks::Bstr GetGuidFromPath(const WCHAR* path);
  ks::Bstr GetNodeGUIDFromPath(const WCHAR* path) { return GetGuidFromPath(path); }
  int GetChildrenCount(const WCHAR* node, int element);
  bool IsAssemblyByGuid(const WCHAR* node);
  bool IsAssembly(const WCHAR* node) { return IsAssemblyByGuid(node); }
  bool SetNodeNameByGuid(const WCHAR* node, const WCHAR* name);
  bool GetPropertyStringByGuid(const WCHAR* node, BSTR* text);
  bool SetPropertyStringByGuid(const WCHAR* node, const WCHAR* text);
  bool GetPropertyString(const WCHAR* node, BSTR* text) { return GetPropertyStringByGuid(node, text); }
  bool SetPropertyString(const WCHAR* node, const WCHAR* text) { return SetPropertyStringByGuid(node, text); }
  bool SetNodeName(const WCHAR* node, const WCHAR* name) { return SetNodeNameByGuid(node, name); }
  // With an element other than 0, the display name of that element.
  bool GetNodeName(const WCHAR* node, int element, BSTR* name);
  bool GetFullNodeName(const WCHAR* node, BSTR* path);
  bool GetDrawingMatrix(const WCHAR* node, double matrix[16]);
  bool GetEntityColor(const WCHAR* node, int element, GL_Color& colour);
  bool GetEntityInternalColor(const WCHAR* node, int element, GL_Color& colour);
  bool GetEntityTransparency(const WCHAR* node, int element, float& transparency);
  bool GetExternalColor(const WCHAR* node, int element, GL_Color& colour) { return GetEntityColor(node, element, colour); }
  bool GetInternalColor(const WCHAR* node, int element, GL_Color& colour) {
    return GetEntityInternalColor(node, element, colour);
  }
  bool GetTransparency(const WCHAR* node, int element, float& transparency) {
    return GetEntityTransparency(node, element, transparency);
  }
  // The render-mode preamble as an operation: clears 0x80 on the root and
  // pushes the root's look.
  bool PushRootVisualProperties();
  // Every highlight in the scene goes (bit 0x80 off everywhere). The scene is
  // walked only when a highlight may have been set since the last walk; the
  // look is not pushed, since no pop ever reaches what this would push.
  bool ClearRootHighlight();
  bool PopRootVisualProperties();
  bool ApplyStatus(int status);
  bool ApplyInterpolatedStatus(int initial, int final, float t);
  bool DeleteStatus(int status);
  bool LoadStatusFromScene(IUnknown* sceneNode);
  bool SaveCrossSectionEMF(const WCHAR* fileName);
  bool SaveCrossSectionXML(const WCHAR* fileName);
  bool Export(IDispatch* exporter);

  // --- geometry queries, appearance ----------------------------------------------
  int GetNodeType(const WCHAR* node, int element);
  bool MirrorXY(const WCHAR* node);
  bool MirrorXZ(const WCHAR* node);
  bool MirrorYZ(const WCHAR* node);
  bool SetViewingType(const WCHAR* node, int16_t code);
  bool GetExtents(const WCHAR* node, double& sizeX, double& sizeY, double& sizeZ);
  void GetBoundBox(const WCHAR* node, GP_Point<double>& minimum, GP_Point<double>& maximum);
  void GetBoundBoxRelativeFrame(const WCHAR* node, const double reference[16], GP_Point<double>& minimum,
                                GP_Point<double>& maximum);
  void GetElementBoundBox(const WCHAR* node, int element, GP_Point<double>& minimum, GP_Point<double>& maximum);
  double GetVolume(const WCHAR* node, double precision);
  bool GetCenterOfMass(const WCHAR* node, double precision, float& x, float& y, float& z);
  double GetFaceArea(const WCHAR* node, int element);
  bool TranslateExplode(const WCHAR* node, const GP_Vector<double>& vector);
  bool RotateExplode(const WCHAR* node, const GP_UnitVector<double>& axis, double degrees);
  bool Rotate(const WCHAR* node, const GP_UnitVector<double>& axis, double degrees) {
    return RotateExplode(node, axis, degrees);
  }
  bool SetTransform(const WCHAR* node, const GP_Transform<double>& matrix);
  bool GetTransform(const WCHAR* node, GP_Transform<double>& matrix);
  bool ApplyTransform(const WCHAR* node, const GP_Transform<double>& matrix);
  bool ApplyExplodeToNodeMatrix(const WCHAR* node);
  bool ApplyExplodeTransform(const WCHAR* node, const GP_Transform<double>& matrix, bool flip);
  bool SetExplodeTransform(const WCHAR* node, const GP_Transform<double>& matrix, bool flip);
  bool GetExplodeTransform(const WCHAR* node, GP_Transform<double>& matrix, bool& mirrored);
  bool SetParent(const WCHAR* child, const WCHAR* parent);
  int GetPartID(const WCHAR* node);
  ks::Bstr GetPartName(const WCHAR* node);
  bool GetChildItem(const WCHAR* node, int index, BSTR* child, int& element);
  ks::Bstr GetAssemblyXML(const WCHAR* node);
  ks::Bstr GetAssemblyStructureXML(const WCHAR* node);
  ks::Bstr CreateAssembly(const WCHAR* parent);
  ks::Bstr CreateNamedAssemblyByGuid(const WCHAR* name);
  bool SetEnvironmentTexture(const WCHAR* node, int element, const WCHAR* texture, bool keep);
  bool SetEnvtexture(const WCHAR* node, int element, const WCHAR* texture, bool keep) {
    return SetEnvironmentTexture(node, element, texture, keep);
  }
  bool ApplyEntityRenderMode(const WCHAR* node, int element, ULONG bits, bool keep);
  bool RemoveEntityRenderMode(const WCHAR* node, int element, ULONG bits, bool keep);
  ULONG GetEntityRenderMode(const WCHAR* node, int element);
  bool CheckNodeRenderModeFlag(const WCHAR* node, ULONG flag, int& value);
  bool ShowEntities(const WCHAR* node, int entityType, bool visible);
  bool AreEntitiesShown(const WCHAR* node, int entityType);
  void ShowCrossSectionProfile(bool show);
  bool IsCrossSectionProfileShown();
  bool SetTransparency(const WCHAR* node, int element, float transparency);
  bool SetColor(const WCHAR* node, int element, const GL_Color& colour);
  bool SetExternalColor(const WCHAR* node, int element, const GL_Color& colour) { return SetColor(node, element, colour); }
  bool SetInternalColor(const WCHAR* node, int element, const GL_Color& colour);
  bool SetBorderColor(const WCHAR* node, int element, const GL_Color& colour);
  bool SetVerticesColor(const WCHAR* node, int element, ULONG* colours, ULONG count);
  // The kernel's task-allocated arrays belong to the caller.
  bool GetElementTriangles(const WCHAR* node, int element, double** vertices, ULONG** vertexIndices,
                           double** normals, ULONG** normalIndices, ULONG** colours, ULONG& triangleCount);
  bool ShowAddedMaterial(const WCHAR* first, const WCHAR* second, ULONG colour, ULONG unchanged);
  bool ShowRemovedMaterial(const WCHAR* first, const WCHAR* second, ULONG colour, ULONG unchanged);
  bool SetCompareAddedMaterialAdd(const WCHAR* node, ULONG colour, ULONG unchanged);
  bool SetCompareAddedMaterialUnchange(const WCHAR* node, ULONG colour, ULONG unchanged);
  bool SetCompareRemovedMaterialAdd(const WCHAR* node, ULONG colour, ULONG unchanged);
  bool SetCompareRemovedMaterialUnchange(const WCHAR* node, ULONG colour, ULONG unchanged);
  void ResetFromCompare(const WCHAR* first, const WCHAR* second);
  void GetClosestPoints(const WCHAR* first, const WCHAR* second, float p1[3], float p2[3], int& code);
  void GetElementsClosestPoints(const WCHAR* first, int element1, const WCHAR* second, int element2, float p1[3],
                                float p2[3], int& code);
  bool SetCrossSectionPlane(const WCHAR* node, const GP_Point<double>& point, const GP_UnitVector<double>& normal);
  bool GetCrossSectionPlane(const WCHAR* node, GP_Point<double>& point, GP_UnitVector<double>& normal);
  int CaptureStatus(const WCHAR* node);
  bool SaveStatusOnFile(int status, const WCHAR* fileName);
  int LoadStatusFromFile(const WCHAR* fileName);
  int LoadStatusFromStorage(IStorage* storage, const WCHAR* fileName);
  bool ExportSTL(const WCHAR* fileName);

  // --- picks by GUID and free-edge picks -------------------------------------------
  // (x, y): window pixels from the bottom, in `viewport`.
  bool PickPoint(int x, int y, const GL_Viewport& viewport, BSTR* node, int& entity, GP_Point<double>& point);
  bool PickPartInstance(int x, int y, const GL_Viewport& viewport, BSTR* node, int& entity, GP_Point<double>& point,
                        GP_UnitVector<double>& normal);
  bool PickPointAndNormal(int x, int y, const GL_Viewport& viewport, BSTR* node, int& entity,
                          GP_Point<double>& point, GP_UnitVector<double>& normal) {
    return PickPartInstance(x, y, viewport, node, entity, point, normal);
  }
  bool IntersectRay(const GP_Point<double>& origin, const GP_Vector<double>& direction, BSTR* node, int& entity,
                    GP_Point<double>& point, GP_UnitVector<double>& normal);
  bool PickArc(int x, int y, const GL_Viewport& viewport, BSTR* node, int& entity, GP_Point<double>& centre,
               OX_PointList& points);
  bool PickSegment(int x, int y, const GL_Viewport& viewport, BSTR* node, int& entity, OX_PointList& points);
  bool PickStraightEdge(int x, int y, const GL_Viewport& viewport, BSTR* node, int& entity, OX_PointList& points) {
    return PickSegment(x, y, viewport, node, entity, points);
  }
  // The edge chain under the cursor as a new free edge (one reference for
  // the caller) with its part instance's GUID.
  bool PickKernelEdge(int x, int y, const GL_Viewport& viewport, BSTR* node, IKS_FreeEdge** edge);
  // The same with the new edge's Coplanarity set to `coplanar`.
  bool PickFreeEdge(int x, int y, const GL_Viewport& viewport, bool coplanar, IKS_FreeEdge** edge);
  bool IsFreeEdgePicked(IKS_FreeEdge* edge, int x, int y, const GL_Viewport& viewport);
  bool IsOnFreeEdge(IKS_FreeEdge* edge, int x, int y, const GL_Viewport& viewport) {
    return IsFreeEdgePicked(edge, x, y, viewport);
  }
  bool PickAttachedFreeEdge(IKS_FreeEdge* edge, int x, int y, const GL_Viewport& viewport, IKS_FreeEdge** attached);
  bool PickAttachedEdge(IKS_FreeEdge* edge, int x, int y, const GL_Viewport& viewport, IKS_FreeEdge** attached) {
    return PickAttachedFreeEdge(edge, x, y, viewport, attached);
  }
  bool PickNearFreeEdge(int x, int y, const GL_Viewport& viewport, IKS_FreeEdge* edge, IKS_FreeEdge** near);

 private:
  // Clears 0x80 on the root and pushes its look (the render-mode preamble).
  void Preamble();
  // An empty node text is the root's GUID.
  ks::Bstr NodeOrRoot(const WCHAR* node);
  bool ReadEntityColors(const WCHAR* node, int element, ULONG& external, ULONG& internal, float& opacity);
  void ClampedBox(HRESULT hr, const float low[3], const float high[3], GP_Point<double>& minimum,
                  GP_Point<double>& maximum);
  bool IsEmptyScene();
  void RecordFrameTime(uint32_t milliseconds);
  // A new free edge bound to the kernel chain; null without a factory.
  IKS_FreeEdge* NewFreeEdge(IUnknown* kernelEdge);
  // Steps 4 and 5 of the entry points: the imported root, or -1.
  int FinishImport(int outcome, int root);

  // Removes bit 0x80 from the whole scene and notes that none is left.
  void ClearSelectionBits();

  ks::ComPtr<ISceneGraph3> m_sg3;
  // No entity carries the selection bit 0x80: the scene was cleared of it and
  // nothing that may set it ran since (an Apply with it, a status, a load,
  // the kernel handed out).
  mutable bool m_selectionCleared = false;
  bool m_interacting = false;
  int32_t m_frameTimes[kFrameRingSize] = {};
  int32_t m_frameTimeCount = 0;
  int32_t m_frameTimeNext = 0;       // the ring's next slot
  OX_FreeEdgeFactory* m_freeEdges = nullptr;   // the control's; not owned
};
