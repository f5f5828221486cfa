// OX_SceneGraph2: the scene link over the kernel's dual interface
// ISceneGraph2, addressing nodes by the kernel's integer node ids. It
// implements every operation of OX_SceneGraph; OX_SceneGraph3 (the class
// the control instantiates) adds the kernel's GUID interface on top.
//
// Kernel calls report success as error code 1 beside the HRESULT; each
// operation turns that into its boolean or default result and never
// throws. Without a kernel no call is made and the failure value returned.
#pragma once

#include "kernel/iscenegraph2.h"
#include "platform/com/comptr.h"
#include "viewer3d/scene/child_cursors.h"
#include "viewer3d/scene/ox_scene_graph.h"

class OX_SceneGraph2 : public OX_SceneGraph {
 public:
  // Creates the kernel (ISceneGraph2 only); the created flag tells whether it could.
  OX_SceneGraph2();
  ~OX_SceneGraph2() override;

  void ReleaseObjects() override;
  void CreateObjects() override;
  // The ISceneGraph2 pointer, no reference added.
  IUnknown* GetInterface() override { return m_sg2.Get(); }
  ISceneGraph2* Kernel2() const { return m_sg2.Get(); }
  IUnknown* ControlLink() const { return m_control; }

  bool SaveGeometry(const WCHAR* fileName) override;
  int CreateAssembly(int parent) override;
  bool Remove(int id) override;
  void ResetScene() override;
  bool IsPlanarModel() override;
  void Draw(double ignored, IUnknown* sink) override;
  bool SetCrossSectionPlane(int id, const GP_Point<double>& point, const GP_UnitVector<double>& normal) override;
  bool GetCrossSectionPlane(int id, GP_Point<double>& point, GP_UnitVector<double>& normal) override;
  void SetCrossSectionEnabled(bool flag) override;
  bool IsNodeCrossSectioned(int id) override;
  HRESULT EnableNodeCrossSection(int id, bool flag) override;
  void EnableCrossSectionCapping(bool flag) override;
  bool TranslateExplode(int id, const GP_Vector<double>& vector) override;
  bool RotateExplode(int id, const GP_UnitVector<double>& axis, double degrees) override;
  bool SetExplodeTransform(int id, const GP_Transform<double>& matrix) override;
  bool GetExplodeTransform(int id, GP_Transform<double>& matrix) override;
  bool ApplyExplodeTransform(int id, const GP_Transform<double>& matrix) override;
  bool SetTransform(int id, const GP_Transform<double>& matrix) override;
  bool GetTransform(int id, GP_Transform<double>& matrix) override;
  bool ApplyTransform(int id, const GP_Transform<double>& matrix) override;
  bool ApplyExplodeToNodeMatrix(int id) override;
  bool SetThresholdAngle(double value) override;
  bool SetPointTolerance(double value) override;
  bool PickArc(int x, int y, const GL_Viewport& viewport, int& node, GP_Point<double>& centre, OX_PointList& points) override;
  bool PickSegment(int x, int y, const GL_Viewport& viewport, int& node, OX_PointList& points) override;
  bool PickPartInstance(int x, int y, const GL_Viewport& viewport, int& node) override;
  bool PickPoint(int x, int y, const GL_Viewport& viewport, int& node, GP_Point<double>& point) override;
  bool IntersectRay(const GP_Point<double>& origin, const GP_Vector<double>& direction, int& node, GP_Point<double>& point, GP_UnitVector<double>& normal) override;
  void GetSceneBoundBox(GP_Point<double>& minimum, GP_Point<double>& maximum) override;
  void GetBoundBox(int id, GP_Point<double>& minimum, GP_Point<double>& maximum) override;
  void GetBoundBoxRelativeFrame(int id, const double reference[16], GP_Point<double>& minimum, GP_Point<double>& maximum) override;
  bool GetNodeName(int id, BSTR* name) override;
  bool GetFullNodeName(int id, BSTR* name) override;
  bool EnableDrawing(int id, bool flag) override;
  bool IsDrawingEnabled(int id, bool& enabled) override;
  bool SetTransparency(int id, float transparency) override;
  bool GetTransparency(int id, float& transparency) override;
  bool SetShadeMode(int id, int mode) override;
  bool GetShadeMode(int id, int& mode) override;
  bool SetColor(int id, const GL_Color& colour) override;
  bool GetColor(int id, GL_Color& colour) override;
  bool SetInternalColor(int id, const GL_Color& colour) override;
  bool GetInternalColor(int id, GL_Color& colour) override;
  bool SetOptionsShadeMode(int id, int mode) override;
  bool GetOptionsShadeMode(int id, int& mode) override;
  bool SetViewingType(int id, int16_t code) override;
  int GetZero() override;
  int GetFirstChild(int id) override;
  int GetNextChild(int id) override;
  // The child after `child` under assembly `id`, -1 when `child` is the
  // last or no longer there: one step of the kernel's cursor when this
  // link's last move of it handed out `child`, else a walk from the first
  // child to it.
  int GetChildAfter(int id, int child);
  int GetNodeIdFromPath(const WCHAR* path) override;
  int RemoveNode(int id) override;
  void SetCamera(const GL_Viewport& viewport) override;
  int Select(int id) override;
  int Unselect(int id) override;
  double GetVolume(int id, double precision) override;
  bool GetCenterOfMass(int id, double precision, float& x, float& y, float& z) override;
  double GetSurfaceArea(int id) override;
  bool GetBoundBoxSize(int id, double& sizeX, double& sizeY, double& sizeZ) override;
  int CreateNamedAssembly(const WCHAR* name) override;
  int ImportWithImporter(IUnknown* importer, IStorage* storage, const WCHAR* path, int parent, int& root) override;
  bool Hide(int id, bool hidden) override;
  bool IsHidden(int id, bool& hidden) override;
  bool GetPropertyString(int id, BSTR* text) override;
  bool SetPropertyString(int id, const WCHAR* text) override;
  bool SetNodeName(int id, const WCHAR* name) override;
  bool ScanGraphicData(IUnknown* sink, int mode) override;
  bool MirrorXY(int id) override;
  bool MirrorXZ(int id) override;
  bool MirrorYZ(int id) override;
  void SetVertexVisible(int id, bool flag) override;
  void SwitchPointSetVisibility(int id, bool flag) override;
  void SwitchWireFrameVisibility(int id, bool flag) override;
  void SwitchTriMeshVisibility(int id, bool flag) override;
  bool GetVertexVisibility(int id) override;
  bool GetNodePointSetVisibility(int id) override;
  bool GetNodeWireFrameVisibility(int id) override;
  bool GetNodeSurfaceVisibility(int id) override;
  bool PickSurfacePoint(int x, int y, const GL_Viewport& viewport, int& node, GP_Point<double>& point, GP_UnitVector<double>& normal) override;
  bool SetParent(int child, int parent) override;
  void SetBackgroundColor(float red, float green, float blue) override;
  float GetCrossSectionLength() override;
  bool IsAssemblyNode(int id) override;
  // The kernel's node type of `id` (0 assembly, 1 part instance), -1 on
  // failure. Inline: a walk of the tree asks it of every node.
  int GetNodeTypeOfId(int id) {
    int type = -1, err = 1;
    return id >= 0 && m_sg2 && SUCCEEDED(m_sg2->GetNodeType(id, &type, &err)) && err == 1 ? type : -1;
  }
  void AttachControl(IUnknown* control) override;
  HRESULT ClearTextures() override;
  void ForceHiddenLineDrawing(bool flag) override;
  int GetPartID(int id) override;
  HRESULT GetPartName(int id, BSTR* name) override;
  bool ExportU3D(const WCHAR* fileName, float* views, unsigned long viewCount, bool compression) override;
  void PrepareLegacyImporter(IUnknown* importer) override;

  // Other names of GetColor and GetInternalColor that callers use.
  bool GetExternalColor(int id, GL_Color& colour) { return GetColor(id, colour); }

 protected:
  // Skips the kernel creation (the derived class creates its own).
  struct NoCreation {};
  explicit OX_SceneGraph2(NoCreation) {}

  int Root();
  int RootFor(int id) { return id == -1 ? Root() : id; }
  int RootOrZeroFor(int id) { return id == -1 || id == 0 ? Root() : id; }
  // Hands the control's renderer to the kernel (through its ISceneGraph3).
  void HandRendererTo(IUnknown* kernel);

  ks::ComPtr<ISceneGraph2> m_sg2;
  ChildCursors m_cursors;  // every move of the kernel's child cursors made through this link
  IUnknown* m_control = nullptr;   // not AddRef'd: the control outlives the link
  GP_Point<double> m_planePoint;
  GP_UnitVector<double> m_planeNormal;
  bool m_planeCached = false;
};
