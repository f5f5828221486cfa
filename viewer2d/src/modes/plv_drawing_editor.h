// PlvDrawingEditor: the drawing mode's handler (selection mode 1). It keeps
// the control's one selected drawing, selects drawings by clicking, and
// moves the selected drawing by its body, resizes it by one of eight
// handles and turns it by the ninth: each pointer move of a drag becomes a
// page position handed to the drawing's IPlvResize, and each drag is
// bracketed by BeginTransform and EndTransform. Everything is told through
// the control's events.
//
//   editor.SetCamera(&control.Camera());   // once the window exists
//   editor.Select(drawing);                // selecting the selected one deselects it
//
// States: 0 nothing selected, 1 selected, 2 moving, 3 to 10 resizing by a
// handle (north-west, north, north-east, east, south-east, south,
// south-west, west), 11 rotating. The changed flag of the base is set
// while a drawing is dragged (the view members change nothing then); the
// overlay flag is cleared while the editor renews the control's cached
// frame, which is then drawn without the selected drawing.
#pragma once

#include "platform/com/comptr.h"
#include "platform/gdiplus/graphics.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/window_types.h"
#include "viewer2d/iplv_drawing.h"
#include "viewer2d/src/modes/plv_input_handler.h"

namespace plover {

class PlvCamera;

class PlvDrawingEditor final : public PlvMouseHandler {
 public:
  static constexpr int kMoving = 2;
  static constexpr int kRotating = 11;

  explicit PlvDrawingEditor(CPlover& control);

  void SetCamera(PlvCamera* camera) { camera_ = camera; }
  // False for null; fires DrawingSelectionChange (-1 when deselected).
  bool Select(IPlvDrawing* drawing);
  // False when nothing was selected.
  bool Deselect(bool fire);
  IPlvDrawing* GetCurrent() const { return current_.Get(); }
  int State() const { return state_; }
  bool Overlay() const { return overlay_; }
  // The drag state a press on the drawing's handle starts (2 for the body,
  // 1000); 0 for a value that is no handle.
  static int DragStateOf(int handle);

  bool OnLButtonUp(const PlvMouseState& state) override;
  bool OnLButtonDown(const PlvMouseState& state) override;
  bool OnRButtonUp(const PlvMouseState& state) override;
  bool OnLButtonDblClk(const PlvMouseState& state) override;
  bool OnMouseMove(const PlvMouseState& state, bool setCursor) override;
  bool Cancel() override;
  void OnSelectionModeChanged(int mode) override;

 private:
  // Selects the drawing under the pointer and makes ready to move it
  // (grab offset) in `newState`; false when no drawing ends up selected.
  bool PickAndMove(const PlvMouseState& state, int newState);
  // Page millimetres from the drawing's minimum corner to the pointer.
  void Grab(const PlvMouseState& state);
  // One pointer move of the drag in the current state.
  void DragStep(const PlvMouseState& state);
  // Renews the cached frame without the selected drawing and without showing it.
  void Repaint();
  // Repaints the window at once without the selected drawing.
  void HoverRepaint();
  int HandleAt(const PlvMouseState& state) const;
  void FireAt(DISPID event, IPlvDrawing* drawing, const PlvMouseState& state);
  void Show(HCURSOR cursor, bool setCursor) const {
    if (setCursor) SetCursor(cursor);
  }

  ks::ComPtr<IPlvDrawing> current_;
  PlvCamera* camera_ = nullptr;
  HCURSOR northSouthCursor_ = nullptr;
  HCURSOR westEastCursor_ = nullptr;
  HCURSOR moveCursor_ = nullptr;
  HCURSOR diagonalCursor1_ = nullptr;
  HCURSOR diagonalCursor2_ = nullptr;
  HCURSOR handleCursor_ = nullptr;
  bool overlay_ = true;
  int state_ = 0;
  PlvMouseState last_{};
  PlvMouseState press_{};
  Gdiplus::PointF grab_{0, 0};
};

}  // namespace plover
