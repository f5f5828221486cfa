// PlvDrawingEditor: the drawing selection and transform mode's selection:
// the selected drawing, its state (0 none, 1 selected, 2 and above a drag),
// the changed flag (a drawing is dragged) and the overlay flag the paint
// reads. Input comes with the interaction modes.
//
//   editor.Select(drawing);   // selecting the selected drawing deselects it
#pragma once

#include "platform/com/comptr.h"
#include "viewer2d/iplv_drawing.h"

namespace plover {

class CPlover;

class PlvDrawingEditor {
 public:
  explicit PlvDrawingEditor(CPlover& control) : control_(control) {}

  // False for null; fires DrawingSelectionChange (-1 when deselected).
  bool Select(IPlvDrawing* drawing);
  // False when nothing was selected.
  bool Deselect(bool fire);
  IPlvDrawing* GetCurrent() const { return current_.Get(); }
  int State() const { return state_; }
  bool Changed() const { return changed_; }
  bool Overlay() const { return overlay_; }

 private:
  CPlover& control_;
  ks::ComPtr<IPlvDrawing> current_;
  int state_ = 0;
  bool changed_ = false;
  bool overlay_ = true;
};

}  // namespace plover
