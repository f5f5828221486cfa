/*
 * Records a view state (camera, cross-section, geometry entries and markup states) and plays it
 * back, at once through Apply or as a blend of two states through Interpolate. Capture fills a
 * state from a viewport and a scene. Camera, section and entries are private copies, while markup
 * states are shared by reference count. An entry with node id 0 stands for a whole kernel status,
 * which the scene deletes when the owning entry goes. Interpolate stores the blended camera and
 * section in this object but sends geometry and markups straight to the scene and the markup
 * graph.
 */
#include "viewer3d/views/ox_state.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "markups/imarkup_graph.h"
#include "markups/iombra_mkstate.h"
#include "platform/base/environment.h"
#include "viewer3d/gl/gl_viewport.h"
#include "viewer3d/iorbis.h"
#include "viewer3d/scene/ox_scene_graph3.h"

namespace {

std::atomic<int> g_oxNextStateNumber{100};

// Copies at most OX_State::kMaxNameLength characters of `text` into a
// zero-filled name field.
void OxStateCopyName(WCHAR (&field)[OX_State::kNameCapacity], const WCHAR* text) {
  // The fill wipes the tail of a longer earlier name and supplies the terminator. It runs before
  // the copy, so the text must not point into the field itself.
  std::fill(std::begin(field), std::end(field), WCHAR{0});
  if (!text) return;
  for (int i = 0; i < OX_State::kMaxNameLength && text[i]; ++i) field[i] = text[i];
}

// If the call fails, for instance because the name does not fit the buffer, the user name is
// empty.
ks::wstring OxStateUserName() {
  WCHAR buffer[255] = {};
  DWORD size = 255;
  if (!GetUserNameW(buffer, &size)) return ks::wstring();
  return ks::wstring(buffer);
}

float OxStateClamp01(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }

// Key of the work list's (node id, kind) pairs.
long long OxStateEntryKey(const OX_GeometryState& entry) {
  // The low bit holds the kind and the rest the node id, so node 5 gives 10 or 11. Widening before
  // the shift keeps large ids from overflowing.
  return (static_cast<long long>(entry.GetNodeId()) << 1) | (entry.GetKind() & 1);
}

// Shows or hides a node for a display mode (0 hides; above 0 shows it in that mode).
void OxStateApplyMode(OX_SceneGraph3* scene, int node, int mode) {
  // A negative mode, meaning none was set, leaves the node as it is. Unhiding comes with every
  // positive mode because an earlier state may have hidden the node.
  if (mode == 0) {
    scene->Hide(node, true);
  } else if (mode > 0) {
    scene->Hide(node, false);
    scene->SetShadeMode(node, mode);
  }
}

}  // namespace

// Both time stamps start out equal. The second is initialised from the first, so m_created must
// stay declared before m_changed.
OX_State::OX_State() : m_created(VelTime::Now()), m_changed(m_created), m_creator(OxStateUserName()) {
  m_changer = m_creator;
}

OX_State::OX_State(const GL_Camera& camera) : OX_State() { m_camera = std::make_unique<GL_Camera>(camera); }

// The copy keeps the state number and gets its own camera, section and entries. Its entries do not
// own their kernel statuses, so those ids are good only until the owning original releases them.
// Markup states are shared, and each gets one more reference.
OX_State::OX_State(const OX_State& other)
    : OX_Object(other),
      m_start(other.m_start),
      m_autoJump(other.m_autoJump),
      m_camera(other.m_camera ? std::make_unique<GL_Camera>(*other.m_camera) : nullptr),
      m_hasCrossSection(other.m_hasCrossSection && other.m_crossSection),
      m_crossSection(other.m_crossSection ? std::make_unique<GL_CrossSection>(*other.m_crossSection) : nullptr),
      m_stateNumber(other.m_stateNumber),
      m_created(other.m_created),
      m_changed(other.m_changed),
      m_creator(other.m_creator),
      m_changer(other.m_changer),
      m_hidden(other.m_hidden),
      m_viewByPlane(other.m_viewByPlane),
      m_planeNormal(other.m_planeNormal),
      m_planeOrigin(other.m_planeOrigin),
      m_keptMarkups(other.m_keptMarkups) {
  std::copy(std::begin(other.m_name), std::end(other.m_name), m_name);
  std::copy(std::begin(other.m_nextName), std::end(other.m_nextName), m_nextName);
  m_entries.reserve(other.m_entries.size());
  for (const auto& entry : other.m_entries) m_entries.push_back(std::make_unique<OX_GeometryState>(*entry));
  for (IOmbra_MKState* markup : other.m_markups) AddMarkupState(markup);
}

// Dropping the entries deletes the statuses they own, so the scene must still exist here. The
// markup references are raw pointers and have to be given back by hand.
OX_State::~OX_State() {
  m_entries.clear();
  ClearMarkupStates();
}

void OX_State::AssignStateNumber() { m_stateNumber = g_oxNextStateNumber.fetch_add(1); }

// Counting starts over at 100, so new numbers can repeat those of states that are still alive.
void OX_State::ResetStateNumbers() { g_oxNextStateNumber = 100; }

OX_State& OX_State::CaptureCamera(const GL_Viewport& viewport) {
  const GL_Camera* camera = viewport.GetCamera();
  // A viewport without a camera clears the stored one.
  m_camera = camera ? std::make_unique<GL_Camera>(*camera) : nullptr;
  return *this;
}

void OX_State::SetCameraIfNone(const GL_Camera* camera) {
  if (!m_camera && camera) m_camera = std::make_unique<GL_Camera>(*camera);
}

void OX_State::SetCamera(const GL_Camera& camera) { m_camera = std::make_unique<GL_Camera>(camera); }

// The reference holds only until the camera is replaced, as SetCamera and CaptureCamera do.
GL_Camera& OX_State::EnsureCamera() {
  if (!m_camera) m_camera = std::make_unique<GL_Camera>();
  return *m_camera;
}

void OX_State::SetCrossSection(const GL_CrossSection& section) {
  if (section.IsEnabled()) {
    m_hasCrossSection = true;
    m_crossSection = std::make_unique<GL_CrossSection>(section);
  } else {
    m_hasCrossSection = false;  // the stored plane stays but no longer counts
  }
}

void OX_State::SetViewByPlane(const GP_UnitVector<double>& normal, const GP_Point<double>& origin) {
  m_viewByPlane = true;
  m_planeNormal = normal;
  m_planeOrigin = origin;
}

// Turns the camera to look along the plane normal; without a plane set by SetViewByPlane it does
// nothing. The result depends on whether the line of sight runs within the plane or crosses it.
void OX_State::AlignCameraToPlane(const GP_Point<double>& eye, const GP_Point<double>& target) {
  if (!m_viewByPlane) return;
  GL_Camera& camera = EnsureCamera();
  const GP_Vector<double> sight = target - eye;
  const GP_UnitVector<double> u(sight);
  // Both vectors have unit length, so a dot product near 0 means that the sight is parallel to the
  // plane. The target and its distance are then kept: with normal (0,0,1), eye (10,0,0) and target
  // (0,0,0), the eye moves to (0,0,10).
  if (std::fabs(u.Dot(m_planeNormal)) < 1e-6) {
    const double distance = sight.Length();
    camera.SetEye(target + m_planeNormal * distance);
    camera.SetTarget(target);
  } else {
    // Otherwise the plane origin becomes the target, seen from as far away as the eye was from it.
    // With normal (0,0,1), eye (3,0,4) and origin (0,0,0), the eye moves to (0,0,5).
    const double distance = (m_planeOrigin - eye).Length();
    camera.SetEye(m_planeOrigin + m_planeNormal * distance);
    camera.SetTarget(m_planeOrigin);
  }
}

// Without a scene, the section and the geometry entries stay as they are and only markups and
// camera are taken.
void OX_State::Capture(const GL_Viewport& viewport, OX_SceneGraph3* scene, const OX_State* markupSource) {
  if (scene) {
    GP_Point<double> point;
    GP_UnitVector<double> normal;
    if (scene->GetCrossSectionPlane(u"0", point, normal) && scene->IsCrossSectionEnabled()) {
      m_crossSection = std::make_unique<GL_CrossSection>(true, point, normal);
      m_hasCrossSection = true;
    } else {
      RemoveCrossSection();
    }
    CaptureGeometryStatus(scene->CaptureStatus(u"0"), scene);
    // Has to follow the capture, which adds the new entry. The flag goes to all entries but has an
    // effect only on kernel statuses, since ReleaseStatus ignores the rest.
    SetOwnsStatus(true);
  }
  // With this state as its own source, clearing the list would lose the markups before they could
  // be copied.
  if (markupSource && markupSource != this) {
    ClearMarkupStates();
    for (IOmbra_MKState* markup : markupSource->m_markups) AddMarkupState(markup);
  }
  CaptureCamera(viewport);
}

void OX_State::ApplyCrossSection(IOrbis* control, OX_SceneGraph3* scene) const {
  if (m_crossSection) {
    if (scene) {
      // The plane is handed over even when the section is off; it counts as on only if both the
      // section and this state's own flag say so.
      scene->SetCrossSectionPlane(-1, m_crossSection->GetPoint(), m_crossSection->GetNormal());
      scene->SetCrossSectionEnabled(m_crossSection->IsEnabled() && m_hasCrossSection);
    }
    if (control) control->SceneEnableXSection(m_crossSection->IsEnabled() && m_hasCrossSection ? VARIANT_TRUE : VARIANT_FALSE);
  } else {
    if (scene) scene->SetCrossSectionEnabled(false);
    if (control) control->SceneEnableXSection(VARIANT_FALSE);
  }
}

// Entries are applied in list order, so a later entry for the same node overrides an earlier one.
void OX_State::Apply(IOrbis* control, OX_SceneGraph3* scene, IMarkupGraph* markups) const {
  ApplyCrossSection(control, scene);
  if (scene) {
    // Starts empty so that the list ends up describing this state alone. Only node entries are
    // added to it, because a kernel status leaves the loop early.
    scene->appliedPropertyStates.clear();
    for (const auto& entry : m_entries) {
      if (entry->IsKernelStatus()) {
        scene->ApplyStatus(entry->GetStatusId());
        continue;
      }
      const int node = entry->GetNodeId();
      scene->SetExplodeTransform(node, entry->GetTransform());
      OxStateApplyMode(scene, node, entry->GetDisplayMode());
      if (entry->GetExternalColor()) scene->SetColor(node, *entry->GetExternalColor());
      if (entry->GetTransparency() >= 0.0f) scene->SetTransparency(node, entry->GetTransparency());
      scene->appliedPropertyStates.push_back(std::make_shared<const OX_PropertyState>(*entry));
    }
  }
  if (markups)
    for (IOmbra_MKState* markup : m_markups) markups->Apply(markup);
}

// Shows the point t between two states, with 0 standing for the first and 1 for the second. This
// object is the working state that receives the blended camera and section.
void OX_State::Interpolate(double t, const OX_State& from, const OX_State& to, OX_SceneGraph3* scene,
                           IMarkupGraph* markups) {
  if (from.m_camera || to.m_camera) {
    GL_Camera& camera = EnsureCamera();
    // If only one side has a camera, it is used unchanged for every t.
    if (from.m_camera && to.m_camera)
      camera.Interpolate(t, *from.m_camera, *to.m_camera);
    else
      camera.CopyFrom(from.m_camera ? *from.m_camera : *to.m_camera);
  }

  // The distance by which a missing section plane is set back below: that of the first camera, or
  // 100 unless both states have one.
  const double d = from.m_camera && to.m_camera ? from.m_camera->GetDistance() : 100.0;
  const GL_CrossSection* a = from.GetCrossSection();
  const GL_CrossSection* b = to.GetCrossSection();
  const bool aOn = a && a->IsEnabled(), bOn = b && b->IsEnabled();
  // With no section enabled on either side, the one stored in this object is left alone.
  if (aOn || bOn) {
    if (!m_crossSection) m_crossSection = std::make_unique<GL_CrossSection>();
    m_hasCrossSection = true;
    if (aOn && bOn) {
      m_crossSection->Interpolate(t, *a, *b);
    } else if (bOn) {
      // The first state has no section, so the plane starts set back along its own normal and
      // moves into place. With the plane at the origin, normal (0,0,1) and d = 100, it starts at z
      // = -100.
      const GL_CrossSection start(b->IsEnabled(), b->GetPoint() - b->GetNormal() * d, b->GetNormal());
      m_crossSection->Interpolate(t, start, *b);
    } else {
      // The reverse case: the plane withdraws by the same distance until the cut is gone.
      const GL_CrossSection end(a->IsEnabled(), a->GetPoint() - a->GetNormal() * d, a->GetNormal());
      m_crossSection->Interpolate(t, *a, end);
    }
  }

  if (scene) InterpolateGeometry(t, from, to, scene);

  if (markups)
    for (IOmbra_MKState* s : to.m_markups) {
      LONG sid = 0;
      if (FAILED(s->GetID(&sid))) continue;
      for (IOmbra_MKState* f : from.m_markups) {
        LONG fid = 0;
        if (SUCCEEDED(f->GetID(&fid)) && fid == sid) markups->Interpolate(t, f, s);
      }
    }
}

// Blends each work entry with its partner in the from-list, or with what the scene holds if it has
// none. The work list is made of copies, so clearing a transform in it does not change either
// state.
void OX_State::InterpolateGeometry(double t, const OX_State& from, const OX_State& to, OX_SceneGraph3* scene) const {
  const Entries& fromList = from.m_entries;
  // The work list: the to-entries, then the from-only entries moving back
  // to the identity transform.
  std::vector<std::unique_ptr<OX_GeometryState>> work;
  work.reserve(to.m_entries.size() + fromList.size());
  std::unordered_set<long long> present;
  for (const auto& entry : to.m_entries) {
    work.push_back(std::make_unique<OX_GeometryState>(*entry));
    // The key includes the kind, so a kernel status with node id 0 does not stand in for a node
    // entry with the same id.
    present.insert(OxStateEntryKey(*entry));
  }
  for (const auto& entry : fromList)
    if (!present.count(OxStateEntryKey(*entry))) {
      auto copy = std::make_unique<OX_GeometryState>(*entry);
      copy->ClearTransform();
      work.push_back(std::move(copy));
    }

  // An index of the from-list by node id keeps the scan's answer (the first
  // entry in list order with that id) without a scan per entry; the kernel
  // statuses are kept in order for the status pairs.
  std::unordered_map<int, size_t> firstByNode;
  firstByNode.reserve(fromList.size());
  std::vector<size_t> statuses;
  for (size_t i = 0; i < fromList.size(); ++i) {
    // emplace does not overwrite: if a node stands at 2 and again at 5, index 2 stays.
    firstByNode.emplace(fromList[i]->GetNodeId(), i);
    if (fromList[i]->IsKernelStatus()) statuses.push_back(i);
  }

  const float tf = static_cast<float>(t);
  for (const auto& c : work) {
    const int node = c->GetNodeId();
    const auto hit = firstByNode.find(node);
    // The scan applies every status pair before it meets the first entry
    // of the node that is not itself a status pair (where it stops).
    size_t stop = fromList.size();
    const OX_GeometryState* match = nullptr;
    bool statusApplied = false;
    if (c->IsKernelStatus()) {
      // The search can begin at the first entry with this id, as nothing before it can match. For
      // a from-list of status, node entry, status, all with id 0, the stop is 1 and only the first
      // status is paired.
      for (size_t i = hit == firstByNode.end() ? fromList.size() : hit->second; i < fromList.size(); ++i)
        if (fromList[i]->GetNodeId() == node && !fromList[i]->IsKernelStatus()) {
          stop = i;
          match = fromList[i].get();
          break;
        }
      for (size_t i : statuses) {
        // The indices were collected in rising order, so all the following ones lie past the stop
        // as well.
        if (i >= stop) break;
        scene->ApplyInterpolatedStatus(fromList[i]->GetStatusId(), c->GetStatusId(), tf);
        statusApplied = true;
      }
    } else if (hit != firstByNode.end()) {
      match = fromList[hit->second].get();
    }

    if (match) {
      const OX_GeometryState& f = *match;
      scene->SetExplodeTransform(node, GP_Transform<double>::Interpolate(f.GetTransform(), c->GetTransform(), t));
      const int mode = c->GetDisplayMode();
      // Hiding waits until the second half, so the node stays in view up to t = 0.5, while showing
      // takes effect as soon as t leaves 0.
      if (mode == 0 && t > 0.5) scene->Hide(node, true);
      if (mode > 0 && t > 0.0) OxStateApplyMode(scene, node, mode);
      if (f.GetTransparency() >= 0.0f || c->GetTransparency() >= 0.0f) {
        float start = f.GetTransparency();
        // If the first state sets no transparency, the blend starts from the scene's value, or
        // from 0 if the scene has none to give.
        if (start < 0.0f && !scene->GetTransparency(node, start)) start = 0.0f;
        start = OxStateClamp01(start);
        // From 0.2 to 0.6 at t = 0.25 this gives 0.75 * 0.2 + 0.25 * 0.6 = 0.3. Without a target
        // value the start value is held.
        const float value =
            c->GetTransparency() >= 0.0f ? (1.0f - tf) * start + tf * OxStateClamp01(c->GetTransparency()) : start;
        scene->SetTransparency(node, value);
      }
      // The first pass handles the external colour and the second the internal one. A side without
      // a start colour in either the entry or the scene is skipped, and one without a target
      // colour keeps its start.
      for (int inside = 0; inside < 2; ++inside) {
        const GL_Color* fc = inside ? f.GetInternalColor() : f.GetExternalColor();
        const GL_Color* cc = inside ? c->GetInternalColor() : c->GetExternalColor();
        if (!fc && !cc) continue;
        GL_Color start;
        if (fc) {
          start = *fc;
        } else if (!(inside ? scene->GetInternalColor(node, start) : scene->GetColor(node, start))) {
          continue;
        }
        const GL_Color value = cc ? GL_Color::Blend(start, *cc, t) : start;
        if (inside)
          scene->SetInternalColor(node, value);
        else
          scene->SetColor(node, value);
      }
      continue;
    }
    if (statusApplied || c->IsKernelStatus()) continue;  // a status without partner is applied at the end

    // No partner: the transform is blended from the one the scene holds now and the colours from
    // black. Display mode and transparency are not blended but set directly.
    GP_Transform<double> current;
    scene->GetExplodeTransform(node, current);
    scene->SetExplodeTransform(node, GP_Transform<double>::Interpolate(current, c->GetTransform(), t));
    OxStateApplyMode(scene, node, c->GetDisplayMode());
    if (c->GetTransparency() == 1.0f)
      scene->SetShadeMode(node, 0);
    else if (c->GetTransparency() > 0.0f)
      scene->SetTransparency(node, c->GetTransparency());
    const GL_Color black(0.0f, 0.0f, 0.0f);
    if (c->GetExternalColor()) scene->SetColor(node, GL_Color::Blend(black, *c->GetExternalColor(), t));
    if (c->GetInternalColor()) scene->SetInternalColor(node, GL_Color::Blend(black, *c->GetInternalColor(), t));
  }
}

// The stored copy does not own a kernel status, whatever the given entry says; SetOwnsStatus can
// hand ownership over later.
void OX_State::AddGeometryState(const OX_GeometryState& entry) {
  m_entries.push_back(std::make_unique<OX_GeometryState>(entry));
}

bool OX_State::CaptureGeometryStatus(int statusId, OX_SceneGraph3* scene) {
  auto entry = std::make_unique<OX_GeometryState>();
  entry->SetNodeId(0);
  entry->SetKernelStatus(statusId, scene);
  // Destroying the replaced entries releases the statuses they own.
  std::erase_if(m_entries, [](const std::unique_ptr<OX_GeometryState>& e) { return e->GetNodeId() == 0; });
  // Added only after the erase, which would otherwise remove it too, as its node id is 0.
  m_entries.push_back(std::move(entry));
  return true;
}

// Updates the first entry of the node, keeping its colours and mode, and appends a new entry only
// if there is none.
bool OX_State::RecordNodeTransform(int nodeId, const double matrix[16]) {
  GP_Transform<double> transform(matrix);
  for (auto& entry : m_entries)
    if (entry->GetNodeId() == nodeId) {
      entry->SetTransform(transform);
      return true;
    }
  auto entry = std::make_unique<OX_GeometryState>();
  entry->SetNodeId(nodeId);
  entry->SetTransform(transform);
  m_entries.push_back(std::move(entry));
  return true;
}

// Appends without looking for an existing entry; as Apply runs in list order, the identity set
// last prevails there.
bool OX_State::ResetNodeTransform(int nodeId) {
  auto entry = std::make_unique<OX_GeometryState>();
  entry->SetNodeId(nodeId);
  entry->ResetTransform();
  m_entries.push_back(std::move(entry));
  return true;
}

bool OX_State::HasNodeEntry(int nodeId) const {
  return std::any_of(m_entries.begin(), m_entries.end(), [&](const auto& e) { return e->GetNodeId() == nodeId; });
}

void OX_State::SetOwnsStatus(bool owns) {
  for (auto& entry : m_entries) entry->SetOwnsStatus(owns);
}

// Only the first entry is written. True says that it was a kernel status with a scene and a
// folder, not that the file was stored.
bool OX_State::SaveGeometryStatus(const WCHAR* folder) {
  return HasEncodedGeometry() && m_entries.front()->SaveStatusFile(folder);
}

void OX_State::AddMarkupState(IOmbra_MKState* state) {
  if (!state) return;
  state->AddRef();
  m_markups.push_back(state);
}

void OX_State::ClearMarkupStates() {
  // The list holds plain pointers, so each reference taken by AddMarkupState must be released
  // before the list is emptied.
  for (IOmbra_MKState* markup : m_markups) markup->Release();
  m_markups.clear();
}

// Longer text is cut at kMaxNameLength, and null clears the name.
void OX_State::SetName(const WCHAR* text) { OxStateCopyName(m_name, text); }

void OX_State::SetNextStateName(const WCHAR* text) { OxStateCopyName(m_nextName, text); }
