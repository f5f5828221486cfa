// The control's captured views: the list by number, the cursor and history
// of ViewGetFirst / ViewGetNext / ViewGetPrev, the start view, names, authors
// and times, and the members that replace one part of a view's content.
#include <algorithm>
#include <cwctype>

#include "platform/com/bstr.h"
#include "platform/ui/paint.h"
#include "viewer3d/iks_node.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"

namespace {

// A view with this name, in any casing, is treated as hidden by OrbisViewCountsHidden even when
// its own hidden flag is off.
constexpr const char16_t* kOrbisLegacyStartView = u"Panoptic40 Start View";

// The names of the standard views 0 to 16 (7 and 8 have none).
const char16_t* OrbisStandardViewName(long id) {
  // The index is the view number itself, so the two null slots must stay: without them 9 would no
  // longer land on "Cross-Section", nor 11 on "Front".
  static const char16_t* const kNames[17] = {u"Free View",        u"Front Isometric",  u"Back Isometric",
                                             u"Top Isometric",    u"Bottom Isometric", u"Right Isometric",
                                             u"Left Isometric",   nullptr,             nullptr,
                                             u"Cross-Section",    u"2D View",          u"Front",
                                             u"Back",             u"Top",              u"Bottom",
                                             u"Right",            u"Left"};
  // Null comes back for 7, 8 and every number outside the table, so a caller has to rule those out
  // before using the result as text.
  return id >= 0 && id <= 16 ? kNames[id] : nullptr;
}

// Compares one UTF-16 unit at a time after std::towlower, so the C locale decides which letters
// have a lower case.
bool OrbisSameIgnoringCase(ks::wstring_view a, ks::wstring_view b) {
  // Equal lengths are required first; the loop below indexes both texts with the same i.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i]))) return false;
  return true;
}

// Hidden here means skipped by ViewGetFirst and ViewGetNext, and open to removal by
// ClearStartViews when the view also carries the start mark. Lookups by number, by name or by
// start mark do not ask this.
bool OrbisViewCountsHidden(const OX_State& state) {
  return state.IsHidden() || OrbisSameIgnoringCase(state.GetName(), kOrbisLegacyStartView);
}

// Makes `text` at most 240 characters long.
ks::wstring OrbisViewName(BSTR text) {
  // A null BSTR counts as an empty name.
  ks::wstring name = text ? ks::wstring(ks::BstrView(text)) : ks::wstring();
  if (name.size() > OX_State::kMaxNameLength) name.resize(OX_State::kMaxNameLength);
  return name;
}

// The view and its camera each hold the name, so a rename has to set both. The camera receives
// what the state reports after SetName; a view without a camera just keeps its own name.
void OrbisSetViewName(OX_State& state, const WCHAR* name) {
  state.SetName(name);
  if (GL_Camera* camera = state.GetCamera()) camera->SetName(state.GetName());
}

bool OrbisTimeFields(const VelTime& time, INT* year, INT* month, INT* day, INT* hour, INT* minute, INT* second) {
  // The fields go into locals first, so the caller's six values stay as they were when the time
  // cannot be converted.
  int f[6] = {};
  if (!time.GetLocal(f[0], f[1], f[2], f[3], f[4], f[5])) return false;
  *year = f[0], *month = f[1], *day = f[2], *hour = f[3], *minute = f[4], *second = f[5];
  return true;
}

}  // namespace

// --- internal operations ------------------------------------------------------------

OX_State* Orbis::FindView(long id) {
  // The number -1 stands for the current view. The pointer returned is still owned by views_ and
  // dies with its entry, so it must not be kept across DeleteView, DiscardViews or
  // ClearStartViews.
  if (views_.empty()) return nullptr;
  if (id == -1) id = currentView_;
  const auto it = views_.find(id);
  return it == views_.end() ? nullptr : it->second.get();
}

// Takes ownership of the state, numbers it, names it and stores it under that number; -1 is
// returned for a null state. A state that is unnamed or called "NoName" gets a name from its
// number, so number 104 becomes "View#104".
long Orbis::AddView(std::unique_ptr<OX_State> state) {
  if (!state) return -1;
  state->AssignStateNumber();
  const long id = state->GetStateNumber();
  const ks::wstring name(state->GetName());
  if (name.empty() || name == u"NoName") {
    const ks::wstring numbered = u"View#" + ks::ToUtf16(std::to_string(id));
    OrbisSetViewName(*state, numbered.c_str());
  } else {
    // The name does not change here; setting it again passes it on to the camera.
    OrbisSetViewName(*state, name.c_str());
  }
  // This must run before the new state enters views_, otherwise its own start mark would be
  // cleared, or the state erased if it counts as hidden. The newest start view therefore wins.
  if (state->IsStart()) ClearStartViews();
  views_[id] = std::move(state);
  return id;
}

// Removes the start mark from all stored views. The first marked view that also counts as hidden
// is not kept at all but erased, so pointers from FindView may be dead after this call.
void Orbis::ClearStartViews() {
  for (auto it = views_.begin(); it != views_.end(); ++it)
    if (it->second->IsStart() && OrbisViewCountsHidden(*it->second)) {
      // The key is read before the erase, because the iterator is invalid afterwards; that is also
      // why the loop breaks instead of going on.
      if (currentView_ == it->first) currentView_ = -1;
      views_.erase(it);
      break;
    }
  for (auto& [id, view] : views_) view->SetStart(false);
}

// Needs at least one viewport and an existing view; otherwise nothing changes and false is
// returned. No event is raised here, that is left to ViewDelete.
bool Orbis::DeleteView(long id) {
  if (viewports_.empty() || !FindView(id)) return false;
  LONG ignored = 0;
  // The viewport is switched to view 0 while the state still exists; the erase that follows
  // destroys it.
  ViewportSetView(-1, 0, &ignored);
  views_.erase(id);
  if (currentView_ == id) currentView_ = -1;
  // The views menu's items come with the menus.
  return true;
}

void Orbis::DiscardViews(bool raiseEvents) {
  // The numbers are copied out first, because the events are raised only after the list, the
  // cursor and the history have been cleared. A handler that calls back into the control then
  // finds no old view.
  std::vector<long> ids;
  for (const auto& [id, view] : views_) ids.push_back(id);
  views_.clear();
  currentView_ = viewCursor_ = -1;
  viewHistory_.clear();
  OX_State::ResetStateNumbers();
  if (raiseEvents)
    for (long id : ids) events_.Fire_ViewRemoved(id);
}

void Orbis::ShowStartView() {
  LONG start = -1;
  ViewGetStart(&start);
  // ViewGetStart leaves -1 both when no view carries the mark and when the control is not ready;
  // in either case the viewport is left alone.
  if (start < 0) return;
  // The document opens on its start view at once, without a transition.
  const bool animate = animateTransitions_;
  animateTransitions_ = false;
  LONG ignored = 0;
  ViewportSetView(-1, start, &ignored);
  // The user's setting is put back, so the switch without animation applies to this one call.
  animateTransitions_ = animate;
}

// --- listing ----------------------------------------------------------------------

HRESULT Orbis::ViewGetFirst(LONG* id) {
  if (!id) return E_POINTER;
  *id = -1;
  if (!IsReady()) return S_OK;
  // Walks the map from its first key and stops at the first view that does not count as hidden.
  // With views 100, 101 (hidden) and 102, ViewGetFirst gives 100, ViewGetNext gives 102 and then
  // -1, and ViewGetPrev goes back to 100.
  for (const auto& [number, view] : views_)
    if (!OrbisViewCountsHidden(*view)) {
      viewCursor_ = *id = number;
      // The history is not emptied here, so ViewGetPrev can step back beyond the latest
      // ViewGetFirst.
      viewHistory_.push_back(number);
      break;
    }
  return S_OK;
}

HRESULT Orbis::ViewGetNext(LONG* id) {
  if (!id) return E_POINTER;
  *id = -1;
  if (!IsReady()) return S_OK;
  // upper_bound looks for the next higher number rather than for the cursor's own entry, so the
  // walk continues even if the view under the cursor has been deleted. A cursor of -1 starts at
  // the front.
  for (auto it = views_.upper_bound(viewCursor_); it != views_.end(); ++it)
    if (!OrbisViewCountsHidden(*it->second)) {
      viewCursor_ = *id = it->first;
      viewHistory_.push_back(it->first);
      return S_OK;
    }
  // Parking the cursor on the highest number makes further calls return -1 until a view with a
  // higher number is added. Nothing is put on the history.
  viewCursor_ = views_.empty() ? -1 : views_.rbegin()->first;  // at the end
  return S_OK;
}

// The top of the history is the view reported last, so it is popped and the one beneath is
// reported. The cursor does not move: a ViewGetNext after this continues from the cursor, not from
// the view returned here.
HRESULT Orbis::ViewGetPrev(LONG* id) {
  if (!id) return E_POINTER;
  *id = -1;
  if (!IsReady() || viewHistory_.empty()) return S_OK;
  const long popped = viewHistory_.back();
  viewHistory_.pop_back();
  // The oldest entry is put back, so the history never runs empty through this method and repeated
  // calls at the beginning keep giving -1.
  if (viewHistory_.empty()) {
    viewHistory_.push_back(popped);
    return S_OK;
  }
  const long last = viewHistory_.back();
  // A view deleted since it was listed gives -1. Its number stays on top of the history and is
  // popped by the next call, which then reaches the entry before it.
  if (views_.count(last)) *id = last;
  return S_OK;
}

HRESULT Orbis::ViewGetStart(LONG* id) {
  if (!id) return E_POINTER;
  *id = -1;
  if (!IsReady()) return S_OK;
  // There is no early exit, so the highest number wins if several views are marked. Hidden views
  // are considered too.
  for (const auto& [number, view] : views_)
    if (view->IsStart()) *id = number;
  return S_OK;
}

HRESULT Orbis::ViewSetAsStart(LONG viewID, LONG* id) {
  if (!id) return E_POINTER;
  *id = -1;
  if (!IsReady()) return S_OK;
  // The old mark goes before the lookup, so a viewID that matches no view leaves the control
  // without a start view. Unlike ClearStartViews, no view is erased.
  for (auto& [number, view] : views_) view->SetStart(false);
  if (OX_State* view = FindView(viewID)) {
    view->SetStart(true);
    *id = viewID;
  }
  // The views menu's check marks come with the menus; the section handler
  // with the cross-section members.
  if (scene_ && scene_->IsCrossSectionEnabled()) SceneEnableXSectionHandler(VARIANT_TRUE);
  return S_OK;
}

HRESULT Orbis::ViewGetName(LONG viewID, BSTR* name) {
  if (!name) return E_POINTER;
  *name = nullptr;
  if (!IsReady()) return S_OK;
  // Standard numbers are answered from the table without looking at the list. Excluding 7 and 8
  // keeps the table's null entries out of NewBstr; those two are looked up like captured views,
  // and an unknown number yields an empty string.
  if (viewID != 7 && viewID != 8 && viewID >= 0 && viewID <= 16) {
    *name = ks::NewBstr(OrbisStandardViewName(viewID));
  } else if (OX_State* view = FindView(viewID)) {
    *name = ks::NewBstr(view->GetName());
  } else {
    *name = ks::NewBstr(u"");
  }
  return S_OK;
}

// The name is cut to the permitted length, and no check is made that it is unique. ViewGetID
// reports the lowest number among views of the same name.
HRESULT Orbis::ViewSetName(LONG viewID, BSTR Name, LONG* id) {
  if (!id) return E_POINTER;
  *id = -1;
  if (!IsReady()) return S_OK;
  if (OX_State* view = FindView(viewID)) {
    OrbisSetViewName(*view, OrbisViewName(Name).c_str());
    *id = viewID;
  }
  return S_OK;
}

HRESULT Orbis::ViewGetID(BSTR viewName, LONG* viewID) {
  if (!viewID) return E_POINTER;
  *viewID = -1;
  if (!IsReady()) return S_OK;
  // The comparison is exact, including case, and hidden views take part. A null name searches for
  // a view whose name is empty.
  const ks::wstring_view wanted = viewName ? ks::BstrView(viewName) : ks::wstring_view();
  for (const auto& [number, view] : views_)
    if (wanted == view->GetName()) {
      *viewID = number;
      break;
    }
  return S_OK;
}

HRESULT Orbis::ViewDelete(LONG viewID, LONG* resID) {
  if (!resID) return E_POINTER;
  *resID = -1;
  // Numbers 1 to 98 are refused. DeleteView stands last in the condition because it changes the
  // list and must run only once the other tests have passed.
  if (IsReady() && !(viewID >= 1 && viewID <= 98) && DeleteView(viewID)) *resID = viewID;
  // The event follows every call that gets past the null check, so resID, not the event, tells
  // whether a view was deleted.
  events_.Fire_ViewRemoved(viewID);
  return S_OK;
}

HRESULT Orbis::ViewDeleteAll() {
  if (!IsReady()) return S_OK;
  DiscardViews(true);
  return S_OK;
}

HRESULT Orbis::ViewSetHidden(LONG viewID, VARIANT_BOOL flag, LONG* res) {
  if (!res) return E_POINTER;
  *res = -1;
  if (OX_State* view = FindView(viewID)) {
    // Only VARIANT_TRUE, which is -1, hides the view; a plain 1 counts as false and shows it.
    view->SetHidden(flag == VARIANT_TRUE);
    *res = viewID;
  }
  return S_OK;
}

// --- authors and times --------------------------------------------------------------

HRESULT Orbis::ViewSetCreator(LONG viewID, BSTR Name, INT* viewChanged) {
  if (!viewChanged) return E_POINTER;
  *viewChanged = -1;
  // Numbers from 0 down are refused before the lookup, so -1 does not stand for the current view
  // in the author and time methods.
  if (!IsReady() || viewID <= 0) return S_OK;
  if (OX_State* view = FindView(viewID)) view->SetCreator(Name ? ks::wstring(ks::BstrView(Name)) : ks::wstring());
  return S_OK;
}

HRESULT Orbis::ViewSetChanger(LONG viewID, BSTR Name, INT* viewChanged) {
  if (!viewChanged) return E_POINTER;
  *viewChanged = -1;
  if (!IsReady() || viewID <= 0) return S_OK;
  if (OX_State* view = FindView(viewID)) view->SetChanger(Name ? ks::wstring(ks::BstrView(Name)) : ks::wstring());
  return S_OK;
}

HRESULT Orbis::ViewGetCreator(LONG viewID, BSTR* Name, INT* viewChanged) {
  if (!Name || !viewChanged) return E_POINTER;
  *viewChanged = -1;
  if (!IsReady() || viewID <= 0) return S_OK;
  // At most 255 characters are handed out; substr returns shorter text whole.
  if (OX_State* view = FindView(viewID)) *Name = ks::NewBstr(view->GetCreator().substr(0, 255).c_str());
  return S_OK;
}

HRESULT Orbis::ViewGetChanger(LONG viewID, BSTR* Name, INT* viewChanged) {
  if (!Name || !viewChanged) return E_POINTER;
  *viewChanged = -1;
  if (!IsReady() || viewID <= 0) return S_OK;
  if (OX_State* view = FindView(viewID)) *Name = ks::NewBstr(view->GetChanger().substr(0, 255).c_str());
  return S_OK;
}

// The times are local calendar values; whether daylight saving is in effect
// is left to the conversion (a fixed flag would move every time outside
// summer time by an hour).
HRESULT Orbis::ViewSetCreationTime(LONG viewID, INT year, INT month, INT day, INT hour, INT minute, INT second,
                                   INT* viewChanged) {
  if (!viewChanged) return E_POINTER;
  *viewChanged = -1;
  if (!IsReady() || viewID <= 0) return S_OK;
  if (OX_State* view = FindView(viewID)) view->SetCreationTime(VelTime(year, month, day, hour, minute, second, -1));
  return S_OK;
}

HRESULT Orbis::ViewSetChangeTime(LONG viewID, INT year, INT month, INT day, INT hour, INT minute, INT second,
                                 INT* viewChanged) {
  if (!viewChanged) return E_POINTER;
  *viewChanged = -1;
  if (!IsReady() || viewID <= 0) return S_OK;
  if (OX_State* view = FindView(viewID)) view->SetChangeTime(VelTime(year, month, day, hour, minute, second, -1));
  return S_OK;
}

HRESULT Orbis::ViewGetCreationTime(LONG viewID, INT* year, INT* month, INT* day, INT* hour, INT* minute, INT* second,
                                   INT* viewChanged) {
  // All the pointers are checked up front, because OrbisTimeFields writes through the six time
  // pointers without testing them.
  if (!year || !month || !day || !hour || !minute || !second || !viewChanged) return E_POINTER;
  *viewChanged = -1;
  if (!IsReady() || viewID <= 0) return S_OK;
  if (OX_State* view = FindView(viewID))
    OrbisTimeFields(view->GetCreationTime(), year, month, day, hour, minute, second);
  return S_OK;
}

HRESULT Orbis::ViewGetChangeTime(LONG viewID, INT* year, INT* month, INT* day, INT* hour, INT* minute, INT* second,
                                 INT* viewChanged) {
  if (!year || !month || !day || !hour || !minute || !second || !viewChanged) return E_POINTER;
  *viewChanged = -1;
  if (!IsReady() || viewID <= 0) return S_OK;
  if (OX_State* view = FindView(viewID)) OrbisTimeFields(view->GetChangeTime(), year, month, day, hour, minute, second);
  return S_OK;
}

// --- contents -----------------------------------------------------------------------

HRESULT Orbis::ViewHasCamera(LONG viewID, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  // Numbers below 100 answer false without a lookup, which also rules out -1 as the current view.
  // ViewHasGeoState, ViewHasXSection and both removals that return a flag use the same limit.
  const OX_State* view = viewID >= 100 ? FindView(viewID) : nullptr;
  *res = view && view->HasCamera() ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT Orbis::ViewHasGeoState(LONG viewID, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  const OX_State* view = viewID >= 100 ? FindView(viewID) : nullptr;
  *res = view && !view->GeometryStates().empty() ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT Orbis::ViewHasXSection(LONG viewID, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  const OX_State* view = viewID >= 100 ? FindView(viewID) : nullptr;
  *res = view && view->HasCrossSection() ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// No lower limit applies here, so -1 reaches the current view. The event is raised for any view
// found, even one that had no camera.
HRESULT Orbis::ViewRemoveCamera(LONG viewID, INT* viewChanged) {
  if (!viewChanged) return E_POINTER;
  *viewChanged = -1;
  if (OX_State* view = FindView(viewID)) {
    view->ReleaseCamera();
    *viewChanged = viewID;
    events_.Fire_ViewCameraRemoved(viewID);
  }
  return S_OK;
}

HRESULT Orbis::ViewRemoveXSection(LONG viewID, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  OX_State* view = viewID >= 100 ? FindView(viewID) : nullptr;
  // Result and event both depend on a section having been there, unlike ViewRemoveGeoState, which
  // reports success for any view it finds.
  if (view && view->HasCrossSection()) {
    view->RemoveCrossSection();
    *res = VARIANT_TRUE;
    events_.Fire_ViewXSectionRemoved(viewID);
  }
  return S_OK;
}

HRESULT Orbis::ViewRemoveGeoState(LONG viewID, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  if (OX_State* view = viewID >= 100 ? FindView(viewID) : nullptr) {
    view->ClearGeometryStates();
    *res = VARIANT_TRUE;
    events_.Fire_ViewGeoStateRemoved(viewID);
  }
  return S_OK;
}

HRESULT Orbis::ViewUpdateCamera(LONG viewID, LONG viewportsource, INT* viewChanged) {
  if (!viewChanged) return E_POINTER;
  *viewChanged = -1;
  OX_State* view = FindView(viewID);
  // The viewport is looked up only for an existing view, so the single null test below covers both
  // failures.
  OX_Viewport* viewport = view ? FindViewport(viewportsource) : nullptr;
  if (!viewport) return S_OK;
  // This has to be read before the capture, which gives the view its camera; afterwards an added
  // camera could not be told from a changed one.
  const bool had = view->HasCamera();
  view->CaptureCamera(viewport->Record());
  *viewChanged = viewID;
  if (had)
    events_.Fire_ViewCameraChanged(viewID);
  else
    events_.Fire_ViewCameraAdded(viewID);
  return S_OK;
}

HRESULT Orbis::ViewCaptureXSection(LONG viewID, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  OX_State* view = viewID > 99 && scene_ ? FindView(viewID) : nullptr;
  if (!view) return S_OK;
  GP_Point<double> point;
  GP_UnitVector<double> normal;
  scene_->GetCrossSectionPlane(u"0", point, normal);
  const bool had = view->HasCrossSection();
  // The plane is stored even while the scene's section is switched off; the on/off state is kept
  // along with it.
  view->SetCrossSection(GL_CrossSection(scene_->IsCrossSectionEnabled(), point, normal));
  *res = VARIANT_TRUE;
  if (had)
    events_.Fire_ViewXSectionChanged(viewID);
  else
    events_.Fire_ViewXSectionAdded(viewID);
  return S_OK;
}

// Without a node the capture uses the default guid "0"; with one it uses the node's permanent ID.
// A node that cannot supply an ID ends the call with VARIANT_FALSE and the view unchanged.
HRESULT Orbis::ViewCaptureGeoState(LONG viewID, IDispatch* node, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  OX_State* view = viewID > 99 && scene_ ? FindView(viewID) : nullptr;
  if (!view) return S_OK;
  ks::wstring guid = u"0";
  if (node) {
    ks::ComPtr<IKS_Node> part;
    ks::Bstr permanent;
    LONG element = 0;
    if (FAILED(node->QueryInterface(ks::IidOf<IKS_Node>(), part.PutVoid())) || !part ||
        FAILED(part->GetPermanentID(permanent.Out(), &element)) || !permanent.Get())
      return S_OK;
    guid = ks::wstring(ks::BstrView(permanent.Get()));
  }
  const bool had = !view->GeometryStates().empty();
  view->CaptureGeometryStatus(scene_->CaptureStatus(guid.c_str()), scene_.get());
  view->SetOwnsStatus(true);  // the view deletes the statuses it holds when it goes
  *res = VARIANT_TRUE;
  if (had)
    events_.Fire_ViewGeoStateChanged(viewID);
  else
    events_.Fire_ViewGeoStateAdded(viewID);
  return S_OK;
}

HRESULT Orbis::ViewAssignTransformation(LONG viewID, IKS_Node* in, INT* viewChanged) {
  if (!viewChanged) return E_POINTER;
  *viewChanged = -1;
  OX_State* view = IsReady() && viewID > 0 && in ? FindView(viewID) : nullptr;
  if (!view) return S_OK;
  LONG nodeId = -1;
  ks::ComPtr<IKS_NodeMaker> maker;
  double matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  if (FAILED(in->get_id(&nodeId)) || FAILED(in->QueryInterface(ks::IidOf<IKS_NodeMaker>(), maker.PutVoid())) ||
      !maker || FAILED(maker->GetTemporaryTransformation(matrix)))
    return S_OK;
  if (view->RecordNodeTransform(int(nodeId), matrix)) *viewChanged = viewID;
  // This runs whether or not the record above succeeded. Views that already have an entry for the
  // node are left alone; the ones without any are told to reset it.
  for (auto& [number, other] : views_)
    if (!other->HasNodeEntry(int(nodeId))) other->ResetNodeTransform(int(nodeId));
  return S_OK;
}

// --- view by plane ------------------------------------------------------------------

HRESULT Orbis::ViewSetPlaneMode(LONG viewID, double normalX, double normalY, double normalZ, double originX,
                                double originY, double originZ, LONG* resID) {
  // resID repeats viewID whether or not the view exists, and the repaint request below is made in
  // both cases as well.
  if (!resID) return E_POINTER;
  *resID = viewID;
  if (OX_State* view = FindView(viewID)) {
    view->SetViewByPlane(GP_UnitVector<double>(normalX, normalY, normalZ), GP_Point<double>(originX, originY, originZ));
    events_.Fire_ViewCameraChanged(viewID);
  }
  if (ControlWindow()) InvalidateRect(ControlWindow(), nullptr, FALSE);
  return S_OK;
}

HRESULT Orbis::ViewSetPlaneTarget(LONG viewID, double pointX, double pointY, double pointZ, LONG* resID) {
  if (!resID) return E_POINTER;
  *resID = -1;
  if (OX_State* view = FindView(viewID)) {
    // Only the origin is passed on; the plane's normal is set through ViewSetPlaneMode.
    view->SetPlaneOrigin(GP_Point<double>(pointX, pointY, pointZ));
    events_.Fire_ViewCameraChanged(viewID);
  }
  return S_OK;
}

HRESULT Orbis::ViewGetPlaneMode(LONG viewID, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  const OX_State* view = FindView(viewID);
  *res = view && view->IsViewByPlane() ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}
