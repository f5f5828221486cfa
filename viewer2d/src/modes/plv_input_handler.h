// PlvMouseHandler: the contract of the control's interaction-mode handlers
// (the view navigator, the rubber band, the picker, the markup editor and
// the drawing editor). The control owns one of each for its whole life and
// offers every routed input message to them in the order its selection
// mode fixes; each operation answers true when it handled the message, and
// the control then repaints, or offers the message to the next handler.
//
//   class PlvSomeMode final : public PlvMouseHandler {
//    public:
//     using PlvMouseHandler::PlvMouseHandler;
//     bool OnLButtonDown(const PlvMouseState& state) override;
//   };
//
// An operation a handler does not override answers false and does nothing.
// The operations keep this order (the slots of the vtable):
// OnMButtonUp, OnMButtonDown, OnLButtonUp, OnLButtonDown, OnRButtonUp,
// OnRButtonDown, OnLButtonDblClk, OnMouseMove, OnMouseWheel, OnChar,
// Cancel, OnSelectionModeChanged.
#pragma once

#include <cstdint>

#include "viewer2d/src/modes/plv_handle_hover_flag.h"
#include "viewer2d/src/modes/plv_mouse_state.h"

namespace plover {

class CPlover;

class PlvMouseHandler {
 public:
  PlvMouseHandler(const PlvMouseHandler&) = delete;
  PlvMouseHandler& operator=(const PlvMouseHandler&) = delete;
  virtual ~PlvMouseHandler() = default;

  virtual bool OnMButtonUp(const PlvMouseState&) { return false; }
  virtual bool OnMButtonDown(const PlvMouseState&) { return false; }
  virtual bool OnLButtonUp(const PlvMouseState&) { return false; }
  virtual bool OnLButtonDown(const PlvMouseState&) { return false; }
  virtual bool OnRButtonUp(const PlvMouseState&) { return false; }
  virtual bool OnRButtonDown(const PlvMouseState&) { return false; }
  virtual bool OnLButtonDblClk(const PlvMouseState&) { return false; }
  // setCursor: whether the handler may change the cursor (a handler offered
  // the move earlier may have set it already).
  virtual bool OnMouseMove(const PlvMouseState&, bool /*setCursor*/) { return false; }
  virtual bool OnMouseWheel(const PlvMouseState&) { return false; }
  virtual bool OnChar(uint16_t /*code*/, const PlvMouseState&) { return false; }
  // Abandons the current interaction; true when something was abandoned.
  virtual bool Cancel() { return false; }
  // The control's selection mode became `mode`.
  virtual void OnSelectionModeChanged(int /*mode*/) {
    click_ = false;
    changed_ = false;
  }

  // A button went up within 2 pixels of where it went down (the editors).
  bool Clicked() const { return click_; }
  // The current drag changed the view or the edited object.
  bool Changed() const { return changed_; }
  // The next left-button release is ignored (after a double click).
  bool Swallowing() const { return swallow_; }
  // Whether a left release may follow the link of the markup under the
  // pointer: set by the control when the navigator is the first handler
  // offered a message, cleared when it is offered one only as a fallback.
  bool LinkFlag() const { return link_; }
  void SetLinkFlag(bool on) { link_ = on; }

 protected:
  explicit PlvMouseHandler(CPlover& control) : control_(control) {}
  CPlover& Control() const { return control_; }

  bool click_ = false;
  bool changed_ = false;
  bool swallow_ = false;
  bool link_ = true;

 private:
  CPlover& control_;
};

}  // namespace plover
