// PlvMarkupEditor: the markup selection and editing mode's selection: the
// current markup, its state (0 none, 1 selected, 2 being created, 3 being
// edited), the changed flag (a markup is created or dragged) and the
// overlay flag the paint reads. Input comes with the interaction modes.
//
//   editor.Select(markup);        // selecting the current markup deselects it
//   editor.BeginCreation(markup); // selection mode 2, the markup completes itself
#pragma once

#include "platform/com/comptr.h"
#include "viewer2d/iplv_markup.h"

namespace plover {

class CPlover;

class PlvMarkupEditor {
 public:
  explicit PlvMarkupEditor(CPlover& control) : control_(control) {}

  // False for null; fires MarkupSelectionChange (-1 when deselected).
  bool Select(IPlvMarkup* markup);
  // False when nothing was selected.
  bool Deselect(bool fire);
  IPlvMarkup* GetCurrent() const { return current_.Get(); }
  void BeginCreation(IPlvMarkup* markup);
  bool IsBusy() const { return state_ == 2 || state_ == 3; }
  int State() const { return state_; }
  bool Changed() const { return changed_; }
  bool Overlay() const { return overlay_; }

 private:
  CPlover& control_;
  ks::ComPtr<IPlvMarkup> current_;
  int state_ = 0;
  bool changed_ = false;
  bool overlay_ = true;
};

}  // namespace plover
