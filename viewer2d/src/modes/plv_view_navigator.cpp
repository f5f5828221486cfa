// PlvViewNavigator: the action table, drags, the wheel and the markup hover.
#include "viewer2d/src/modes/plv_view_navigator.h"

#include <cmath>
#include <cstdlib>

#include "platform/com/bstr.h"
#include "platform/ui/cursor_icon.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/control/plover_module.h"

namespace plover {

namespace {

// A press stores the pointer position and its angle, a later move looks up the cell of the held
// button and modifier in the 16-cell actions_ table and applies it to camera_, and the release
// reads changed_ to tell a drag from a click. The wheel has its own column in the same table and
// acts on the camera at once. A move whose cell is kNone goes to Hover, which keeps the markup
// under the pointer in hovered_ with a counted reference. camera_ is null until SetCamera supplies
// it, and until then moves and the wheel leave the view alone.
constexpr WORD kPlvDragCursor = 201;
constexpr WORD kPlvNavigatorIdleCursor = 202;
constexpr float kPlvNavigatorPi = 3.1415927f;

// Column after column: left, middle, right, wheel; rows none, Ctrl, Shift, Alt.
constexpr int32_t kPlvDefaultActions[16] = {
    PlvViewNavigator::kPan,  PlvViewNavigator::kZoom,   PlvViewNavigator::kNone, PlvViewNavigator::kRotate,
    PlvViewNavigator::kPan,  PlvViewNavigator::kNone,   PlvViewNavigator::kNone, PlvViewNavigator::kNone,
    PlvViewNavigator::kMenu, PlvViewNavigator::kNone,   PlvViewNavigator::kNone, PlvViewNavigator::kNone,
    PlvViewNavigator::kZoom, PlvViewNavigator::kRotate, PlvViewNavigator::kNone, PlvViewNavigator::kNone,
};

// The row of the held modifier: Ctrl before Shift before Alt.
int PlvModifierRow(const PlvMouseState& state) {
  if (state.ModifiersAre(kPlvCtrl)) return 1;
  if (state.ModifiersAre(kPlvShift)) return 2;
  if (state.ModifiersAre(kPlvAlt)) return 3;
  return 0;
}

void PlvNavigatorShows(HCURSOR cursor, bool setCursor) {
  if (setCursor) SetCursor(cursor);
}

}  // namespace

PlvViewNavigator::PlvViewNavigator(CPlover& control)
    : PlvMouseHandler(control),
      dragCursor_(ModuleCursor(kPlvDragCursor)),
      idleCursor_(ModuleCursor(kPlvNavigatorIdleCursor)) {
  // The initial pan action is not announced: no sink can be connected to a
  // control still being built.
  for (int i = 0; i < 16; ++i) actions_[i] = kPlvDefaultActions[i];
}

PlvViewNavigator::~PlvViewNavigator() = default;

bool PlvViewNavigator::SetAction(int button, int modifier, int32_t action) {
  // Negative cells are refused too: they would lie outside the table.
  if (button < 0 || button > 3 || modifier < 0 || modifier > 3 || action > 4) return false;
  // The cell index is column times four plus row: the wheel with Ctrl is 3 * 4 + 1 = 13.
  actions_[button * 4 + modifier] = action;
  // ActionEventText has no text for a negative action, so the test on action also keeps a null
  // string out of the event.
  if (button == 0 && modifier == 0 && action >= 0)
    Control().FireEvent(kPloverEventMouseAction, {ks::Variant(ActionEventText(action))});
  return true;
}

// With several buttons down the left one wins over the middle, and the middle over the right.
int32_t PlvViewNavigator::GetAction(const PlvMouseState& state) const {
  int column;
  if (state.ButtonDown(kPlvLeftButton)) column = 0;
  else if (state.ButtonDown(kPlvMiddleButton)) column = 1;
  else if (state.ButtonDown(kPlvRightButton)) column = 2;
  else return kNone;
  return ActionAt(column, PlvModifierRow(state));
}

float PlvViewNavigator::AngleAt(int x, int y) const {
  const float w = camera_ ? camera_->WindowWidth() : 0.0f, h = camera_ ? camera_->WindowHeight() : 0.0f;
  // Moves the origin to the window centre and turns y upwards. In an 800 x 600 window the point
  // (500, 200) becomes (100, 100) and the result is -45; (300, 200) becomes (-100, 100) and gives
  // -180 + 45 = -135.
  const float sx = static_cast<float>(x) - w * 0.5f, sy = h * 0.5f - static_cast<float>(y);
  float radians;
  // Within half a pixel of the vertical axis the answer is straight up or down, already in
  // degrees, so it skips the conversion below.
  if (std::fabs(sx) < 0.5f) {
    return sy > 0 ? -90.0f : 90.0f;
  } else {
    const float a = std::atan2(sy, std::fabs(sx));
    radians = sx >= 0 ? -a : (sy > 0 ? -kPlvNavigatorPi : kPlvNavigatorPi) + a;
  }
  return radians * 180.0f / kPlvNavigatorPi;
}

const char16_t* PlvViewNavigator::ActionName(int32_t action) {
  static constexpr const char16_t* kNames[] = {u"NONE", u"ROTATE", u"ZOOM", u"PAN", u"MENU", u"EVENT"};
  // The names start at kNone = -1, hence the shift by one.
  return action >= -1 && action <= 4 ? kNames[action + 1] : nullptr;
}

const char16_t* PlvViewNavigator::ActionEventText(int32_t action) {
  static constexpr const char16_t* kTexts[] = {u"ROTATE_MODE", u"ZOOM_MODE", u"PAN_MODE", u"MENU_MODE",
                                               u"EVENT_MODE"};
  return action >= 0 && action <= 4 ? kTexts[action] : nullptr;
}

bool PlvViewNavigator::OnLButtonDown(const PlvMouseState& state) {
  click_ = false;
  changed_ = false;
  startAngle_ = AngleAt(state.x, state.y);
  startCameraAngle_ = camera_ ? camera_->Angle() : 0.0f;
  Remember(state);
  return false;
}

bool PlvViewNavigator::OnOtherButtonDown(const PlvMouseState& state) {
  click_ = false;
  changed_ = false;
  startAngle_ = AngleAt(state.x, state.y);
  Remember(state);
  return false;
}

bool PlvViewNavigator::OnMouseMove(const PlvMouseState& state, bool setCursor) {
  if (!linkCursor_) linkCursor_ = LoadCursorW(nullptr, IDC_HAND);
  click_ = false;
  changed_ = false;
  // Without a remembered position the move is compared with itself, so no pan can start from the
  // zeroed last_.
  const PlvMouseState& previous = hasLast_ ? last_ : state;
  if (previous.x == state.x && previous.y == state.y) {
    PlvNavigatorShows(idleCursor_, setCursor);
    return false;
  }
  const int32_t action = GetAction(state);
  if (!camera_) {
    PlvNavigatorShows(idleCursor_, setCursor);
    return false;
  }
  switch (action) {
    case kRotate:
      // Measured from the start of the drag, not from the last move, so rounding does not add up:
      // start angle -45, camera at 10 and pointer now at 0 give 0 + 45 + 10 = 55.
      camera_->SetAngle(AngleAt(state.x, state.y) - startAngle_ + startCameraAngle_);
      break;
    case kZoom:
      // Relative to the last remembered move: 20 pixels upwards give 0.2.
      camera_->ScaleZoom(static_cast<float>(previous.y - state.y) / 100.0f);
      break;
    case kPan:
      camera_->PanByDrag(previous.x, previous.y, state.x, state.y);
      break;
    case kNone:
      // Hover sets the cursor itself without asking, so it runs only when that is allowed.
      if (setCursor) Hover(state);
      return false;
    default:
      break;
  }
  // kMenu and kEvent consume the move but leave changed_ false, so the release does not count as
  // the end of a drag.
  if (action == kRotate || action == kZoom || action == kPan) {
    PlvNavigatorShows(dragCursor_, setCursor);
    changed_ = true;
  }
  HideHoverText();
  Remember(state);
  return true;
}

void PlvViewNavigator::Hover(const PlvMouseState& state) {
  ks::ComPtr<IPlvMarkup> hit = Control().PickMarkup(state.x, state.y);
  if (!hit) {
    HideHoverText();
    hovered_ = nullptr;
    SetCursor(idleCursor_);
    return;
  }
  // Asked for even when the markup is the same as before, since HideHoverText hides the text but
  // leaves hovered_ set.
  hit->ShowXText(VARIANT_TRUE);
  ks::Bstr link;
  hit->GetHREF(link.Out());
  if (hovered_ && hovered_.Get() != hit.Get()) hovered_->ShowXText(VARIANT_FALSE);
  hovered_ = hit;
  SetCursor(link.Length() > 0 ? linkCursor_ : idleCursor_);
}

void PlvViewNavigator::HideHoverText() {
  if (hovered_) hovered_->ShowXText(VARIANT_FALSE);
}

bool PlvViewNavigator::OnLButtonUp(const PlvMouseState& state) {
  click_ = false;
  bool handled = false;
  // After a move that changed the camera the release only ends the drag and no link is followed.
  if (changed_ || !link_) {
    changed_ = false;
    handled = true;
  } else if (ks::ComPtr<IPlvMarkup> hit = Control().PickMarkup(state.x, state.y)) {
    ks::Bstr link;
    hit->GetHREF(link.Out());
    if (link.Length() > 0) Control().FollowLink(link.View());
  }
  Remember(state);
  return handled;
}

bool PlvViewNavigator::OnOtherButtonUp(const PlvMouseState&) {
  click_ = false;
  if (!changed_) return false;
  changed_ = false;
  return true;
}

bool PlvViewNavigator::OnLButtonDblClk(const PlvMouseState&) {
  Control().FireEvent(kPloverEventMouseAction, {ks::Variant(u"LEFT_MOUSE_BUTTON_DBLCLICK")});
  return false;
}

bool PlvViewNavigator::OnMouseWheel(const PlvMouseState& state) {
  changed_ = false;
  if (!camera_) return false;
  switch (ActionAt(kWheelColumn, PlvModifierRow(state))) {
    case kRotate:
      camera_->RotateBy(static_cast<float>(state.wheel));
      return true;
    case kZoom:
      // A wheel value of 120 gives 2.4.
      camera_->ScaleZoom(static_cast<float>(state.wheel / 50.0));
      return true;
    default:
      return false;
  }
}

bool PlvViewNavigator::Cancel() {
  HideHoverText();
  return false;
}

}  // namespace plover
