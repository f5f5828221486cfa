// PlvMarkupEditor: the markup mode's handler (selection mode 2). It keeps
// the control's one selected markup, selects markups by clicking and with
// Tab, deletes the selected one with Backspace, and routes the pointer and
// the keys to a markup being created or edited; the markup itself decides
// what each message means for its geometry. Everything is told through the
// control's events.
//
//   editor.Enable();              // once the control window exists
//   editor.Select(markup);        // selecting the current markup deselects it
//   editor.BeginCreation(markup); // selection mode 2, the markup completes itself
//
// States: 0 nothing selected, 1 selected, 2 being created, 3 being edited.
// The changed flag of the base is set while a markup is created or dragged
// (the view members change nothing then); the overlay flag is cleared while
// the editor renews the control's cached frame, which is then drawn without
// the current markup's editing frame.
#pragma once

#include <cstdint>

#include "platform/com/comptr.h"
#include "platform/ui/window_types.h"
#include "viewer2d/iplv_markup.h"
#include "viewer2d/src/modes/plv_input_handler.h"

namespace plover {

class PlvMarkupEditor final : public PlvMouseHandler {
 public:
  explicit PlvMarkupEditor(CPlover& control);

  // Input is ignored until the control window exists.
  void Enable() { enabled_ = true; }
  // False for null; fires MarkupSelectionChange (-1 when deselected).
  bool Select(IPlvMarkup* markup);
  // False when nothing was selected.
  bool Deselect(bool fire);
  IPlvMarkup* GetCurrent() const { return current_.Get(); }
  void BeginCreation(IPlvMarkup* markup);
  // A markup is created or edited: the wheel is swallowed then.
  bool IsBusy() const { return state_ == 2 || state_ == 3; }
  int State() const { return state_; }
  bool Overlay() const { return overlay_; }

  bool OnLButtonUp(const PlvMouseState& state) override;
  bool OnLButtonDown(const PlvMouseState& state) override;
  bool OnRButtonUp(const PlvMouseState& state) override;
  bool OnRButtonDown(const PlvMouseState& state) override;
  bool OnLButtonDblClk(const PlvMouseState& state) override;
  bool OnMouseMove(const PlvMouseState& state, bool setCursor) override;
  bool OnMouseWheel(const PlvMouseState&) override { return enabled_ && IsBusy(); }
  bool OnChar(uint16_t code, const PlvMouseState& state) override;
  bool Cancel() override;
  void OnSelectionModeChanged(int mode) override;

 private:
  // The press (left or right) and the message lie within 2 pixels.
  bool NearPress(const PlvMouseState& state) const;
  // Selects the markup under the press and hands it the press; a press it
  // does not complete at once starts editing. False when none is hit.
  bool PickAndDrag(const PlvMouseState& state);
  void CreationComplete();
  void EditingComplete();
  // Completes the creation (state 2) or the editing (state 3).
  void Complete();
  // Renews the cached frame without the editing frame and without showing it.
  void Repaint();
  // Repaints the window at once without the editing frame.
  void HoverRepaint();
  // The hover repaint on leaving a handle.
  void LeaveHandle();
  // Tab: the next (or, backwards, the previous) markup of the current page.
  bool SelectNext(bool backwards);
  // Drops the current markup with MarkupSelectionChange(-1), state 0.
  void DropCurrent();
  void ShowHoverCursor(bool setCursor) const;
  // The markup's answer was "complete" (-1).
  static bool Completed(VARIANT_BOOL answer) { return answer == VARIANT_TRUE; }

  bool enabled_ = false;
  int state_ = 0;
  ks::ComPtr<IPlvMarkup> current_;
  PlvMouseState last_{};
  PlvMouseState press_{};
  HCURSOR hoverCursor_ = nullptr;
  bool overlay_ = true;
};

}  // namespace plover
