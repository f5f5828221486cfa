// The camera members: named moves, eye, target and up vector, projection,
// zoom to fit, the zoom window, focus and look-at, applying a view, and the
// projection mode the multi-view layouts follow. A member works on a
// captured view's camera when the id names one, else on the active
// viewport's camera.
#include <cmath>

#include "platform/com/bstr.h"
#include "viewer3d/iks_node.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/viewing/orbis_view_point.h"

namespace {

// One NaN or infinity is enough to reject the triple; the setters then return S_OK without
// touching a camera.
bool OrbisFinite3(double x, double y, double z) { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

// Makes a new point object with the given coordinates and hands its one reference to the caller,
// who has to release it. On failure the out pointer is not written, so callers set it to null
// first.
HRESULT OrbisNewPoint(const GP_3Dimensional<double>& value, IKS_Point** point) {
  ks::ComPtr<orbis3d::OrbisViewPoint> made = ks::MakeComObject<orbis3d::OrbisViewPoint>();
  if (!made) return E_OUTOFMEMORY;
  made->set(value.x, value.y, value.z);
  *point = made.Detach();
  return S_OK;
}

// The box a zoom to fit shows: the scene's, or (-10, -10, -10)-(10, 10, 10)
// without a scene.
void OrbisFitBox(OX_SceneGraph3* scene, GP_Point<double>& minimum, GP_Point<double>& maximum) {
  // A scene object that has not been created yet counts as no scene and gets the default box.
  if (scene && scene->IsCreated()) {
    scene->GetSceneExtents(minimum, maximum);
    return;
  }
  minimum = GP_Point<double>(-10, -10, -10);
  maximum = GP_Point<double>(10, 10, 10);
}

}  // namespace

namespace orbis3d {

// The camera a member works on: a captured view's (made when missing) or
// the active viewport's; null when there is none.
GL_Camera* OrbisMemberCamera(Orbis& control, long viewId, bool* isView) {
  *isView = false;
  // Ids below 100 are not looked up at all. An id from 100 on that names no view falls through to
  // the active viewport with *isView false, so callers must use that flag and not the id to know
  // which camera they got.
  if (OX_State* view = viewId >= 100 ? control.FindView(viewId) : nullptr) {
    *isView = true;
    return &view->EnsureCamera();
  }
  OX_Viewport* active = control.ActiveViewport();
  // The camera stays owned by its viewport or view; callers use the pointer within the call and do
  // not keep it.
  return active ? active->GetCamera() : nullptr;
}

}  // namespace orbis3d

// Finds its camera itself instead of through OrbisMemberCamera: a positive id must name a view,
// and an unknown one moves nothing rather than the active viewport.
HRESULT Orbis::ViewMove(LONG viewID, BSTR moveDesc, double value, LONG* id) {
  if (!id) return E_POINTER;
  *id = -1;
  if (!IsReady() || (editing_ && specialCapture_)) return S_OK;
  GL_Camera* camera = nullptr;
  if (viewID <= 0) {
    if (OX_Viewport* active = ActiveViewport()) camera = active->GetCamera();
  } else if (OX_State* view = FindView(viewID)) {
    camera = &view->EnsureCamera();
    *id = viewID;
  }
  if (!camera) return S_OK;
  // A null description becomes an empty name that matches no move. Names are compared exactly, in
  // upper case.
  const ks::wstring_view move = moveDesc ? ks::BstrView(moveDesc) : ks::wstring_view();
  // A NaN or infinite amount turns into 0 here, so it does not reach the camera.
  if (!std::isfinite(value)) value = 0.0;
  const OX_Viewport* active = ActiveViewport();
  // The lock stops only the three rotations; panning, zooming, advancing, tilt and swing still
  // work. It is the active viewport's lock that counts, even when viewID names a captured view.
  if (!(active && active->IsLocked())) {
    if (move == u"ROTATEX") {
      camera->OrbitX(value), camera->UpdateFrame();
    } else if (move == u"ROTATEY") {
      camera->OrbitY(value), camera->UpdateFrame();
    } else if (move == u"ROTATEZ") {
      // Roll takes radians, so degrees are multiplied by pi/180: a value of 90 becomes about
      // 1.5708. The two orbit calls get the value unchanged.
      camera->Roll(value * 0.017453292519943295), camera->UpdateFrame();
    }
  }
  if (move == u"PANX") {
    camera->PanXPercent(value);
  } else if (move == u"PANY") {
    camera->PanYPercent(value);
  } else if (move == u"ZOOM_PERC") {
    camera->Dolly(value);
  } else if (move == u"ZOOM_VALUE") {
    camera->DollyBy(value);
  } else if (move == u"ADVANCE_PERC") {
    camera->Truck(value);
  } else if (move == u"ADVANCE_VALUE") {
    camera->TruckBy(value);
  } else if (move == u"TILT") {
    camera->TurnX(value);
  } else if (move == u"SWING") {
    camera->TurnY(value);
    *id = -1;
  }
  fullRedraw_ = false;
  // The window test matters, because InvalidateRect with a null handle invalidates every window on
  // the desktop. The call only marks the area; drawing follows with the next paint message.
  if (ControlWindow()) InvalidateRect(ControlWindow(), nullptr, FALSE);
  return S_OK;
}

// resID tells which camera was changed: the view's id, 0 for the active viewport, or -1 when none
// was. With no view 120, asking for 120 moves the active viewport's target and gives 0.
HRESULT Orbis::ViewSetTargetPoint(LONG viewID, double x, double y, double z, LONG* resID) {
  if (!resID) return E_POINTER;
  *resID = -1;
  if (!IsReady() || !OrbisFinite3(x, y, z)) return S_OK;
  bool isView = false;
  if (GL_Camera* camera = orbis3d::OrbisMemberCamera(*this, viewID, &isView)) {
    camera->SetTarget(GP_Point<double>(x, y, z));
    *resID = isView ? viewID : 0;
  }
  if (ControlWindow()) InvalidateRect(ControlWindow(), nullptr, FALSE);
  return S_OK;
}

HRESULT Orbis::ViewSetEyePoint(LONG viewID, double x, double y, double z, LONG* resID) {
  if (!resID) return E_POINTER;
  *resID = -1;
  // Checked before the camera is looked up, so a rejected call does not make a missing view camera
  // either.
  if (!IsReady() || !OrbisFinite3(x, y, z)) return S_OK;
  bool isView = false;
  if (GL_Camera* camera = orbis3d::OrbisMemberCamera(*this, viewID, &isView)) camera->SetEye(GP_Point<double>(x, y, z));
  if (ControlWindow()) InvalidateRect(ControlWindow(), nullptr, FALSE);
  return S_OK;
}

HRESULT Orbis::ViewSetVuvDir(LONG viewID, double x, double y, double z, LONG* resID) {
  if (!resID) return E_POINTER;
  *resID = -1;
  if (!IsReady() || !OrbisFinite3(x, y, z)) return S_OK;
  bool isView = false;
  GL_Camera* camera = orbis3d::OrbisMemberCamera(*this, viewID, &isView);
  if (!camera) return S_OK;
  // Only an exact zero vector is special; other finite directions go to GP_UnitVector and need not
  // have length 1.
  if (x == 0 && y == 0 && z == 0) {
    // A zero direction has no unit vector: the active viewport looks up
    // along y, a captured view keeps its up vector.
    if (!isView) camera->SetUp(GP_UnitVector<double>(0, 1, 0));
  } else {
    camera->SetUp(GP_UnitVector<double>(x, y, z));
  }
  if (ControlWindow()) InvalidateRect(ControlWindow(), nullptr, FALSE);
  return S_OK;
}

// Returns S_OK with a null point when the control is not ready or has no camera, so callers must
// test the pointer and not just the result.
HRESULT Orbis::ViewGetTargetPoint(LONG viewID, IKS_Point** point) {
  if (!point) return E_POINTER;
  *point = nullptr;
  bool isView = false;
  GL_Camera* camera = IsReady() ? orbis3d::OrbisMemberCamera(*this, viewID, &isView) : nullptr;
  // Each call makes a new point object.
  return camera ? OrbisNewPoint(camera->GetTarget(), point) : S_OK;
}

HRESULT Orbis::ViewGetEyePoint(LONG viewID, IKS_Point** point) {
  if (!point) return E_POINTER;
  *point = nullptr;
  bool isView = false;
  GL_Camera* camera = IsReady() ? orbis3d::OrbisMemberCamera(*this, viewID, &isView) : nullptr;
  // As with the target, no camera means S_OK and a null point.
  return camera ? OrbisNewPoint(camera->GetEye(), point) : S_OK;
}

HRESULT Orbis::ViewGetVuvDir(LONG viewID, IKS_Point** point) {
  if (!point) return E_POINTER;
  *point = nullptr;
  bool isView = false;
  GL_Camera* camera = IsReady() ? orbis3d::OrbisMemberCamera(*this, viewID, &isView) : nullptr;
  // The up vector is returned as a point object whose coordinates are the direction's components.
  return camera ? OrbisNewPoint(camera->GetUp(), point) : S_OK;
}

HRESULT Orbis::ViewGetPerspective(LONG viewID, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  bool isView = false;
  GL_Camera* camera = IsReady() ? orbis3d::OrbisMemberCamera(*this, viewID, &isView) : nullptr;
  // VARIANT_FALSE means either a parallel camera or no camera at all.
  if (camera && !camera->IsParallel()) *res = VARIANT_TRUE;
  return S_OK;
}

HRESULT Orbis::ViewSetPerspective(LONG viewID, VARIANT_BOOL enableFlag, LONG* resID) {
  if (!resID) return E_POINTER;
  *resID = -1;
  if (!IsReady()) return S_OK;
  // Only VARIANT_TRUE, which is -1, asks for perspective; a caller passing 1 gets parallel
  // projection.
  const bool parallel = enableFlag != VARIANT_TRUE;
  // Set before the id is looked at, so the scene's viewing type follows the flag whichever camera
  // is addressed.
  if (scene_) scene_->SetViewingType(u"0", parallel ? 1 : 0);
  // Unlike OrbisMemberCamera, ids from 1 on must name a view and do not fall back to the active
  // viewport.
  if (viewID < 1) {
    OX_Viewport* active = ActiveViewport();
    if (!active || !active->GetCamera()) return S_OK;
    // A cross-section camera leaves its section viewport before the projection changes. The camera
    // is then asked for again rather than kept in a pointer across that call.
    if (active->GetCamera()->GetViewType() == GL_Camera::kCrossSection) LeaveSectionViewport();
    active->GetCamera()->SetProjection(parallel ? GL_Camera::kParallel : GL_Camera::kPerspective);
    *resID = 0;
  } else if (OX_State* view = FindView(viewID)) {
    view->EnsureCamera().SetProjection(parallel ? GL_Camera::kParallel : GL_Camera::kPerspective);
    *resID = viewID;
  }
  fullRedraw_ = false;
  if (ControlWindow()) InvalidateRect(ControlWindow(), nullptr, FALSE);
  events_.Fire_MouseAction(parallel ? u"ISOMETRIC_MODE" : u"PERSPECTIVE_MODE");
  // The left button's return to rotate comes with SetMouseFunction.
  return S_OK;
}

// False only when viewId is 1 or more and names no view; ids below 1 mean a viewport fit and
// report true.
bool Orbis::ZoomFit(long viewId) {
  GP_Point<double> minimum, maximum;
  // The extents have to be brought up to date before OrbisFitBox reads them, or the fit would use
  // the old box.
  UpdateSceneExtents(63);
  OrbisFitBox(scene_.get(), minimum, maximum);
  if (viewId < 1) {
    ZoomFitViewport(-1);
    return true;
  }
  OX_State* view = FindView(viewId);
  if (!view) return false;
  // Changes the stored camera only: no animation and no repaint, since a captured view is not on
  // screen by itself.
  view->EnsureCamera().FitBox(minimum, maximum, true);
  return true;
}

bool Orbis::ZoomFitViewport(long viewportId) {
  GP_Point<double> minimum, maximum;
  if (scene_) UpdateSceneExtents(63);
  OrbisFitBox(scene_.get(), minimum, maximum);
  OX_Viewport* viewport = FindViewport(viewportId);
  if (!viewport) return false;
  // The move is played between two copies of the camera, and only if the fit changes anything. The
  // viewport's real camera gets its new position from the fit further down.
  if (animateTransitions_ && viewport->GetCamera()) {
    OX_State from(*viewport->GetCamera());
    OX_State to(*viewport->GetCamera());
    to.GetCamera()->FitBox(minimum, maximum, true);
    if (!from.GetCamera()->Equals(*to.GetCamera())) AnimateViewTransition(viewport, from, to);
    viewport->SetCamera(*from.GetCamera());  // the fit below keeps it as the previous camera
  }
  // A set fullRedraw_ widens this fit to all viewports. It is cleared right after, so the next
  // call fits a single viewport unless something sets the flag again.
  if (fullRedraw_)
    FitAllViewportsToBox(minimum, maximum);
  else
    FitViewportToBox(viewport->GetSerial(), minimum, maximum);
  fullRedraw_ = false;
  if (ControlWindow()) InvalidateRect(ControlWindow(), nullptr, FALSE);
  return true;
}

HRESULT Orbis::ViewZoomFit(LONG viewID, LONG* resID) {
  if (!resID) return E_POINTER;
  *resID = -1;
  if (!IsReady()) return S_OK;
  pendingPick_ = 0;  // the current command is aborted
  // Zoom to fit also ends a zoom window that was started but not finished.
  zoomWindowMode_ = false;
  // resID stays -1 when the id names no view.
  if (ZoomFit(viewID)) *resID = viewID;
  return S_OK;
}

HRESULT Orbis::ViewZoomWindow(LONG viewID, LONG* vid) {
  if (!vid) return E_POINTER;
  *vid = -1;
  if (!IsReady()) return S_OK;
  pendingPick_ = 0;
  // Only id 0 arms the zoom window. The start event below is sent for other ids too.
  if (viewID == 0) {
    zoomWindowMode_ = true;
    *vid = 0;
  }
  events_.Fire_MouseAction(u"ZOOM_WINDOW_START");
  return S_OK;
}

HRESULT Orbis::ViewFocusOnPoint(LONG viewID, IUnknown* point, LONG* vid) {
  if (!vid) return E_POINTER;
  *vid = -1;
  if (!IsReady()) return S_OK;
  pendingPick_ = 0;
  zoomWindowMode_ = false;
  ks::ComPtr<IKS_Point> given;
  // A null pointer and an object that is no IKS_Point are treated alike: the user is asked to pick
  // a point.
  if (!point || FAILED(point->QueryInterface(ks::IidOf<IKS_Point>(), given.PutVoid())) || !given) {
    // Point picking completes the command with the pick handling.
    PickingType(ks::Bstr(u"Points"));
    // Records which command waits for the pick. The value must differ from the 520 of
    // ViewFocusOnPart and the 540 of ViewLookAtSurfaceNormal. Each of these commands resets it to
    // 0 on entry, so a new one cancels the one waiting.
    pendingPick_ = 530;
    return S_OK;
  }
  GP_Point<double> target;
  given->get_x(&target.x), given->get_y(&target.y), given->get_z(&target.z);
  if (!OrbisFinite3(target.x, target.y, target.z)) return S_OK;
  // A captured view is only moved and the member ends there, without animation, redraw or event.
  // An id that names no view goes on to the active viewport.
  if (OX_State* view = viewID != 0 ? FindView(viewID) : nullptr) {
    view->EnsureCamera().MoveTo(target, true);
    return S_OK;
  }
  OX_Viewport* active = ActiveViewport();
  if (!active || !active->GetCamera()) return S_OK;
  if (animateTransitions_) {
    OX_State from(*active->GetCamera()), to(*active->GetCamera());
    to.GetCamera()->MoveTo(target, true);
    if (!from.GetCamera()->Equals(*to.GetCamera())) AnimateViewTransition(active, from, to);
    // Puts the starting camera back so that CenterViewportOn makes the actual move from there.
    active->SetCamera(*from.GetCamera());
  }
  CenterViewportOn(active->GetSerial(), target);
  // Switched on before the redraw, so that this redraw already runs with it.
  if (scene_) scene_->SetDynamicDrawing(true);
  Redraw(true, 63);
  events_.Fire_MouseAction(u"FOCUS_ON_POINT_COMPLETE");
  return S_OK;
}

HRESULT Orbis::ViewFocusOnPart(LONG viewID, IUnknown* part, LONG* vid) {
  if (!vid) return E_POINTER;
  *vid = -1;
  if (!IsReady()) return S_OK;
  pendingPick_ = 0;
  zoomWindowMode_ = false;
  ks::ComPtr<IKS_Node> node;
  ks::Bstr guid;
  LONG element = 0;
  // The permanent id is needed because the scene finds the part's box by it. A node that cannot
  // give one is handled like a missing part and leads to picking.
  if (!part || FAILED(part->QueryInterface(ks::IidOf<IKS_Node>(), node.PutVoid())) || !node ||
      FAILED(node->GetPermanentID(guid.Out(), &element)) || !guid.Get()) {
    PickingType(ks::Bstr(u"Parts"));
    pendingPick_ = 520;
    return S_OK;
  }
  // There is no default box here: without a scene the part has no extents to fit.
  if (!scene_) return S_OK;
  GP_Point<double> minimum, maximum;
  scene_->GetBoundBox(guid.Get(), minimum, maximum);
  if (OX_State* view = viewID != 0 ? FindView(viewID) : nullptr) {
    view->EnsureCamera().FitBox(minimum, maximum, true);
    return S_OK;
  }
  OX_Viewport* active = ActiveViewport();
  if (!active || !active->GetCamera()) return S_OK;
  if (animateTransitions_) {
    OX_State from(*active->GetCamera()), to(*active->GetCamera());
    // Same pattern as in ZoomFitViewport: fit a copy, animate if it differs, put the start back,
    // then fit the viewport itself.
    to.GetCamera()->FitBox(minimum, maximum, true);
    if (!from.GetCamera()->Equals(*to.GetCamera())) AnimateViewTransition(active, from, to);
    active->SetCamera(*from.GetCamera());
  }
  FitViewportToBox(active->GetSerial(), minimum, maximum);
  if (scene_) scene_->SetDynamicDrawing(true);
  Redraw(true, 63);
  events_.Fire_MouseAction(u"FOCUS_ON_PART_COMPLETE");
  return S_OK;
}

HRESULT Orbis::ViewLookAtPoint(LONG viewID, double pointX, double pointY, double pointZ, double normalX,
                               double normalY, double normalZ) {
  LONG ignored = 0;
  // The active viewport takes the detour over a temporary view so that the change goes through
  // ViewApply. With immediateTransition_ set, or for another id, the plane mode is set directly
  // below.
  if (viewID == 0 && !immediateTransition_) {
    OX_Viewport* active = ActiveViewport();
    if (!active) return S_OK;
    auto temporary = std::make_unique<OX_State>();
    temporary->Capture(active->Record(), scene_.get(), nullptr);
    // The view now belongs to the control, so from here on it is reached by id only.
    const long id = AddView(std::move(temporary));
    ViewSetPlaneMode(id, normalX, normalY, normalZ, pointX, pointY, pointZ, &ignored);
    VARIANT_BOOL perspective = VARIANT_FALSE;
    ViewGetPerspective(0, &perspective);
    // Carries the active viewport's projection over to the temporary view, after the plane mode is
    // set. This also sends the mouse action event of ViewSetPerspective.
    ViewSetPerspective(id, perspective, &ignored);
    ViewApply(id, 0, &ignored);
    // Has to come after ViewApply, which still looks the view up by id; without it every call
    // would leave one more view behind.
    ViewDelete(id, &ignored);
    return S_OK;
  }
  ViewSetPlaneMode(viewID, normalX, normalY, normalZ, pointX, pointY, pointZ, &ignored);
  events_.Fire_ViewCameraChanged(viewID);
  return S_OK;
}

HRESULT Orbis::ViewLookAtSurfaceNormal(LONG viewID, IDispatch* point, IDispatch* normal, LONG* vid) {
  if (!vid) return E_POINTER;
  *vid = -1;
  pendingPick_ = 0;
  ks::ComPtr<IKS_Point> p;
  ks::ComPtr<IKS_Vector> n;
  // Both objects must answer their interface. If either does not, neither is used and picking
  // starts.
  if (point && normal && SUCCEEDED(point->QueryInterface(ks::IidOf<IKS_Point>(), p.PutVoid())) && p &&
      SUCCEEDED(normal->QueryInterface(ks::IidOf<IKS_Vector>(), n.PutVoid())) && n) {
    double px = 0, py = 0, pz = 0, nx = 0, ny = 0, nz = 0;
    p->get_x(&px), p->get_y(&py), p->get_z(&pz);
    n->get_x(&nx), n->get_y(&ny), n->get_z(&nz);
    ViewLookAtPoint(viewID, px, py, pz, nx, ny, nz);
    *vid = viewID;
    return S_OK;
  }
  PickingType(ks::Bstr(u"PMI"));
  pendingPick_ = 540;
  return S_OK;
}

HRESULT Orbis::ViewApply(LONG viewID, LONG vportID, LONG* resID) {
  if (!resID) return E_POINTER;
  *resID = -1;
  if (!IsReady()) return S_OK;
  // Spinning stops (its rates come with camera navigation).
  ViewportSetView(vportID, viewID, resID);
  // Comes after the view is set, because the markups are updated for the new view.
  UpdateRelativeMarkups();
  events_.Fire_UpdatePartElement(u"0", 0);
  return S_OK;
}

HRESULT Orbis::ViewSetImmediateTransition(VARIANT_BOOL bImmediate) {
  // ViewLookAtPoint reads this for id 0: true skips the temporary view and changes the viewport
  // directly.
  immediateTransition_ = bImmediate == VARIANT_TRUE;
  return S_OK;
}

HRESULT Orbis::get_SceneProjectionMode(KS_SceneProjectionMode* value) {
  if (!value) return E_POINTER;
  *value = projectionMode_;
  return S_OK;
}

HRESULT Orbis::put_SceneProjectionMode(KS_SceneProjectionMode value) {
  projectionMode_ = value;
  // firstAngle_ is derived from the mode, so both must change together; setting projectionMode_
  // alone would leave them in disagreement.
  firstAngle_ = value == ksFirstAngle;
  return S_OK;
}

// True only for a single viewport with a standard 2D camera; two 2D viewports give VARIANT_FALSE.
// The size is tested first because front() on an empty list is undefined.
HRESULT Orbis::ViewGet2DMode(VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = viewports_.size() == 1 && viewports_.front()->GetCamera() &&
                 viewports_.front()->GetCamera()->GetViewType() == GL_Camera::kStandard2D
             ? VARIANT_TRUE
             : VARIANT_FALSE;
  return S_OK;
}
