// The control's viewports as scripts see them: enumeration, the five
// layouts, activation (by a member and by a click), the lock that makes a
// viewport pan-only, ViewportSetView with its chains of saved views, and
// the animated transition between two view states.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/ui/paint.h"
#include "utility/vel_error.h"
#include "viewer3d/gl/gl_interp_engine.h"
#include "viewer3d/gl/gl_relative_camera.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/control/orbis_timers.h"

namespace {

// BuildLayout stores these codes in layout_, and a request for the code already stored builds
// nothing and yields -1.
constexpr LONG kOrbisLayoutFourViews = 330;
constexpr LONG kOrbisLayoutThreePlusOne = 340;
constexpr LONG kOrbisLayoutTwoHorizontal = 310;
constexpr LONG kOrbisLayoutTwoVertical = 320;
constexpr LONG kOrbisActivationFailed = static_cast<LONG>(0xC004030C);
constexpr LONG kOrbisActivateFirstFailed = static_cast<LONG>(0xC0040316);

// The gaps count: 7, 8 and 17 to 19 are no standard views, and since ViewportSetView also refuses
// saved views numbered below 100, those ids show nothing.
bool OrbisIsStandardView(long id) { return (id >= 1 && id <= 6) || (id >= 9 && id <= 16) || (id >= 20 && id <= 26); }

// A viewport without a camera reads as type 0, so callers can compare the result with no null
// check of their own.
int OrbisViewTypeOf(const OX_Viewport& viewport) {
  const GL_Camera* camera = viewport.GetCamera();
  return camera ? camera->GetViewType() : 0;
}

// A camera of a new layout viewport: the user's camera, parallel, in a standard view.
GL_Camera OrbisLayoutCamera(const GL_Camera* user, int type) {
  GL_Camera camera;
  // The copy comes first because the two setters below must override the user's projection and
  // view type. Without a user camera they apply to a default one.
  if (user) camera.CopyFrom(*user);
  camera.SetProjection(GL_Camera::kParallel);
  camera.SetViewType(static_cast<int16_t>(type));
  return camera;
}

}  // namespace

// --- lookup and activation ------------------------------------------------------------

OX_Viewport* Orbis::FindViewport(long id) {
  // -1 is the scripts' shorthand for the active viewport. Other ids are matched against the
  // serials, and an unknown one gives null, which the callers have to handle.
  if (id == -1) return ActiveViewport();
  for (auto& viewport : viewports_)
    if (viewport->GetSerial() == id) return viewport.get();
  return nullptr;
}

// Callers move the wanted viewport to the front of the list first; this makes the front active,
// lays all of them out again and brings section following and the lock into line with its camera.
// Exceptions end here as a reported error, so callers do not see them.
void Orbis::ActivateFirstViewport() {
  try {
    if (viewports_.empty()) return;
    OX_Viewport* first = viewports_.front().get();
    // The event is tied to a change of the flag. That is why callers clear the flag on the front
    // viewport before they come here, while a call that merely refreshes the layout stays silent.
    if (!first->IsActive()) {
      for (auto& viewport : viewports_) viewport->SetActive(false);
      first->SetActive(true);
      events_.Fire_ViewportActiveChanged(first->GetSerial());
    }
    if (renderer_) {
      LONG width = 0, height = 0;
      renderer_->GetViewportWidth(&width);
      renderer_->GetViewportHeight(&height);
      ResizeViewports(width, height);
    }
    // The view manipulator and the section manipulator follow the active
    // camera with the mouse input and the cross-section widget.
    OX_Viewport* active = ActiveViewport();
    // The active viewport is looked up after ResizeViewports because that call may bring another
    // one to the front when the first has no client area left.
    const int type = OrbisViewTypeOf(*active);
    if (type == GL_Camera::kCrossSection) EnterSectionViewport(active);
    LONG ignored = 0;
    // Flat view types become pan-only and the rest can rotate: type 24 locks, types 0 and 12
    // unlock. This overrides a lock set earlier by a script.
    ViewportSetLock(active->GetSerial(), (type >= 1 && type <= 10) || (type >= 21 && type <= 26) ? VARIANT_TRUE
                                                                                                 : VARIANT_FALSE,
                    &ignored);
  } catch (const std::exception& error) {
    ReportError(kOrbisActivateFirstFailed, ks::ToUtf16(error.what()));
  }
}

// True means the click switched viewports. A click inside the active viewport, outside all of them
// or during editing gives false.
bool Orbis::ActivateViewportAt(int x, int y) {
  if (editing_ || !renderer_) return false;
  try {
    LONG height = 0;
    renderer_->GetViewportHeight(&height);
    // Index 0 is skipped because the front viewport is already active. Viewports count y from the
    // bottom and the mouse from the top, so with a height of 600 a click at y = 100 is tested at
    // 500.
    for (size_t i = 1; i < viewports_.size(); ++i) {
      if (!viewports_[i]->Contains(x, int(height) - y)) continue;
      // A running spin is stopped before the switch, and this method does not arm the timer again.
      KillOwnTimer(orbis3d::kOrbisSpinTimer);
      viewports_.front()->SetActive(false);
      // Rotating just the range up to i brings one viewport forward and keeps the order of the
      // others: A B C D with i = 2 becomes C A B D.
      std::rotate(viewports_.begin(), viewports_.begin() + static_cast<std::ptrdiff_t>(i),
                  viewports_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      ActivateFirstViewport();
      return true;
    }
  } catch (const std::exception& error) {
    ReportError(kOrbisActivationFailed,
                u"Exception error while detecting active viewport.\r\n" + ks::ToUtf16(error.what()));
  }
  return false;
}

void Orbis::FitViewportToBox(long id, const GP_Point<double>& minimum, const GP_Point<double>& maximum) {
  if (OX_Viewport* viewport = FindViewport(id)) viewport->FitBox(minimum, maximum);
  // The renderer takes the box as scene extents even when the id matches no viewport.
  if (renderer_) renderer_->SetSceneExtents(minimum.x, minimum.y, minimum.z, maximum.x, maximum.y, maximum.z);
  fullRedraw_ = true;
}

void Orbis::FitAllViewportsToBox(const GP_Point<double>& minimum, const GP_Point<double>& maximum) {
  for (auto& viewport : viewports_) FitViewportToBox(viewport->GetSerial(), minimum, maximum);
}

void Orbis::CenterViewportOn(long id, const GP_Point<double>& point) {
  if (OX_Viewport* viewport = FindViewport(id)) viewport->CenterOn(point);
  ActivateFirstViewport();
  fullRedraw_ = true;
}

void Orbis::EnterSectionViewport(OX_Viewport* viewport) {
  // At most one viewport follows the section plane. Entering the same one again does nothing, and
  // entering another first releases the old one.
  if (!viewport || viewport == sectionViewport_) return;
  if (sectionViewport_) LeaveSectionViewport();
  // The camera follows the section plane, and the plane the camera's window.
  viewport->SetLocked(true);
  sectionViewport_ = viewport;
  FollowSectionWidget(viewport);
}

void Orbis::LeaveSectionViewport() {
  if (!sectionViewport_) return;
  // sectionViewport_ is a plain pointer that owns nothing, so it is dereferenced only once it is
  // found in the list. A viewport already removed is simply forgotten.
  const bool listed = std::any_of(viewports_.begin(), viewports_.end(),
                                  [&](const auto& viewport) { return viewport.get() == sectionViewport_; });
  if (listed)
    if (GL_Camera* camera = sectionViewport_->GetCamera()) {
      camera->RemoveObserver(sectionWidget_.get());
      // Without the change to a free type the camera would still read as a section view, and the
      // next ActivateFirstViewport would enter section following again.
      camera->SetViewType(GL_Camera::kFree);
    }
  sectionViewport_ = nullptr;
}

// --- enumeration and layouts ------------------------------------------------------------

HRESULT Orbis::GetFirstViewport(LONG* vportID) {
  if (!vportID) return E_POINTER;
  *vportID = -1;
  if (!IsInitialized() || viewports_.empty()) return S_OK;
  // The cursor is an index into viewports_, and activation reorders that list. An enumeration is
  // therefore consistent only while no viewport is activated and no layout is built between the
  // calls.
  viewportCursor_ = 0;
  *vportID = viewports_.front()->GetSerial();
  return S_OK;
}

HRESULT Orbis::GetNextViewport(LONG* vportID) {
  if (!vportID) return E_POINTER;
  *vportID = -1;
  // At the end the answer is -1 with S_OK and the cursor stays put, so further calls keep giving
  // -1.
  if (!IsInitialized() || viewportCursor_ + 1 >= viewports_.size()) return S_OK;
  ++viewportCursor_;
  *vportID = viewports_[viewportCursor_]->GetSerial();
  return S_OK;
}

// Collects the new viewports in a table, builds them beside the old list and only then swaps the
// lists. The result is the serial of the first viewport added next to the user's, or -1 when
// nothing was built.
long Orbis::BuildLayout(int code) {
  if (!IsReady() || !renderer_ || layout_ == code || viewports_.empty()) return -1;
  LONG width = 0, height = 0;
  renderer_->GetViewportWidth(&width);
  renderer_->GetViewportHeight(&height);
  const int w = int(width), h = int(height);
  OX_Viewport* active = ActiveViewport();
  // This pointer belongs to a viewport of the old list, so everything that reads it has to run
  // before RemoveAllViewports below.
  const GL_Camera* userCamera = active->GetCamera();
  layout_ = code;
  if (userCamera) renderer_->SetCamera(reinterpret_cast<LONG*>(const_cast<GL_Camera*>(userCamera)));

  // One row for each viewport besides the user's: a pixel rectangle with y counted from the
  // bottom, the camera's view type, the splitter bars at its edges (null for none), and its
  // vertical share of its area as fractions.
  struct Placed {
    int x, y, width, height, type, viewCode;
    OX_SplitterBar *top, *bottom, *left, *right;
    float relY, relHeight;
  };
  std::vector<Placed> placed;
  OX_SplitterBar* vertical = &verticalBar_;
  OX_SplitterBar* horizontal = &horizontalBar_;
  int userCode = 1, layoutValue = 10;
  OX_SplitterBar *userTop = nullptr, *userLeft = nullptr;
  float logoX = 0.5f, logoY = 0.5f;
  const char16_t* text = u"";
  const int userType = OrbisViewTypeOf(*active);
  // The two-viewport layouts show a section next to the user's view (or a
  // free view next to a section view); the section camera comes with the
  // cross-section widget, so view 26 stands in for it until then.
  const int companion = userType == GL_Camera::kCrossSection ? 0 : 26;
  switch (code) {
    case kOrbisLayoutFourViews:
      layoutValue = 10;
      // For 800 by 600 the three rows start at (0, 300), (400, 300) and (0, 0), each 400 by 300.
      // The lower right quarter is left for the user's view, which has the horizontal bar above it
      // and the vertical bar to its left.
      placed.push_back({0, h / 2, w / 2, h / 2, 21, 6, nullptr, horizontal, nullptr, vertical, 0, 1});
      // firstAngle_ swaps a view for its opposite, 25 for 26 here and 24 for 23 below, since
      // first-angle projection places each view on the other side of the front view.
      placed.push_back({w / 2, h / 2, w / 2, h / 2, firstAngle_ ? 26 : 25, 3, nullptr, horizontal, vertical, nullptr, 0, 1});
      placed.push_back({0, 0, w / 2, h / 2, firstAngle_ ? 23 : 24, 4, horizontal, nullptr, nullptr, vertical, 0, 1});
      userCode = 1, userTop = horizontal, userLeft = vertical;
      vertical->SetPosition(0.5f), horizontal->SetPosition(0.5f);
      vertical->Show(true), horizontal->Show(true);
      logoX = 0.8f, logoY = 0.2f, text = u"4VPORT_MODE";
      break;
    case kOrbisLayoutThreePlusOne: {
      layoutValue = 11;
      const int column = int(0.35 * w);
      // Three views are stacked from the top down in the left column. With a height of 600 they
      // start at y = 400, 200 and 0, and relY and relHeight hold the same thirds as fractions. No
      // bar separates them, so their top and bottom splitters are null.
      placed.push_back({0, 2 * h / 3, column, h / 3, firstAngle_ ? 24 : 23, 6, nullptr, nullptr, nullptr, vertical,
                        2.0f / 3.0f, 1.0f / 3.0f});
      placed.push_back({0, h / 3, column, h / 3, 21, 5, nullptr, nullptr, nullptr, vertical, 1.0f / 3.0f, 1.0f / 3.0f});
      placed.push_back({0, 0, column, h / 3, firstAngle_ ? 23 : 24, 4, nullptr, nullptr, nullptr, vertical, 0.0f,
                        1.0f / 3.0f});
      userCode = 2, userLeft = vertical;
      vertical->SetPosition(0.3333f), vertical->Show(true), horizontal->Show(false);
      logoX = 0.8f, logoY = 0.5f, text = u"31VPORT_MODE";
      break;
    }
    case kOrbisLayoutTwoHorizontal:
      layoutValue = 21;
      // y = h / 2 is the upper half, so the companion sits above the bar and the user's view below
      // it.
      placed.push_back({0, h / 2, w, h / 2, companion, 8, nullptr, horizontal, nullptr, nullptr, 0, 1});
      userCode = 7, userTop = horizontal;
      horizontal->SetPosition(0.5f), horizontal->Show(true), vertical->Show(false);
      logoX = 0.5f, logoY = 0.22f, text = u"2HVPORT_MODE";
      break;
    default:  // two side by side
      layoutValue = 22;
      placed.push_back({0, 0, w / 2, h, companion, 5, nullptr, nullptr, nullptr, vertical, 0, 1});
      userCode = 2, userLeft = vertical;
      vertical->SetPosition(0.5f), vertical->Show(true), horizontal->Show(false);
      logoX = 0.75f, logoY = 0.5f, text = u"2VVPORT_MODE";
      break;
  }
  if (userType == GL_Camera::kCrossSection && (code == kOrbisLayoutTwoHorizontal || code == kOrbisLayoutTwoVertical))
    SceneEnableXSectionHandler(VARIANT_TRUE);

  // The user's viewport is copied while its camera still has its own type, because
  // LeaveSectionViewport below sets the old section camera to free.
  auto user = std::make_unique<OX_Viewport>(*active);
  user->ResetLayout();
  user->SetViewCode(userCode);
  user->SetTopSplitter(userTop);
  user->SetLeftSplitter(userLeft);
  // The new viewports wait here because their cameras are made from userCamera, which the old list
  // still has to keep alive.
  std::vector<std::unique_ptr<OX_Viewport>> made;
  for (const Placed& p : placed) {
    const GL_Camera camera = OrbisLayoutCamera(userCamera, p.type);
    auto viewport = std::make_unique<OX_Viewport>(p.x, p.y, p.width, p.height, layoutValue, &camera, borderWidth_);
    viewport->SetViewCode(p.viewCode);
    viewport->SetRelativeRect(0.0f, p.relY, 1.0f, p.relHeight);
    viewport->SetTopSplitter(p.top);
    viewport->SetBottomSplitter(p.bottom);
    viewport->SetLeftSplitter(p.left);
    viewport->SetRightSplitter(p.right);
    viewport->AssignSerial();
    made.push_back(std::move(viewport));
  }
  // This has to precede the removal: once the list is empty the section viewport is no longer
  // found in it, and its camera would not be detached from the widget.
  LeaveSectionViewport();
  RemoveAllViewports();
  viewports_.push_back(std::move(user));
  for (auto& viewport : made) viewports_.push_back(std::move(viewport));
  // Read before ActivateFirstViewport, whose resize may reorder the list.
  const long firstNew = viewports_.size() > 1 ? viewports_[1]->GetSerial() : -1;
  renderer_->SetLogoPosition(logoX, logoY);
  viewports_.front()->SetActive(false);  // it is made active again below
  ActivateFirstViewport();
  Redraw(true, 0);
  events_.Fire_MouseAction(text);
  return firstNew;
}

// As in the three members below, a refused layout is no error to the script: the call gives S_OK
// and -1.
HRESULT Orbis::New4ViewsViewport(LONG* vportID) {
  if (!vportID) return E_POINTER;
  *vportID = BuildLayout(kOrbisLayoutFourViews);
  return S_OK;
}

HRESULT Orbis::New2ViewsHorizViewport(LONG* vportID) {
  if (!vportID) return E_POINTER;
  *vportID = BuildLayout(kOrbisLayoutTwoHorizontal);
  return S_OK;
}

HRESULT Orbis::New2ViewsVertViewport(LONG* vportID) {
  if (!vportID) return E_POINTER;
  *vportID = BuildLayout(kOrbisLayoutTwoVertical);
  return S_OK;
}

HRESULT Orbis::New31ViewsViewport(LONG* vportID) {
  if (!vportID) return E_POINTER;
  *vportID = BuildLayout(kOrbisLayoutThreePlusOne);
  return S_OK;
}

HRESULT Orbis::ViewportDeleteAll(LONG* vportID) {
  if (!vportID) return E_POINTER;
  *vportID = -1;
  if (!IsReady() || layout_ == kSingleViewportLayout || viewports_.size() <= 1) return S_OK;
  // Must run while the list is intact, as the move below empties the front slot and a section
  // viewport there would no longer be found. A section view therefore ends up as a free view.
  LeaveSectionViewport();
  layout_ = kSingleViewportLayout;
  if (renderer_) renderer_->SetLogoPosition(0.5f, 0.5f);
  // The user's view (the active one) stays the camera of the single viewport.
  std::unique_ptr<OX_Viewport> user = std::move(viewports_.front());
  // The user's viewport was moved out beforehand, so clearing the list destroys just the others.
  // EnsureViewport then finds it in the list, makes it active and lays it out for the full size.
  RemoveAllViewports();
  user->ResetLayout();
  user->SetViewCode(0);
  viewports_.push_back(std::move(user));
  horizontalBar_.Show(false);
  verticalBar_.Show(false);
  *vportID = EnsureViewport()->GetSerial();
  Redraw(true, 0);
  events_.Fire_MouseAction(u"1VPORT_MODE");
  return S_OK;
}

HRESULT Orbis::ViewportActive(LONG vportID, LONG* id) {
  if (!id) return E_POINTER;
  *id = -1;
  // The search starts behind the active viewport, so asking for the one already active gives -1,
  // as an unknown id does.
  for (size_t i = 1; i < viewports_.size(); ++i) {
    if (viewports_[i]->GetSerial() != vportID) continue;
    viewports_.front()->SetActive(false);
    std::rotate(viewports_.begin(), viewports_.begin() + static_cast<std::ptrdiff_t>(i),
                viewports_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    ActivateFirstViewport();
    *id = vportID;
    break;
  }
  return S_OK;
}

HRESULT Orbis::ViewportGetView(LONG vportID, LONG* viewID) {
  if (!viewID) return E_POINTER;
  *viewID = -1;
  if (!IsReady()) return S_OK;
  // -1 stands for no such viewport, while 0 also covers a viewport without a camera.
  if (OX_Viewport* viewport = FindViewport(vportID)) *viewID = OrbisViewTypeOf(*viewport);
  return S_OK;
}

HRESULT Orbis::ViewportSetLock(LONG vportID, VARIANT_BOOL lock, LONG* id) {
  if (!id) return E_POINTER;
  *id = -1;
  OX_Viewport* viewport = FindViewport(vportID);
  if (!viewport) return S_OK;
  // Only VARIANT_TRUE (-1) locks; another nonzero value, such as 1, unlocks.
  const bool locked = lock == VARIANT_TRUE;
  viewport->SetLocked(locked);
  // Only the active viewport affects the mouse, and only when the left button holds the opposite
  // mode: locking turns 0 into 2, unlocking turns 2 into 0. Another action chosen by the user is
  // kept, and no event is fired.
  if (viewport == ActiveViewport() && leftMouseAction_ == (locked ? 0 : 2)) {
    // The context menu's marks follow with the menus.
    leftMouseAction_ = locked ? 2 : 0;
    input_.navigation.SetAction(OX_MouseActionMap::kButtonLeft, OX_MouseActionMap::kModifierNone, leftMouseAction_);
    events_.Fire_MouseAction(locked ? u"PAN_MODE" : u"ROTATE_MODE");
  }
  *id = viewport->GetSerial();
  return S_OK;
}

HRESULT Orbis::ViewportGetLock(LONG vportID, VARIANT_BOOL* lock) {
  if (!lock) return E_POINTER;
  const OX_Viewport* viewport = FindViewport(vportID);
  *lock = viewport && viewport->IsLocked() ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// --- showing a view -----------------------------------------------------------------

void Orbis::FinishViewType(OX_Viewport* viewport, int type) {
  LONG ignored = 0;
  const LONG id = viewport->GetSerial();
  short viewing = 0;
  if ((type >= 1 && type <= 6) || (type >= 21 && type <= 26)) {
    ViewportSetLock(id, VARIANT_TRUE, &ignored);
    ApplyRulerAndGrid();
    viewing = 1;
  } else if (type == GL_Camera::kCrossSection) {
    EnterSectionViewport(viewport);
    viewing = 1;
    events_.Fire_MouseAction(u"XSECTION_MODE");
  } else if (type == GL_Camera::kStandard2D) {
    ViewportSetLock(id, VARIANT_TRUE, &ignored);
    if (renderer_)
      renderer_->SetRulerAndGridProperties(VARIANT_FALSE, VARIANT_FALSE, tracking_ ? VARIANT_TRUE : VARIANT_FALSE,
                                           VARIANT_FALSE);
    viewing = 1;
    events_.Fire_MouseAction(u"2D_MODE");
  } else if (type == GL_Camera::kIsometric) {
    ViewportSetLock(id, VARIANT_FALSE, &ignored);
    ApplyRulerAndGrid();
  } else {
    ApplyRulerAndGrid();
  }
  if (scene_) scene_->SetViewingType(u"0", viewing);
}

HRESULT Orbis::ViewportSetView(LONG vportID, LONG viewID, LONG* id) {
  if (!id) return E_POINTER;
  *id = -1;
  OX_Viewport* viewport = FindViewport(vportID);
  // Unlike the other members, an unknown id falls back to the front viewport here.
  if (!viewport && !viewports_.empty()) viewport = viewports_.front().get();
  if (!viewport) return S_OK;
  // The section camera is released before it gets a new view, or the widget would remain its
  // observer.
  if (OrbisViewTypeOf(*viewport) == GL_Camera::kCrossSection) LeaveSectionViewport();
  LONG ignored = 0;
  std::vector<long> applied;
  int finishType = -1;
  long next = viewID;
  // The list of applied numbers ends circular chains: 101 to 102 and back to 101 stops after two
  // views.
  while (std::find(applied.begin(), applied.end(), next) == applied.end()) {
    applied.push_back(next);
    if (OrbisIsStandardView(next)) {
      viewport->SetStandardView(int(next));
      // currentView_ holds saved views only, so a standard view resets it, and a later choice of
      // the same saved view is applied in full.
      currentView_ = -1;
      *id = viewport->GetSerial();
      finishType = int(next);
      break;
    }
    // The section handler stays off while saved views are applied; the end of the method sets it
    // by the scene's own state.
    SceneEnableXSectionHandler(VARIANT_FALSE);
    OX_State* view = FindView(next);
    if (!view || next < 100) {
      currentView_ = -1;
      *id = -1;
      break;
    }
    ViewportSetLock(viewport->GetSerial(), VARIANT_FALSE, &ignored);
    if (GL_Camera* camera = viewport->GetCamera()) view->AlignCameraToPlane(camera->GetEye(), camera->GetTarget());
    // The view already shown is neither animated nor applied again. By now it has been unlocked
    // and aligned to its plane.
    if (next == currentView_) break;
    if (animateTransitions_) {
      OX_State now;
      // The markups shown now are those of the view applied last.
      const OX_State* shown = currentView_ >= 100 ? FindView(currentView_) : nullptr;
      // The starting state must be captured before the new camera is set, as the transition runs
      // from it to the saved view.
      now.Capture(viewport->Record(), scene_.get(), shown);
      AnimateViewTransition(viewport, now, *view);
    }
    if (view->GetCamera()) {
      viewport->State().CaptureCamera(viewport->Record());
      viewport->SetCamera(*view->GetCamera());
    }
    view->Apply(this, scene_.get(), markupGraph_.Get());
    viewport->SetStandardView(int(next));
    currentView_ = next;
    *id = viewport->GetSerial();
    // Each view in a chain overwrites this, so FinishViewType runs once, for the last view
    // applied. A view without a camera counts as type 0.
    finishType = view->GetCamera() ? view->GetCamera()->GetViewType() : 0;
    ViewportSetLock(viewport->GetSerial(), VARIANT_FALSE, &ignored);
    if (!view->IsAutoJump()) break;
    // A continuing view passes on to the view it names, or to the next in the list.
    if (view->GetNextStateName()[0]) {
      LONG named = -1;
      ViewGetID(ks::Bstr(view->GetNextStateName()), &named);
      if (named < 0) break;
      next = named;
    } else {
      // views_ is ordered by number, and upper_bound finds the next larger one: with 100, 103 and
      // 107, view 103 passes on to 107, and 107 ends the chain.
      const auto after = views_.upper_bound(next);
      if (after == views_.end()) break;
      next = after->first;
    }
  }
  if (finishType >= 0) FinishViewType(viewport, finishType);
  if (scene_) scene_->SetDynamicDrawing(true);
  SceneEnableXSectionHandler(scene_ && scene_->IsCrossSectionEnabled() ? VARIANT_TRUE : VARIANT_FALSE);
  Redraw(true, 0);
  return S_OK;
}

// Runs the whole transition before it returns, drawing a blended state for each step from 0 to 1.
// The caller still has to apply the target view itself.
void Orbis::AnimateViewTransition(OX_Viewport* viewport, const OX_State& from, const OX_State& to) {
  transitionSteps_ = 0;
  if (!viewport) return;
  GL_InterpEngine engine(0.0, 1.0);
  engine.SetTransitionSpeed(animationSpeed_);
  OX_State between;
  while (engine.GetCurrent() < engine.GetEnd()) {
    const double t = engine.Next();
    between.Interpolate(t, from, to, scene_.get(), markupGraph_.Get());
    if (between.GetCamera()) viewport->SetCamera(*between.GetCamera());
    if (between.HasCrossSection()) between.ApplyCrossSection(this, scene_.get());
    // Dynamic drawing is off during the steps only when both ruler_ and accOnAnim_ are set; it is
    // switched on again after the loop.
    if (scene_) scene_->SetDynamicDrawing(!ruler_ || !accOnAnim_);
    ++transitionSteps_;
    fullRedraw_ = true;
    if (HWND window = ControlWindow()) {
      // The loop handles no messages, so invalidating alone would show nothing until it ends.
      // UpdateWindow paints each step at once.
      InvalidateRect(window, nullptr, FALSE);
      UpdateWindow(window);
    }
  }
  if (scene_) scene_->SetDynamicDrawing(true);
}
