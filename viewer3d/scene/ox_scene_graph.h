// OX_SceneGraph: the abstract scene link of the 3D control, the control's
// only path to the kernel's scene graph. It declares the operations the
// control's view code calls on nodes addressed by the kernel's integer ids
// (implemented over ISceneGraph2 by OX_SceneGraph2) and owns the state the
// drawing cycle keeps between frames: the measured draw times per level of
// detail, the frame-time budget, the draw state and the drawing flags.
//
// The control reads and writes the public fields directly (its drawing,
// loading, snapshot and printing code). Node id -1 stands for the root in
// the operations that say so; node 0 is the kernel's root node.
//
// The order of the virtual operations is part of the contract: destructor,
// GL_Drawable::SetState, then the 89 operations below, in this order.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/types.h"
#include "platform/com/bstr.h"
#include "platform/com/storage.h"
#include "platform/com/unknown.h"
#include "utility/gp_point.h"
#include "utility/gp_transform.h"
#include "utility/gp_unit_vector.h"
#include "utility/gp_vector.h"
#include "viewer3d/gl/gl_color.h"
#include "viewer3d/gl/gl_drawable.h"
#include "viewer3d/gl/gl_viewport.h"
#include "viewer3d/scene/ox_com_wrapper.h"

class OX_ImporterManager;
// A property-state record applied by a view state; the view state owns it.
struct OX_PropertyState;

using OX_PointList = std::vector<GP_Point<double>>;

// The measured drawing time of one level of detail.
struct OX_DrawTime {
  double mean = -1.0;   // running mean in milliseconds; -1 never measured
  uint32_t count = 0;   // samples in the mean, at most kMaxDrawSamples
};

class OX_SceneGraph : public GL_Drawable, public OX_COMWrapper {
 public:
  static constexpr int kErrorTextSize = 4096;
  static constexpr int kLevels = 6;
  static constexpr uint32_t kMaxDrawSamples = 10;
  static constexpr uint32_t kDefaultFrameBudget = 200;

  OX_SceneGraph();
  ~OX_SceneGraph() override;

  // --- the 89 operations, in their fixed order -------------------------------
  virtual bool SaveGeometry(const WCHAR* fileName) = 0;
  virtual int CreateAssembly(int parent) = 0;
  virtual bool Remove(int id) = 0;
  virtual void ResetScene() = 0;
  virtual bool IsPlanarModel() = 0;
  // Draws the scene (the first argument is not used); with a sink the
  // scene's line work is handed to it instead.
  virtual void Draw(double ignored, IUnknown* sink) = 0;
  virtual bool SetCrossSectionPlane(int id, const GP_Point<double>& point, const GP_UnitVector<double>& normal) = 0;
  virtual bool GetCrossSectionPlane(int id, GP_Point<double>& point, GP_UnitVector<double>& normal) = 0;
  virtual void SetCrossSectionEnabled(bool flag) = 0;
  virtual bool IsNodeCrossSectioned(int id) = 0;
  virtual HRESULT EnableNodeCrossSection(int id, bool flag) = 0;
  virtual void EnableCrossSectionCapping(bool flag) = 0;
  virtual bool TranslateExplode(int id, const GP_Vector<double>& vector) = 0;
  virtual bool RotateExplode(int id, const GP_UnitVector<double>& axis, double degrees) = 0;
  virtual bool SetExplodeTransform(int id, const GP_Transform<double>& matrix) = 0;
  virtual bool GetExplodeTransform(int id, GP_Transform<double>& matrix) = 0;
  virtual bool ApplyExplodeTransform(int id, const GP_Transform<double>& matrix) = 0;
  virtual bool SetTransform(int id, const GP_Transform<double>& matrix) = 0;
  virtual bool GetTransform(int id, GP_Transform<double>& matrix) = 0;
  virtual bool ApplyTransform(int id, const GP_Transform<double>& matrix) = 0;
  virtual bool ApplyExplodeToNodeMatrix(int id) = 0;
  virtual bool SetThresholdAngle(double value) = 0;
  virtual bool SetPointTolerance(double value) = 0;
  virtual bool PickArc(int x, int y, const GL_Viewport& viewport, int& node, GP_Point<double>& centre,
                       OX_PointList& points) = 0;
  virtual bool PickSegment(int x, int y, const GL_Viewport& viewport, int& node, OX_PointList& points) = 0;
  virtual bool PickPartInstance(int x, int y, const GL_Viewport& viewport, int& node) = 0;
  virtual bool PickPoint(int x, int y, const GL_Viewport& viewport, int& node, GP_Point<double>& point) = 0;
  virtual bool IntersectRay(const GP_Point<double>& origin, const GP_Vector<double>& direction, int& node,
                            GP_Point<double>& point, GP_UnitVector<double>& normal) = 0;
  virtual void GetSceneBoundBox(GP_Point<double>& minimum, GP_Point<double>& maximum) = 0;
  virtual void GetBoundBox(int id, GP_Point<double>& minimum, GP_Point<double>& maximum) = 0;
  virtual void GetBoundBoxRelativeFrame(int id, const double reference[16], GP_Point<double>& minimum,
                                        GP_Point<double>& maximum) = 0;
  virtual bool GetNodeName(int id, BSTR* name) = 0;
  virtual bool GetFullNodeName(int id, BSTR* name) = 0;
  virtual bool EnableDrawing(int id, bool flag) = 0;
  virtual bool IsDrawingEnabled(int id, bool& enabled) = 0;
  virtual bool SetTransparency(int id, float transparency) = 0;
  virtual bool GetTransparency(int id, float& transparency) = 0;
  virtual bool SetShadeMode(int id, int mode) = 0;
  virtual bool GetShadeMode(int id, int& mode) = 0;
  virtual bool SetColor(int id, const GL_Color& colour) = 0;
  virtual bool GetColor(int id, GL_Color& colour) = 0;
  virtual bool SetInternalColor(int id, const GL_Color& colour) = 0;
  virtual bool GetInternalColor(int id, GL_Color& colour) = 0;
  virtual bool SetOptionsShadeMode(int id, int mode) = 0;
  virtual bool GetOptionsShadeMode(int id, int& mode) = 0;
  virtual bool SetViewingType(int id, int16_t code) = 0;
  virtual int GetZero() = 0;
  virtual int GetFirstChild(int id) = 0;
  virtual int GetNextChild(int id) = 0;
  virtual int GetNodeIdFromPath(const WCHAR* path) = 0;
  virtual int RemoveNode(int id) = 0;
  virtual void SetCamera(const GL_Viewport& viewport) = 0;
  virtual int Select(int id) = 0;
  virtual int Unselect(int id) = 0;
  virtual double GetVolume(int id, double precision) = 0;
  virtual bool GetCenterOfMass(int id, double precision, float& x, float& y, float& z) = 0;
  virtual double GetSurfaceArea(int id) = 0;
  virtual bool GetBoundBoxSize(int id, double& sizeX, double& sizeY, double& sizeZ) = 0;
  virtual int CreateNamedAssembly(const WCHAR* name) = 0;
  // The contract dispatch of the import bridge: 0 imported (root written), -1 failed.
  virtual int ImportWithImporter(IUnknown* importer, IStorage* storage, const WCHAR* path, int parent,
                                 int& root) = 0;
  virtual bool Hide(int id, bool hidden) = 0;
  virtual bool IsHidden(int id, bool& hidden) = 0;
  virtual bool GetPropertyString(int id, BSTR* text) = 0;
  virtual bool SetPropertyString(int id, const WCHAR* text) = 0;
  virtual bool SetNodeName(int id, const WCHAR* name) = 0;
  virtual bool ScanGraphicData(IUnknown* sink, int mode) = 0;
  virtual bool MirrorXY(int id) = 0;
  virtual bool MirrorXZ(int id) = 0;
  virtual bool MirrorYZ(int id) = 0;
  virtual void SetVertexVisible(int id, bool flag) = 0;
  virtual void SwitchPointSetVisibility(int id, bool flag) = 0;
  virtual void SwitchWireFrameVisibility(int id, bool flag) = 0;
  virtual void SwitchTriMeshVisibility(int id, bool flag) = 0;
  virtual bool GetVertexVisibility(int id) = 0;
  virtual bool GetNodePointSetVisibility(int id) = 0;
  virtual bool GetNodeWireFrameVisibility(int id) = 0;
  virtual bool GetNodeSurfaceVisibility(int id) = 0;
  virtual bool PickSurfacePoint(int x, int y, const GL_Viewport& viewport, int& node, GP_Point<double>& point,
                                GP_UnitVector<double>& normal) = 0;
  virtual bool SetParent(int child, int parent) = 0;
  virtual void SetBackgroundColor(float red, float green, float blue) = 0;
  virtual float GetCrossSectionLength() = 0;
  virtual bool IsAssemblyNode(int id) = 0;
  virtual void AttachControl(IUnknown* control) = 0;
  virtual HRESULT ClearTextures() = 0;
  virtual void ForceHiddenLineDrawing(bool flag) = 0;
  virtual int GetPartID(int id) = 0;
  virtual HRESULT GetPartName(int id, BSTR* name) = 0;
  // True when the kernel reports the file written.
  virtual bool ExportU3D(const WCHAR* fileName, float* views, unsigned long viewCount, bool compression) = 0;
  virtual void PrepareLegacyImporter(IUnknown* importer) = 0;

  // --- drawing-cycle state ---------------------------------------------------
  void SetImporterManager(OX_ImporterManager* manager) { importerManager = manager; }
  void SetDynamicDrawing(bool flag);
  void ResetDrawTimes();
  // fps 0 counts as 10; the budget becomes 1000 / fps ms.
  void SetFrameRate(int framesPerSecond);
  bool IsCrossSectionEnabled() const { return crossSectionEnabled; }
  bool IsCappingEnabled() const { return cappingEnabled; }
  void SetDrawingEnabled(bool flag) { drawingEnabled = flag; }
  // The draw-time level a frame of the budget would draw (the level walk
  // of the draw step).
  int ChooseLevel() const;
  // Takes the viewport camera's eye distance; resets the draw times when
  // the eye moved away by more than half the reference distance.
  void TrackCameraDistance(double distance);
  // Writes text into the error text, formatted and cut at 4095 units.
  void SetErrorText(const WCHAR* text);

  // --- fields, in their order ------------------------------------------------
  WCHAR errorText[kErrorTextSize] = {};
  int32_t optionsShadeMode = 0;   // initial value our choice: 0
  OX_DrawTime drawTimes[kLevels];
  uint32_t frameBudget = kDefaultFrameBudget;
  bool measureNextDraw = false;
  bool lodMode = true;
  bool crossSectionEnabled = false;
  bool cappingEnabled = false;
  OX_ImporterManager* importerManager = nullptr;   // not owned
  bool drawingEnabled = false;
  int16_t drawState = 0;
  bool dynamicDrawing = false;
  // The entries the last applied view gave the nodes (copies, owned here).
  std::vector<std::shared_ptr<const OX_PropertyState>> appliedPropertyStates;
  double cameraDistance = 0.0;
  double referenceCameraDistance = 0.0;
  float lastPickPoint[3] = {};
  float lastPickNormal[3] = {};
};

namespace orbis3d {
// The duration of the last measured draw of any scene link of the process, ms.
uint32_t LastDrawDuration();
void SetLastDrawDuration(uint32_t milliseconds);
}  // namespace orbis3d
