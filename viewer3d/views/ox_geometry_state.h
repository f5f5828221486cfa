// OX_GeometryState: how one node looked in a captured view (its explode
// transform, display mode, colours and transparency), or a whole-scene
// status that the kernel captured and keeps by number ("kernel-status
// entry", node id 0).
//
//   OX_GeometryState entry;
//   entry.SetDisplayMode(u"WireFrames");        // code 2
//   entry.Translate(1, 0, 0);                   // a node entry with a transform
//   OX_GeometryState status;
//   status.SetKernelStatus(scene->CaptureStatus(u"0"), scene);
//   status.SetOwnsStatus(true);                 // its destruction deletes the status
//
// Copies never own the kernel status: only the entry that captured it does,
// so a status is deleted exactly once, by its owner. The status file name
// "ox_<GUID>.geostate" is derived from the entry GUID the first time it is
// asked for.
#pragma once

#include <memory>

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/com/guid.h"
#include "utility/gp_transform.h"
#include "viewer3d/gl/gl_color.h"

class OX_LoadingContext;
class OX_SceneGraph3;

class OX_GeometryState {
 public:
  static constexpr int kNodeEntry = 0;
  static constexpr int kKernelStatusEntry = 1;

  OX_GeometryState() = default;
  // The entry GUID from its registry text ("{8-4-4-4-12}"); zero when malformed.
  explicit OX_GeometryState(const WCHAR* guidText);
  OX_GeometryState(const OX_GeometryState& other);
  OX_GeometryState& operator=(const OX_GeometryState&) = delete;
  virtual ~OX_GeometryState();

  // The display mode by name (see the table in the source); a name of
  // fewer than two characters gives -1 and leaves the modified flag clear.
  void SetDisplayMode(const WCHAR* name);
  static int DisplayModeCode(ks::wstring_view name);
  // Entry GUID in registry form with braces.
  ks::wstring GetGuidText() const;
  const ks::wstring& GetFileName();

  bool SetKernelStatus(int statusId, OX_SceneGraph3* scene);
  bool ReleaseStatus();
  bool SaveStatusFile(const WCHAR* folder);
  bool LoadStatusFile(OX_LoadingContext* context, OX_SceneGraph3* scene, const WCHAR* fileName);

  void SetTransformMatrix(const double values[16]);
  void Translate(double x, double y, double z);
  void Rotate(double axisX, double axisY, double axisZ, double radians);
  void ResetTransform();
  void SetTransform(const GP_Transform<double>& transform);

  int GetNodeId() const { return m_nodeId; }
  void SetNodeId(int id) { m_nodeId = id; }
  const ks::wstring& GetNodeGuid() const { return m_nodeGuid; }
  void SetNodeGuid(ks::wstring guid) { m_nodeGuid = std::move(guid); }
  int GetStatusId() const { return m_statusId; }
  const GUID& GetGuid() const { return m_guid; }
  bool OwnsStatus() const { return m_ownsStatus; }
  void SetOwnsStatus(bool owns) { m_ownsStatus = owns; }
  int GetDisplayMode() const { return m_displayMode; }
  void SetDisplayModeCode(int code);
  const ks::wstring& GetDisplayModeName() const { return m_displayModeName; }
  const GL_Color* GetExternalColor() const { return m_external.get(); }
  const GL_Color* GetInternalColor() const { return m_internal.get(); }
  void SetExternalColor(const GL_Color& colour);
  void SetInternalColor(const GL_Color& colour);
  float GetTransparency() const { return m_transparency; }
  void SetTransparency(float transparency);
  bool IsModified() const { return m_modified; }
  bool HasTransform() const { return m_hasTransform; }
  int GetKind() const { return m_kind; }
  bool IsKernelStatus() const { return m_kind == kKernelStatusEntry; }
  OX_SceneGraph3* GetScene() const { return m_scene; }
  const GP_Transform<double>& GetTransform() const { return m_transform; }
  // The transform becomes identity without marking a transform (the
  // from-only entries of a transition).
  void ClearTransform() { m_transform.SetIdentity(); }

 private:
  int m_nodeId = -1;
  ks::wstring m_nodeGuid;
  int m_statusId = -1;
  GUID m_guid{};
  bool m_ownsStatus = false;
  ks::wstring m_fileName;
  int m_displayMode = -1;
  ks::wstring m_displayModeName;
  std::unique_ptr<GL_Color> m_external;
  std::unique_ptr<GL_Color> m_internal;
  float m_transparency = -1.0f;
  bool m_modified = false;
  bool m_hasTransform = false;
  int m_kind = kNodeEntry;
  OX_SceneGraph3* m_scene = nullptr;
  GP_Transform<double> m_transform;
};

// The entries a scene link keeps as applied by the last view.
struct OX_PropertyState : OX_GeometryState {
  explicit OX_PropertyState(const OX_GeometryState& entry) : OX_GeometryState(entry) {}
};
