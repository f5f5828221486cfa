// OX_State: a captured view state of the 3D control ("view"): the camera it
// shows, its cross-section plane, how each node looked (geometry-state
// entries), the states of the markups, who made and changed it and when,
// and the flags of its presentation (start view, hidden, automatic jump to
// a next view, view by plane). A viewport keeps the state it shows, which
// lets it swap back to the camera it had before the last change.
//
//   OX_State state(camera);                     // holds a copy of the camera
//   state.Capture(viewport, scene, nullptr);    // section, kernel status, camera
//   state.Apply(control, scene, markups);       // back into the scene
//   OX_State between;
//   between.Interpolate(0.5, from, to, scene, markups);   // one transition step
//
// Names are fixed fields of 255 characters, zero-filled; setters keep at
// most kMaxNameLength of them. The entry that captured a kernel status owns
// it and deletes it with the state; copies never own one.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/com/comptr.h"
#include "platform/xml/dom.h"
#include "utility/gp_point.h"
#include "utility/gp_unit_vector.h"
#include "utility/vel_time.h"
#include "viewer3d/gl/gl_camera.h"
#include "viewer3d/gl/gl_cross_section.h"
#include "viewer3d/views/ox_geometry_state.h"
#include "viewer3d/views/ox_object.h"

class GL_Viewport;
class OX_SceneGraph3;
struct IMarkupGraph;
struct IOmbra_MKState;
struct IOrbis;

class OX_State : public OX_Object {
 public:
  static constexpr int kNameCapacity = 255;
  static constexpr int kMaxNameLength = 240;
  using Entries = std::vector<std::unique_ptr<OX_GeometryState>>;

  OX_State();
  explicit OX_State(const GL_Camera& camera);
  OX_State(const OX_State& other);
  OX_State& operator=(const OX_State&) = delete;
  ~OX_State() override;

  // The state number (views are numbered from 100 by their own counter).
  int GetSerial() const override { return GetStateNumber(); }
  void AssignSerial() override { AssignStateNumber(); }
  int GetStateNumber() const { return m_stateNumber; }
  void AssignStateNumber();
  // The counter that AssignStateNumber takes from starts again at 100.
  static void ResetStateNumbers();

  // Camera := a new copy of the viewport's camera (none when it has none).
  OX_State& CaptureCamera(const GL_Viewport& viewport);
  void ReleaseCamera() { m_camera.reset(); }
  bool HasCamera() const { return m_camera != nullptr; }
  GL_Camera* GetCamera() const { return m_camera.get(); }
  // Keeps a copy of the first camera it is given; later calls change nothing.
  void SetCameraIfNone(const GL_Camera* camera);
  void SetCamera(const GL_Camera& camera);
  // The camera, made as a default one when there is none.
  GL_Camera& EnsureCamera();

  // Cross-section: stored and counted only when enabled.
  void SetCrossSection(const GL_CrossSection& section);
  void RemoveCrossSection() { m_hasCrossSection = false; m_crossSection.reset(); }
  bool HasCrossSection() const { return m_hasCrossSection && m_crossSection; }
  const GL_CrossSection* GetCrossSection() const { return HasCrossSection() ? m_crossSection.get() : nullptr; }

  void SetViewByPlane(const GP_UnitVector<double>& normal, const GP_Point<double>& origin);
  void SetPlaneOrigin(const GP_Point<double>& origin) { m_planeOrigin = origin; }
  bool IsViewByPlane() const { return m_viewByPlane; }
  const GP_UnitVector<double>& GetPlaneNormal() const { return m_planeNormal; }
  const GP_Point<double>& GetPlaneOrigin() const { return m_planeOrigin; }
  void AlignCameraToPlane(const GP_Point<double>& eye, const GP_Point<double>& target);

  // Section of the scene, a kernel status owned by this state, markup
  // states of `markupSource` when given, then the viewport's camera.
  void Capture(const GL_Viewport& viewport, OX_SceneGraph3* scene, const OX_State* markupSource);
  void Apply(IOrbis* control, OX_SceneGraph3* scene, IMarkupGraph* markups) const;
  // This state becomes the transition state at t between `from` and `to`:
  // camera and section here, entries and markups into the scene.
  void Interpolate(double t, const OX_State& from, const OX_State& to, OX_SceneGraph3* scene,
                   IMarkupGraph* markups);
  // Only the section part of Apply (a transition state's plane).
  void ApplyCrossSection(IOrbis* control, OX_SceneGraph3* scene) const;

  // Entries.
  const Entries& GeometryStates() const { return m_entries; }
  void AddGeometryState(const OX_GeometryState& entry);
  void ClearGeometryStates() { m_entries.clear(); }
  bool CaptureGeometryStatus(int statusId, OX_SceneGraph3* scene);
  // The node's transform (16 doubles in storage order) recorded in its entry.
  bool RecordNodeTransform(int nodeId, const double matrix[16]);
  bool ResetNodeTransform(int nodeId);
  bool HasNodeEntry(int nodeId) const;
  void SetOwnsStatus(bool owns);
  bool SaveGeometryStatus(const WCHAR* folder);
  // The first entry is a kernel status (written as an encoded file).
  bool HasEncodedGeometry() const { return !m_entries.empty() && m_entries.front()->IsKernelStatus(); }

  // Markup states, one reference each.
  const std::vector<IOmbra_MKState*>& MarkupStates() const { return m_markups; }
  void AddMarkupState(IOmbra_MKState* state);
  void ClearMarkupStates();
  // A markup-state element read while no markup graph was there: written
  // back unchanged.
  void KeepMarkupXml(IKsXmlNode* element) { m_keptMarkups = element; }
  IKsXmlNode* KeptMarkupXml() const { return m_keptMarkups.Get(); }

  void SetName(const WCHAR* text);
  void SetNextStateName(const WCHAR* text);
  const WCHAR* GetName() const { return m_name; }
  const WCHAR* GetNextStateName() const { return m_nextName; }
  bool IsStart() const { return m_start; }
  void SetStart(bool start) { m_start = start; }
  bool IsAutoJump() const { return m_autoJump; }
  void SetAutoJump(bool autoJump) { m_autoJump = autoJump; }
  bool IsHidden() const { return m_hidden; }
  void SetHidden(bool hidden) { m_hidden = hidden; }

  const VelTime& GetCreationTime() const { return m_created; }
  const VelTime& GetChangeTime() const { return m_changed; }
  void SetCreationTime(const VelTime& time) { m_created = time; }
  void SetChangeTime(const VelTime& time) { m_changed = time; }
  const ks::wstring& GetCreator() const { return m_creator; }
  const ks::wstring& GetChanger() const { return m_changer; }
  void SetCreator(ks::wstring name) { m_creator = std::move(name); }
  void SetChanger(ks::wstring name) { m_changer = std::move(name); }

 private:
  void InterpolateGeometry(double t, const OX_State& from, const OX_State& to, OX_SceneGraph3* scene) const;

  WCHAR m_name[kNameCapacity] = {};
  WCHAR m_nextName[kNameCapacity] = {};
  bool m_start = false;
  bool m_autoJump = false;
  std::unique_ptr<GL_Camera> m_camera;
  bool m_hasCrossSection = false;
  std::unique_ptr<GL_CrossSection> m_crossSection;
  Entries m_entries;
  std::vector<IOmbra_MKState*> m_markups;
  int m_stateNumber = -1;
  VelTime m_created;
  VelTime m_changed;
  ks::wstring m_creator;
  ks::wstring m_changer;
  bool m_hidden = false;
  bool m_viewByPlane = false;
  GP_UnitVector<double> m_planeNormal{0.0, 0.0, 1.0};
  GP_Point<double> m_planeOrigin{0.0, 0.0, 0.0};
  ks::ComPtr<IKsXmlNode> m_keptMarkups;
};
