// The control's mouse: the action table by names, the button, move and
// wheel handlers in the order each offers a press to the parties that may
// take it, and the view drag with its spin.
//
// Outside editing mode the markup graph is offered the presses, the
// release over a hovered markup and the moves (the hover test, its tips and
// the drag of a pressed markup) through the forwarders of
// orbis_markup_forwarding.cpp; in editing mode it has the moves and hides
// its extra texts. A click picks by the picking type, and a move without a
// button shows its hover feedback.
#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "platform/com/bstr.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/input_state.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/control/orbis_process.h"
#include "viewer3d/src/control/orbis_timers.h"
#include "viewer3d/src/events/orbis_error_codes.h"

namespace orbis3d::mouse_detail {
namespace {

using Map = OX_MouseActionMap;

// A release this close to its press (in both directions) is a click.
constexpr int kClickTolerance = 5;

// Only the caller's text is raised to upper case, so `name` must itself be written in capitals:
// "rotate" matches u"ROTATE", but nothing would match u"Rotate".
bool SameText(BSTR text, const char16_t* name) {
  const ks::wstring_view view = ks::BstrView(text);
  return ks::WToUpper(view) == ks::wstring_view(name);
}

// The position in `names` is the button index handed to the action table, so the order matters:
// "left" gives 0, "Wheel" gives 3 and an unknown name gives -1.
int ButtonOf(BSTR name) {
  const char16_t* names[] = {u"LEFT", u"MIDDLE", u"RIGHT", u"WHEEL"};
  for (int i = 0; i < 4; ++i)
    if (SameText(name, names[i])) return i;
  return -1;
}

// One modifier per entry: "CTRL" gives 1, while a combination such as "CTRL+SHIFT" matches no name
// and gives -1, which SetMouseFunction turns into a refusal.
int ModifierOf(BSTR name) {
  const char16_t* names[] = {u"NONE", u"CTRL", u"SHIFT", u"ALT"};
  for (int i = 0; i < 4; ++i)
    if (SameText(name, names[i])) return i;
  return -1;
}

// One row of the action names a host may pass; the names are in capitals because SameText raises
// only the host's text.
struct NamedAction {
  const char16_t* name;
  int action;
  const char16_t* modeText;  // fired for the entry (left, none); null for none
};

// XSECTION has no row here because SetMouseFunction accepts it only while the scene's cross
// section is enabled. Each name must stay unique, since the search runs to the end and would keep
// the last match.
constexpr NamedAction kNamedActions[] = {
    {u"ROTATE", kOxActionRotate, u"ROTATE_MODE"},   {u"ZOOM", kOxActionZoom, u"ZOOM_MODE"},
    {u"PAN", kOxActionPan, u"PAN_MODE"},            {u"ROTATEX", kOxActionRotateX, u"ROTATEX_MODE"},
    {u"ROTATEY", kOxActionRotateY, u"ROTATEY_MODE"}, {u"ROTATEZ", kOxActionRotateZ, u"ROTATEZ_MODE"},
    {u"MENU", kOxActionMenu, u"MENU_MODE"},         {u"NONE", kOxActionNone, nullptr},
    {u"EVENT", kOxActionEvent, nullptr},
};

}  // namespace

// The view types on which rotating actions pan: the cross-section view,
// the 2D mode and the six planar standard views.
bool IsPlanarView(int viewType) { return viewType == 9 || viewType == 10 || (viewType >= 21 && viewType <= 26); }

}  // namespace orbis3d::mouse_detail

namespace omd = orbis3d::mouse_detail;

// A refusal is told through `res`, not through the HRESULT: unknown names, a disabled cross
// section and a call inside the browser all return S_OK with VARIANT_FALSE. E_POINTER is kept for
// a null `res`.
HRESULT Orbis::SetMouseFunction(BSTR mouseButton, BSTR keyControl, BSTR operationName, VARIANT_BOOL* res) {
  return ks::Guarded([&]() -> HRESULT {
    if (!res) return E_POINTER;
    *res = VARIANT_FALSE;
    // SetMouseAction raises internalCall around its own call, so the left button can be set inside
    // a browser while a direct call from the host is reported and refused.
    if (InsideBrowser() && !input_.internalCall) {
      ReportError(orbis3d::kOrbisErrorInsideBrowser, u"Operation not allowed inside the browser.");
      Redraw(true, 63);
      return S_OK;
    }
    const int button = omd::ButtonOf(mouseButton);
    const int modifier = omd::ModifierOf(keyControl);
    if (button < 0 || modifier < 0) return S_OK;
    // The entry (left, none) is the button's plain action; it alone is mirrored in
    // leftMouseAction_ and announces the mode texts of the name table.
    const bool leftNone = button == 0 && modifier == 0;
    int action = 0;
    const char16_t* modeText = nullptr;
    if (omd::SameText(operationName, u"XSECTION")) {
      if (!scene_ || !scene_->IsCrossSectionEnabled()) return S_OK;
      action = kOxActionXSection;
      events_.Fire_MouseAction(u"XSECTION_MODE");
    } else {
      const omd::NamedAction* found = nullptr;
      for (const auto& named : omd::kNamedActions)
        if (omd::SameText(operationName, named.name)) found = &named;
      if (!found) return S_OK;
      action = found->action;
      modeText = found->modeText;
      const OX_Viewport* active = ActiveViewport();
      // The range test relies on the X, Y and Z rotation constants being consecutive, with X
      // lowest and Z highest.
      const bool rotating = action == kOxActionRotate || (action >= kOxActionRotateX && action <= kOxActionRotateZ);
      // The pan replaces the rotation before anything is stored: asking for ROTATE in view type 21
      // writes the pan action into the table and fires PAN_MODE instead of ROTATE_MODE.
      if (rotating && active && active->GetCamera() && omd::IsPlanarView(active->GetCamera()->GetViewType())) {
        action = kOxActionPan;
        modeText = u"PAN_MODE";
      }
      if (leftNone && modeText) events_.Fire_MouseAction(modeText);
    }
    if (input_.navigation.SetAction(button, modifier, action)) *res = VARIANT_TRUE;
    // leftMouseAction_ is read later by EndViewDrag, to decide whether a drag may go on as a spin,
    // and by OnLButtonUp, to name the mode after a zoom window.
    if (leftNone) leftMouseAction_ = action;
    return S_OK;
  });
}

// Answers from the action table itself, so a rotation that SetMouseFunction turned into a pan is
// reported as a pan.
HRESULT Orbis::GetMouseAction(INT* action) {
  if (!action) return E_POINTER;
  *action = input_.navigation.Map().Entry(OX_MouseActionMap::kButtonLeft, OX_MouseActionMap::kModifierNone);
  return S_OK;
}

// Rebuilds the modifier bits from the keyboard and leaves the button bits as the handlers set
// them. Handlers therefore change their own button bit first and call this next, before anything
// asks the navigation for its action.
void Orbis::ReadModifiers() {
  if (!IsSceneReady()) return;
  uint8_t bits = input_.buttons & ~omd::Map::kModifiers;
  // The high bit of GetAsyncKeyState tells that the key is down now. Bits from the last reading
  // were masked off above, so left plus CTRL becomes left alone once CTRL is released.
  if (GetAsyncKeyState(VK_CONTROL) & 0x8000) bits |= omd::Map::kCtrl;
  if (GetAsyncKeyState(VK_SHIFT) & 0x8000) bits |= omd::Map::kShift;
  if (GetAsyncKeyState(VK_MENU) & 0x8000) bits |= omd::Map::kAlt;
  // With mouse keys on, the right button counts only while they hold it.
  MOUSEKEYS keys{};
  // SystemParametersInfoW needs the structure's size filled in before the call.
  keys.cbSize = sizeof keys;
  if ((windows2000_ || windows98_) && SystemParametersInfoW(SPI_GETMOUSEKEYS, sizeof keys, &keys, 0) &&
      (keys.dwFlags & MKF_MOUSEKEYSON) && !(keys.dwFlags & MKF_RIGHTBUTTONDOWN))
    bits &= ~omd::Map::kRight;
  input_.buttons = bits;
}

bool Orbis::PlanarActiveView() const {
  const OX_Viewport* active = ActiveViewport();
  return active && active->GetCamera() && omd::IsPlanarView(active->GetCamera()->GetViewType());
}

bool Orbis::CrossSectionView() const {
  const OX_Viewport* active = ActiveViewport();
  return active && active->GetCamera() && active->GetCamera()->GetViewType() == GL_Camera::kCrossSection;
}

// Brings the manipulator up to date with the active viewport, its size, its lock and the pressed
// buttons. It runs before ButtonDown, MouseMove, Wheel and SpinStep because a click may have
// activated another viewport; without one the camera is null.
void Orbis::PrepareNavigation() {
  OX_ViewManipulator& navigation = input_.navigation;
  OX_Viewport* active = ActiveViewport();
  navigation.SetCamera(active ? active->GetCamera() : nullptr);
  if (active) navigation.SetViewportSize(active->GetWidth(), active->GetHeight());
  navigation.SetRotationLock(active && active->IsLocked());
  navigation.SetFlags(input_.buttons);
  // The plane drag of the cross-section action measures by the active camera.
  if (sectionWidget_) sectionWidget_->SetCamera(active ? active->GetCamera() : nullptr);
}

// While a view drag, a spin or a parked menu command runs, a click keeps
// the active viewport.
bool Orbis::ActivateViewportAtClick(int x, int y) {
  if (input_.interaction || !ActivateViewportAt(x, y)) return false;
  FastRedraw();
  return true;
}

// The button sits in the lower right corner and all bounds are exclusive. For a window of 800 by
// 600 a hover counts for x from 759 to 797 and a release for x from 759 to 794, both with y from
// 559 to 594.
bool Orbis::InMenuButtonZone(int x, int y, bool release) const {
  const int right = release ? width_ - 5 : width_ - 2;
  return x > width_ - 42 && x < right && y > height_ - 42 && y < height_ - 5;
}

// Offers the press in a fixed order: tool, widgets, markup, ALT section drag, splitter bars, zoom
// window, viewports and at last the action table. A taker stops those after it, so moving a step
// changes who wins where two overlap.
void Orbis::OnLButtonDown(int x, int y) {
  if (!IsInitialized() || !renderer_) return;
  KillOwnTimer(orbis3d::kOrbisSpinTimer);
  // A downX of -1 means that no press is on record. It is filled in only when a markup takes the
  // press or the press reaches the viewports, so a release after a widget or splitter drag is
  // never taken for a click.
  input_.downX = input_.downY = -1;
  input_.doubleClickConsumed = false;
  // Must be cleared before ActivateViewportAtClick below, which refuses to change the viewport
  // while an interaction runs; otherwise a press that stops a spin could not activate another
  // viewport.
  input_.interaction = false;
  input_.buttons |= omd::Map::kLeft;
  ReadModifiers();
  if (ToolTakes(&IOX_UserEventSink::OnLButtonDown, x, y)) {
    FastRedraw();
    if (ControlWindow()) SetFocus(ControlWindow());
    return;
  }
  // Comes before the markup is asked, because MarkupTakes delivers to whichever viewport is active
  // at that moment.
  ActivateViewportAtClick(x, y);
  // Unless editing the widgets take the press first, a markup under the
  // pointer next.
  bool handled = !editing_ && WidgetPress();
  if (!handled && !editing_ && MarkupTakes(&Orbis::ForwardLButtonDown, x, y)) {
    FastRedraw();
    // The press point is kept for MarkupHoverTakesMove, which goes on testing the markup there
    // while the pointer drags it away.
    input_.downX = static_cast<short>(x);
    input_.downY = static_cast<short>(y);
    return;
  }
  if (!handled && scene_ && scene_->IsCrossSectionEnabled() && (input_.buttons & omd::Map::kAlt)) {
    // The flag lets OnLButtonUp end this drag with XSECTION_CHANGED, and the capture brings that
    // release here even when the pointer has left the window.
    scene_->SetDynamicDrawing(true);
    input_.altSectionDrag = true;
    if (OX_Viewport* active = ActiveViewport()) active->State().CaptureCamera(active->Record());
    SetCapture(ControlWindow());
    handled = true;
  }
  if (!handled) {
    const int w = width_, h = height_;
    const bool onHorizontal = horizontalBar_.IsShown() && horizontalBar_.HitTest(x, y, w, h);
    const bool onVertical = verticalBar_.IsShown() && verticalBar_.HitTest(x, y, w, h);
    // Where the two bars cross, both are hit and both follow the pointer, so one drag resizes all
    // viewports around the crossing.
    if (onHorizontal && onVertical) {
      input_.horizontalDrag = input_.verticalDrag = true;
      SetCapture(ControlWindow());
      Redraw(true, 0);
      UpdateCursor(x, y);
      return;
    }
    if (onHorizontal) {
      input_.horizontalDrag = true;
      Redraw(true, 2);
      return;
    }
    if (onVertical) {
      input_.verticalDrag = true;
      Redraw(true, 2);
      handled = true;
    }
  }
  if (!handled) {
    if (zoomWindowMode_) {
      FastRedraw();
      StartZoomWindow(static_cast<short>(x), static_cast<short>(y));
      SetCapture(ControlWindow());
    } else {
      input_.downX = static_cast<short>(x);
      input_.downY = static_cast<short>(y);
      // Viewports take y counted from the bottom: in a window 600 high a press at y 100 is passed
      // on as 500. The first viewport that takes the press ends it, and no view drag begins.
      for (auto& viewport : viewports_) {
        if (viewport->OnMouseMove(renderer_.Get(), x, height_ - y)) {
          UpdateCursor(x, y);
          return;
        }
      }
      if (!editing_) {
        input_.navigation.SetFlags(input_.buttons);
        const int action = input_.navigation.GetAction();
        if (action == kOxActionMenu) {
          // The bit goes before the menu opens, because the popup runs its own message loop and
          // may receive the button's release in place of this control.
          input_.buttons &= ~omd::Map::kLeft;
          OpenContextMenu(x, y, false);
        } else if (action == kOxActionEvent) {
          events_.Fire_MouseAction(u"LEFT_MOUSE_BUTTON");
        } else {
          BeginViewDrag(x, y);
        }
      }
    }
  }
  UpdateCursor(x, y);
  if (ControlWindow() && GetFocus() != ControlWindow()) SetFocus(ControlWindow());
}

// Starts a view drag for whichever button's action asked for one; EndViewDrag is its counterpart.
// The camera and size must be in place before ButtonDown, and the capture keeps moves and the
// release coming when the pointer leaves the window.
void Orbis::BeginViewDrag(int x, int y) {
  if (scene_) {
    scene_->SetDynamicDrawing(true);
    scene_->SetInteracting(true);
  }
  PrepareNavigation();
  input_.navigation.ButtonDown(x, y);
  if (OX_Viewport* active = ActiveViewport()) active->State().CaptureCamera(active->Record());
  SetCapture(ControlWindow());
  // While this is set ActivateViewportAtClick keeps the active viewport, and OnMouseMove skips the
  // widget and pick hover.
  input_.interaction = true;
  input_.viewDrag = true;
}

// Ends a drag either at rest or in a spin that goes on by timer. The spin is asked of the
// navigation before ButtonUp tells it of the release.
void Orbis::EndViewDrag(int x, int y) {
  ReleaseCapture();
  input_.interaction = false;
  input_.viewDrag = false;
  // Windows sends down, up, double click, up. The last release has no drag behind it, so it uses
  // up the flag and leaves the navigation alone.
  if (input_.doubleClickConsumed) {
    input_.doubleClickConsumed = false;
    return;
  }
  PrepareNavigation();
  // StartSpinFromDrag is reached only when the plain left action is the free rotation; for other
  // actions, or when it declines, the scene is told that the interaction is over.
  if (leftMouseAction_ != kOxActionRotate || !input_.navigation.StartSpinFromDrag(x, y)) {
    if (scene_) {
      scene_->SetInteracting(false);
      scene_->SetDynamicDrawing(true);
    }
    if (CrossSectionView()) Redraw(true, 63);
    else FastRedraw();
  } else {
    ArmTimer(orbis3d::kOrbisSpinTimer, 1);
    // The interaction stays on for a spin only when the release lies inside the window: at 800 by
    // 600 the point (799, 599) counts and (800, 599) does not.
    if (x >= 0 && y >= 0 && x < width_ && y < height_) input_.interaction = true;
  }
  input_.navigation.ButtonUp(x, y);
}

// Settles whatever the press began, the most specific first: tool, widget drag, node widget drag,
// then zoom window, splitter, section drag, click and view drag. Those that return early redraw
// for themselves; the others share the redraw at the end.
void Orbis::OnLButtonUp(int x, int y) {
  if (!IsInitialized()) return;
  KillOwnTimer(orbis3d::kOrbisSpinTimer);
  // A load that is waiting has its start timer armed again by the release.
  if (pending_.load()) ArmTimer(orbis3d::kOrbisStartLoadTimer, 100);
  input_.buttons &= ~omd::Map::kLeft;
  ReadModifiers();
  ReleaseCapture();
  input_.interaction = false;
  if (ToolTakes(&IOX_UserEventSink::OnLButtonUp, x, y)) {
    if (scene_) scene_->SetDynamicDrawing(true);
    Redraw(true, 2);
    return;
  }
  if (input_.widgetDrag) {
    input_.widgetDrag = false;
    if (scene_) scene_->SetDynamicDrawing(true);
    Redraw(true, 2);
    events_.Fire_MouseAction(u"XSECTION_CHANGED");
    return;
  }
  // Unlike the section widget above, a node widget drag ends without an XSECTION_CHANGED event.
  if (input_.manipulatorDrag) {
    EndNodeWidgetDrag();
    if (scene_) scene_->SetDynamicDrawing(true);
    Redraw(true, 2);
    return;
  }
  const bool markupPicking = input_.pickingType == orbis3d::kOrbisPickingMarkup;
  // The release goes to a markup only if one is hovered, the camera has not moved and the picking
  // type is not markup. A drag that began over a markup but turned the view therefore still ends
  // as a view drag.
  if (!input_.markupHovered || input_.navigation.Moved() || markupPicking) {
    if (zoomWindowMode_ && input_.bandActive) {
      FinishZoomWindow(static_cast<short>(x), static_cast<short>(y));
      if (scene_) scene_->SetDynamicDrawing(true);
      FastRedraw();
      events_.Fire_MouseAction(u"ZOOM_WINDOW_COMPLETE");
      // After the zoom window the host is told which mode the left button has. The array is
      // indexed by the action number, so the guard admits 0 to 2 and any other action fires
      // nothing more.
      const char16_t* modes[] = {u"ROTATE_MODE", u"ZOOM_MODE", u"PAN_MODE"};
      if (leftMouseAction_ >= 0 && leftMouseAction_ <= 2) events_.Fire_MouseAction(modes[leftMouseAction_]);
      return;
    }
    // The viewports take their new sizes here, at the end of the splitter drag; during it
    // OnMouseMove calls DrawSplitterDrag.
    if (input_.horizontalDrag || input_.verticalDrag) {
      KillOwnTimer(orbis3d::kOrbisSpinTimer);
      input_.horizontalDrag = input_.verticalDrag = false;
      ResizeViewports(width_, height_);
      Redraw(true, 0);
      return;
    }
    if (OX_Viewport* active = ActiveViewport()) active->OnClick(renderer_.Get(), x, height_ - y);
    if (input_.altSectionDrag) {
      input_.altSectionDrag = false;
      if (scene_) scene_->SetDynamicDrawing(true);
      Redraw(true, 2);
      events_.Fire_MouseAction(u"XSECTION_CHANGED");
      return;
    }
    // Both directions are tested against the press: from (100, 100) a release at (105, 95) is a
    // click and one at (106, 100) is not. A downX of -1 fails at once.
    if (input_.downX >= 0 && std::abs(x - input_.downX) <= omd::kClickTolerance &&
        std::abs(y - input_.downY) <= omd::kClickTolerance) {
      // Picking counts y from the bottom, so the flip happens here and ClickAt must not repeat it.
      ClickAt(x, height_ - y);
    } else {
      input_.downX = input_.downY = -1;
    }
    // Inside a browser a release on the menu button opens the standard menu whatever menu style is
    // set, because the last argument forces it.
    if (InsideBrowser() && InMenuButtonZone(x, y, true)) {
      OpenContextMenu(x, y, true);
    } else {
      EndViewDrag(x, y);
    }
    UpdateCursor(x, y);
    events_.Fire_MouseAction(u"LEFT_MOUSE_BUTTON_UP");
  } else {
    MarkupTakes(&Orbis::ForwardLButtonUp, x, y);  // the hovered markup's release
  }
  if (scene_) scene_->SetDynamicDrawing(true);
  Redraw(true, 2);
}

// A click picks by the picking type.
void Orbis::ClickAt(int x, int yFromBottom) {
  ++input_.clicks;
  input_.lastClickX = static_cast<short>(x);
  input_.lastClickY = static_cast<short>(yFromBottom);
  if (input_.pickingType != 0) PickAt(x, yFromBottom, true);
}

void Orbis::OnLButtonDblClk(int x, int y) {
  if (!IsInitialized() || !renderer_ || LastLoadResult() == -1) return;
  if (pending_.load()) ArmTimer(orbis3d::kOrbisStartLoadTimer, 100);
  if (ToolTakes(&IOX_UserEventSink::OnLButtonDblClk, x, y)) {
    // With this flag set OnMouseMove stops before the navigation and the coming release skips the
    // spin; the next press clears it.
    input_.doubleClickConsumed = true;
    FastRedraw();
    return;
  }
  if (MarkupTakes(&Orbis::ForwardLButtonDblClk, x, y)) {
    input_.doubleClickConsumed = true;
    FastRedraw();
    return;
  }
  const bool onHorizontal = horizontalBar_.IsShown() && horizontalBar_.HitTest(x, y, width_, height_);
  const bool onVertical = verticalBar_.IsShown() && verticalBar_.HitTest(x, y, width_, height_);
  // A double click on a splitter puts it back in the middle. At the crossing both bars are hit, so
  // both are centred.
  if (onHorizontal) horizontalBar_.SetPosition(0.5f);
  if (onVertical) verticalBar_.SetPosition(0.5f);
  input_.navigation.SetFlags(0);
  // The first click's release may have started a spin, so the rates are cleared as well as the
  // timer.
  input_.navigation.ClearSpin();
  KillOwnTimer(orbis3d::kOrbisSpinTimer);
  ResizeViewports(width_, height_);
  Redraw(true, 0);
  input_.doubleClickConsumed = true;
  // Either the control opens a file itself or the host hears of the double click, never both.
  if (style_.doubleClick) {
    VARIANT_BOOL opened = VARIANT_FALSE;
    Open(&opened);
  } else {
    events_.Fire_MouseAction(u"LEFT_MOUSE_BUTTON_DBLCLICK");
  }
}

void Orbis::OnMButtonDown(int x, int y) {
  if (!IsInitialized()) return;
  KillOwnTimer(orbis3d::kOrbisSpinTimer);
  input_.buttons |= omd::Map::kMiddle;
  input_.interaction = false;
  ReadModifiers();
  if (ControlWindow() && GetFocus() != ControlWindow()) SetFocus(ControlWindow());
  ActivateViewportAtClick(x, y);
  if (scene_) scene_->SetDynamicDrawing(true);
  input_.doubleClickConsumed = false;
  // While editing, the press has by now activated its viewport and set the focus, but neither
  // markups nor the navigation see it.
  if (editing_) return;
  // The result is not used: a middle press goes on to its action even when a markup took it.
  MarkupTakes(&Orbis::ForwardMButtonDown, x, y);
  input_.navigation.SetFlags(input_.buttons);
  const int action = input_.navigation.GetAction();
  if (action == kOxActionMenu) OpenContextMenu(x, y, false);
  else if (action == kOxActionEvent) events_.Fire_MouseAction(u"MIDDLE_MOUSE_BUTTON");
  else BeginViewDrag(x, y);
}

// Serves the middle and the right button. The closing event fires while editing too, where the
// menu and the view drag are skipped.
void Orbis::OnOtherButtonUp(int x, int y, bool right) {
  if (!IsInitialized() || !renderer_) return;
  KillOwnTimer(orbis3d::kOrbisSpinTimer);
  if (right && pending_.load()) ArmTimer(orbis3d::kOrbisStartLoadTimer, 100);
  input_.buttons &= right ? ~omd::Map::kRight : ~omd::Map::kMiddle;
  ReadModifiers();
  // With right-click events on, OnRButtonDown ends in a pick and begins no drag, so there is none
  // to end here.
  if (!editing_ && !(right && style_.rightClickEvents)) {
    // A right release needs the button logo switched on to open the menu from the corner; a middle
    // release does not.
    if (InMenuButtonZone(x, y, true) && (!right || style_.buttonLogo != 0)) {
      OpenContextMenu(x, y, false);
    } else {
      EndViewDrag(x, y);
    }
  }
  events_.Fire_MouseAction(right ? u"RIGHT_MOUSE_BUTTON_UP" : u"MIDDLE_MOUSE_BUTTON_UP");
}

void Orbis::OnRButtonDown(int x, int y) {
  if (!IsInitialized() || !renderer_) return;
  KillOwnTimer(orbis3d::kOrbisSpinTimer);
  input_.interaction = false;
  input_.buttons |= omd::Map::kRight;
  ReadModifiers();
  if (ControlWindow() && GetFocus() != ControlWindow()) SetFocus(ControlWindow());
  // Unless editing, a right click taken by a markup ends here.
  if (!editing_ && !style_.rightClickEvents && MarkupTakes(&Orbis::ForwardRButtonDown, x, y)) {
    // Keeps the view still until the button is released: moves stop before the navigation, and
    // EndViewDrag clears the flag without starting a spin.
    input_.doubleClickConsumed = true;
    FastRedraw();
    return;
  }
  input_.doubleClickConsumed = false;
  ActivateViewportAtClick(x, y);
  // Widgets and then the ruler may take the click before it becomes a pick or a table action;
  // while editing it goes no further.
  if (editing_ || WidgetRightClick(x, y)) return;
  if (RightClickOnRuler(x, y)) return;
  if (style_.rightClickEvents) {
    // Reference frames would be offered the click here.
    RightClickPick(x, y);
    return;
  }
  input_.navigation.SetFlags(input_.buttons);
  const int action = input_.navigation.GetAction();
  if (action == kOxActionMenu) {
    input_.buttons &= ~omd::Map::kRight;
    OpenContextMenu(x, y, false);
  } else if (action == kOxActionEvent) {
    events_.Fire_MouseAction(u"RIGHT_MOUSE_BUTTON");
  } else {
    BeginViewDrag(x, y);
  }
}

// The point pick finds a vertex near the pointer; where none is near (inside
// a face of a coarse mesh) the surface under the pointer names the part, so
// that a right click anywhere on a part is a click on it.
void Orbis::RightClickPick(int x, int y) {
  OX_Viewport* active = ActiveViewport();
  if (!active || !scene_ || !scene_->IsCreated()) {
    events_.Fire_RClick();
    return;
  }
  const int fromBottom = height_ - y;
  int node = -1;
  GP_Point<double> point;
  // The qualified name selects the base class's pick, which yields a node number.
  // RightClickOnPickedPoint uses the other overload, which yields an instance text and an element.
  if (scene_->OX_SceneGraph2::PickPoint(x, fromBottom, active->Record(), node, point) && node >= 0) {
    RightClickOnPickedPoint(x, fromBottom, *active, node, point);
    return;
  }
  ks::Bstr instance;
  int element = 0;
  GP_UnitVector<double> normal;
  if (!scene_->PickPartInstance(x, fromBottom, active->Record(), instance.Out(), element, point, normal) ||
      !instance.Get()) {
    events_.Fire_RClick();
    return;
  }
  KeepPickedPoint(point, &normal);
  // This pick names the part by its instance text, so the node number for the event is looked up
  // from it.
  events_.Fire_RClickOnPart(scene_->GetInternalIdFromGuid(instance.Get(), 0));
  const LONG picked = selectionMode_ == ksPartElements ? element : 0;
  KeepPickedNode(instance.Get(), picked);
  events_.Fire_RClickOnPartElement(instance.Get(), picked);
}

// Picks again at the same place to learn the instance and element. `point` is taken by value
// because that second pick writes into it.
void Orbis::RightClickOnPickedPoint(int x, int fromBottom, OX_Viewport& active, int node, GP_Point<double> point) {
  KeepPickedPoint(point, nullptr);
  events_.Fire_RClickOnPart(node);
  ks::Bstr instance;
  int element = 0;
  if (scene_->PickPoint(x, fromBottom, active.Record(), instance.Out(), element, point)) {
    // The element id counts only when parts are selected by element.
    const LONG picked = selectionMode_ == ksPartElements ? element : 0;
    // The normal where the surface pick finds one too.
    ks::Bstr surface;
    // The surface pick serves for its normal alone; its own instance, element and position are
    // dropped, so the kept point remains the picked vertex.
    int surfaceElement = 0;
    GP_Point<double> onSurface;
    GP_UnitVector<double> normal;
    const bool withNormal = scene_->PickPointAndNormal(x, fromBottom, active.Record(), surface.Out(),
                                                       surfaceElement, onSurface, normal);
    KeepPickedPoint(point, withNormal ? &normal : nullptr);
    KeepPickedNode(instance.Get() ? instance.Get() : u"", picked);
    events_.Fire_RClickOnPartElement(instance.Get() ? instance.Get() : u"", picked);
  }
}

void Orbis::OnMouseMove(int x, int y) {
  if (!IsInitialized() || !renderer_) return;
  // Windows can send a move although the pointer stands still; letting it through would kill the
  // hover timer below each time.
  if (x == input_.lastX && y == input_.lastY) return;
  KillOwnTimer(orbis3d::kOrbisHoverTimer);
  input_.lastX = static_cast<short>(x);
  input_.lastY = static_cast<short>(y);
  mouse_ = POINT{x, y};
  ReadModifiers();
  tooltip_.OnMouseMove();  // put away while the pointer is busy, else the hover step is armed
  if (input_.widgetDrag || input_.manipulatorDrag) {
    WidgetDragStep(x, y);
    Redraw(true, 63);
    return;
  }
  // Sets markupHovered as a side effect, which the steps below and OnLButtonUp read, so it must
  // come before them.
  if (MarkupHoverTakesMove(x, y)) return;
  // With no markup hovered the graph's extra texts go.
  if (markupGraph_ && !input_.markupHovered) markupGraph_->HideXText();
  UpdateCursor(x, y);
  if (input_.bandActive) {
    DragZoomWindow(static_cast<short>(x), static_cast<short>(y));
    return;
  }
  // When DrawSplitterDrag returns false the move carries on to the steps below.
  if ((input_.horizontalDrag || input_.verticalDrag) && DrawSplitterDrag(static_cast<short>(x), static_cast<short>(y)))
    return;
  if (MarkupTakesMove(x, y)) return;
  bool viewportTook = false;
  if (!fullRedraw_ && !viewports_.empty())
    if (viewports_.front()->OnMouseMove(renderer_.Get(), x, height_ - y)) {
      frameOnly_ = true;
      viewportTook = true;
    }
  if (input_.doubleClickConsumed || input_.markupHovered) return;
  // The field holds modifier bits as well as buttons, so a held CTRL, SHIFT or ALT also skips the
  // hover and leads on to the navigation.
  if (input_.buttons == 0 && !input_.interaction) {
    if (WidgetHover(x, y)) return;
    if (input_.pickingType != 0) {
      ShowPickHover(input_.pickingType);
      return;
    }
  }
  PrepareNavigation();
  if (input_.navigation.MouseMove(x, y)) {
    OX_Viewport* active = ActiveViewport();
    // Once a move has left the camera in the free view, none of the standard views describes it,
    // so their check marks go.
    if (active && active->GetCamera() && active->GetCamera()->GetViewType() == GL_Camera::kFree)
      UncheckStandardViews();
    frameOnly_ = false;
  } else {
    MenuButtonHover(x, y);
    // With the navigation idle a redraw is still due if the front viewport took the move above.
    if (!viewportTook) return;
  }
  if (fullRedraw_) return;
  if (!CrossSectionView() && input_.navigation.GetAction() != kOxActionXSection) FastRedraw();
  else Redraw(true, 63);
}

// Delivers to the active viewport through the given forwarder; without an active viewport nothing
// is asked and the answer is false.
bool Orbis::MarkupTakes(MarkupForwarder forward, int x, int y) {
  OX_Viewport* active = ActiveViewport();
  return active && (this->*forward)(x, y, *active);
}

// Outside editing, a zoom window, a camera drag and ALT: the markup under
// the pointer is hovered (tested at the press while the left button drags
// away from it, with y from the bottom as the graph's hit test takes it),
// shows its tips, and a pressed one is dragged by the mouse. True when the
// drag took the move.
bool Orbis::MarkupHoverTakesMove(int x, int y) {
  OX_Viewport* active = ActiveViewport();
  if (!markupGraph_ || !active || input_.bandActive || editing_ || input_.navigation.Moved() ||
      (input_.buttons & omd::Map::kAlt)) {
    input_.markupHovered = false;
    return false;
  }
  // Pressed at (100, 100) and moved to (120, 100), the test stays at (100, 100), so a markup that
  // lags behind the pointer remains hovered. An unmoved pointer is not yet a drag.
  const bool dragging = (input_.buttons & omd::Map::kLeft) && input_.downX >= 0 &&
                        (x != input_.downX || y != input_.downY);
  const int testX = dragging ? input_.downX : x, testY = dragging ? input_.downY : y;
  input_.markupHovered = CheckHyperlinkAt(testX, height_ - testY, *active);
  // A plain hover lets the move go on, so the cursor, the viewports and the navigation still see
  // it.
  if (!dragging) {
    ForwardMouseNoMove(x, y, *active);
    return false;
  }
  if (!input_.markupHovered || !ForwardEditByMouse(x, y, *active)) return false;
  FastRedraw();
  return true;
}

// Gives an empty pointer when there is no graph or the graph lacks the interface; callers test for
// that.
ks::ComPtr<IOX_UserEventSink> Orbis::MarkupInputSink() const {
  ks::ComPtr<IOX_UserEventSink> sink;
  if (markupGraph_) markupGraph_->QueryInterface(ks::IidOf<IOX_UserEventSink>(), sink.PutVoid());
  return sink;
}

// In editing mode with special events captured the markup graph has the
// pointer: the move in window pixels with y from the bottom, else the pick
// ray under it. The control's own handling ends either way.
bool Orbis::MarkupTakesMove(int x, int y) {
  if (!editing_ || !specialCapture_ || (input_.buttons & omd::Map::kAlt)) return false;
  const ks::ComPtr<IOX_UserEventSink> sink = MarkupInputSink();
  OX_Viewport* active = ActiveViewport();
  // Still true without a sink or viewport: in this mode the move must not fall through to the
  // control's own navigation.
  if (!sink || !active) return true;
  const int fromBottom = height_ - y;
  VARIANT_BOOL taken = VARIANT_FALSE;
  sink->OnMouseMove(x, fromBottom, &taken);
  // The graph declined the pixel position, so the pixel is turned into a world point with the
  // viewport's matrices and offered as a ray through the scene.
  if (taken == VARIANT_FALSE) {
    GL_Viewport& record = active->Record();
    double modelView[16], projection[16];
    std::copy_n(record.GetModelViewMatrix(), 16, modelView);
    std::copy_n(record.GetProjectionMatrix(), 16, projection);
    double wx = 0, wy = 0, wz = 0;
    renderer_->GetWorldCoordinates(x, fromBottom, record.GetClientX(), record.GetClientY(), record.GetClientWidth(),
                                   record.GetClientHeight(), modelView, projection, &wx, &wy, &wz);
    const GL_PickRay ray = record.GetPickRay(wx, wy, wz);
    sink->OnMouseMoveRay(ray.point.x, ray.point.y, ray.point.z, ray.direction.x, ray.direction.y, ray.direction.z,
                         &taken);
  }
  if (taken != VARIANT_FALSE) FastRedraw();
  return true;
}

void Orbis::MenuButtonHover(int x, int y) {
  if (style_.buttonLogo == 0) return;
  const bool inside = InMenuButtonZone(x, y, false);
  // Over the button the pointer is a link; entering switches the button on.
  if (inside) SetCursor(cursors_.Handle(orbis3d::OrbisCursor::kLink));
  // The flag makes this act on entering and leaving alone; moves within the button neither touch
  // the preference nor redraw.
  if (inside && !input_.menuButtonHovered) {
    input_.menuButtonHovered = true;
    if (style_.buttonLogo != 2) renderer_->EnableRendererPreference(RendererPreferenceDisplayButtonLogo);
    FastRedraw();
  } else if (!inside && input_.menuButtonHovered) {
    input_.menuButtonHovered = false;
    // A buttonLogo of 2 leaves the renderer preference alone, and keepMenuButton_ keeps the button
    // shown after the pointer has left.
    if (style_.buttonLogo != 2 && !keepMenuButton_) {
      renderer_->DisableRendererPreference(RendererPreferenceDisplayButtonLogo);
      FastRedraw();
    }
  }
}

void Orbis::OnMouseWheel(int delta) {
  if (!IsInitialized() || editing_) return;
  ReadModifiers();
  PrepareNavigation();
  // The navigation gets whole notches: WHEEL_DELTA is 120, so a delta of 240 gives 2, -120 gives
  // -1 and 60 gives 0.
  if (input_.navigation.Wheel(delta / WHEEL_DELTA)) {
    frameOnly_ = false;
    if (CrossSectionView()) Redraw(true, 63);
    else FastRedraw();
  }
  events_.Fire_MouseAction(u"WHEEL_MOUSE_BUTTON");
}

// One tick of the spin that EndViewDrag started. Presses and releases kill the timer, which is how
// a click stops the turning.
void Orbis::SpinStep() {
  if (!IsSceneReady()) {
    KillOwnTimer(orbis3d::kOrbisSpinTimer);
    return;
  }
  // While the loader is busy the spin is put off, not ended: the timer comes back at the slower
  // rate and tries again.
  if (orbis3d::OrbisProcess::Instance().loaderBusy) {
    ArmTimer(orbis3d::kOrbisSpinTimer, 1500);
    return;
  }
  // Without spin rates the tick returns and the timer keeps its period.
  PrepareNavigation();
  if (!input_.navigation.SpinStep()) return;
  if (scene_) scene_->SetDynamicDrawing(true);
  frameOnly_ = false;
  FastRedraw();
  // Arming with 1 again also brings back the quick rate after a wait for the loader.
  ArmTimer(orbis3d::kOrbisSpinTimer, 1);
}

// True tells the caller that the message was a mouse message handled here; anything else is left
// to it.
bool Orbis::HandleMouseMessage(UINT message, WPARAM w, LPARAM l) {
  // The signed macros matter while the mouse is captured: left of the window x is negative, and an
  // unsigned low word would turn -1 into 65535. For the wheel message these are screen
  // coordinates, and OnMouseWheel does not take them.
  const int x = GET_X_LPARAM(l), y = GET_Y_LPARAM(l);
  switch (message) {
    case WM_MOUSEMOVE: OnMouseMove(x, y); return true;
    case WM_LBUTTONDOWN: OnLButtonDown(x, y); return true;
    case WM_LBUTTONUP: OnLButtonUp(x, y); return true;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(x, y); return true;
    case WM_MBUTTONDOWN:
    // The second press of a quick pair arrives as a double click, so it is handled as an ordinary
    // press; the right button does the same below.
    case WM_MBUTTONDBLCLK: OnMButtonDown(x, y); return true;
    case WM_MBUTTONUP: OnOtherButtonUp(x, y, false); return true;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: OnRButtonDown(x, y); return true;
    case WM_RBUTTONUP: OnOtherButtonUp(x, y, true); return true;
    case WM_MOUSEWHEEL: OnMouseWheel(GET_WHEEL_DELTA_WPARAM(w)); return true;
    default: return false;
  }
}
