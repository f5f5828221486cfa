// PlvViewNavigator: the view mode's handler, and every other mode's last
// resort. It turns drags and the wheel into pan, zoom and rotation of the
// camera through a table that binds each button column (left, middle,
// right, wheel) and modifier row (none, Ctrl, Shift, Alt) to an action,
// shows the extra text of the markup under a resting pointer with the link
// cursor over a link, and follows a markup's link on a plain left click.
//
//   navigator.SetCamera(&control.Camera());       // once the window exists
//   navigator.SetAction(0, 0, PlvViewNavigator::kRotate);  // left drags rotate
//   int a = navigator.GetAction(state);           // the cell of the state
//
// Middle and right buttons are alike here: their presses start a drag of
// the button's action, their releases end it.
#pragma once

#include <cstdint>

#include "platform/com/comptr.h"
#include "platform/ui/window_types.h"
#include "viewer2d/iplv_markup.h"
#include "viewer2d/src/modes/plv_input_handler.h"

namespace plover {

class PlvCamera;

class PlvViewNavigator final : public PlvMouseHandler {
 public:
  enum Action : int32_t { kNone = -1, kRotate = 0, kZoom = 1, kPan = 2, kMenu = 3, kEvent = 4 };
  static constexpr int kWheelColumn = 3;

  explicit PlvViewNavigator(CPlover& control);
  ~PlvViewNavigator() override;

  void SetCamera(PlvCamera* camera) { camera_ = camera; }
  // False for a column or row outside 0-3 or an action above 4 (a negative
  // action is stored as it is). Setting the plain left button's cell to an
  // action 0-4 announces it through MouseAction.
  bool SetAction(int button, int modifier, int32_t action);
  int32_t ActionAt(int button, int modifier) const { return actions_[button * 4 + modifier]; }
  // The action of the state's held modifier and pressed button; kNone with
  // no button down.
  int32_t GetAction(const PlvMouseState& state) const;
  // The pointer's direction from the window centre in degrees, clockwise
  // on the screen.
  float AngleAt(int x, int y) const;
  // "NONE", "ROTATE" ... "EVENT" and the MouseAction texts "ROTATE_MODE" ...
  // "EVENT_MODE"; null outside the table (and no text for kNone).
  static const char16_t* ActionName(int32_t action);
  static const char16_t* ActionEventText(int32_t action);

  bool OnMButtonUp(const PlvMouseState& state) override { return OnOtherButtonUp(state); }
  bool OnMButtonDown(const PlvMouseState& state) override { return OnOtherButtonDown(state); }
  bool OnLButtonUp(const PlvMouseState& state) override;
  bool OnLButtonDown(const PlvMouseState& state) override;
  bool OnRButtonUp(const PlvMouseState& state) override { return OnOtherButtonUp(state); }
  bool OnRButtonDown(const PlvMouseState& state) override { return OnOtherButtonDown(state); }
  bool OnLButtonDblClk(const PlvMouseState& state) override;
  bool OnMouseMove(const PlvMouseState& state, bool setCursor) override;
  bool OnMouseWheel(const PlvMouseState& state) override;
  bool Cancel() override;

  IPlvMarkup* HoveredMarkup() const { return hovered_.Get(); }

 private:
  bool OnOtherButtonUp(const PlvMouseState& state);
  bool OnOtherButtonDown(const PlvMouseState& state);
  // The markup hover of a resting pointer: extra text and link cursor.
  void Hover(const PlvMouseState& state);
  void HideHoverText();
  void Remember(const PlvMouseState& state) {
    last_ = state;
    hasLast_ = true;
  }

  PlvCamera* camera_ = nullptr;
  PlvMouseState last_{};
  int32_t actions_[16];
  float startAngle_ = 0;
  float startCameraAngle_ = 0;
  HCURSOR dragCursor_ = nullptr;
  HCURSOR idleCursor_ = nullptr;
  HCURSOR linkCursor_ = nullptr;
  ks::ComPtr<IPlvMarkup> hovered_;
  bool hasLast_ = false;
};

}  // namespace plover
