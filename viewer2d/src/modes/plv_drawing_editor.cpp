// PlvDrawingEditor: selecting drawings.
#include "viewer2d/src/modes/plv_drawing_editor.h"

#include "viewer2d/src/plover.h"

namespace plover {

bool PlvDrawingEditor::Select(IPlvDrawing* drawing) {
  if (!drawing) return false;
  if (drawing == current_.Get()) return Deselect(true);
  Deselect(false);
  current_ = drawing;
  ks::ComPtr<IPlvDrawingPrivate> flags;
  drawing->QueryInterface(ks::IidOf<IPlvDrawingPrivate>(), flags.PutVoid());
  if (flags) flags->SetSelectFlag(VARIANT_TRUE);
  state_ = 1;
  LONG id = -1;
  drawing->GetID(&id);
  control_.FireEvent(kPloverEventDrawingSelectionChange, {ks::Variant(static_cast<int32_t>(id))});
  return true;
}

bool PlvDrawingEditor::Deselect(bool fire) {
  state_ = 0;
  if (!current_) return false;
  ks::ComPtr<IPlvDrawingPrivate> flags;
  current_->QueryInterface(ks::IidOf<IPlvDrawingPrivate>(), flags.PutVoid());
  if (flags) flags->SetSelectFlag(VARIANT_FALSE);
  current_ = nullptr;
  if (fire) control_.FireEvent(kPloverEventDrawingSelectionChange, {ks::Variant(int32_t{-1})});
  return true;
}

}  // namespace plover
