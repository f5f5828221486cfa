// CPlover: the current page, selecting one drawing or one markup, and
// picking what lies under the mouse.
#include "viewer2d/src/plover.h"

namespace plover {

IPlvDocPage* CPlover::GetCurrentPage() {
  if (currentPage_ < 1 || currentPage_ > pages_.Count()) return nullptr;
  ks::ComPtr<IPlvDocPage> page;
  pages_.ItemAt(currentPage_, page.Put());
  return page.Get();  // the list keeps it
}

void CPlover::ClearSelections() {
  const bool markup = markupEditor_.Deselect(false);
  const bool drawing = drawingEditor_.Deselect(false);
  picker_.Unpick();
  if (markup || drawing) RedrawIfReady();
}

bool CPlover::SelectDrawing(IPlvDrawing* drawing) {
  ClearSelections();
  const bool selected = drawingEditor_.Select(drawing);
  if (selected && selectionMode_ != 1) {
    selectionMode_ = 1;
    FireEvent(kPloverEventSelectionModeChanged, {ks::Variant(int32_t{1})});
  }
  return selected;
}

bool CPlover::SelectMarkup(IPlvMarkup* markup) {
  ClearSelections();
  const bool selected = markupEditor_.Select(markup);
  if (selected && selectionMode_ != 2) {
    selectionMode_ = 2;
    FireEvent(kPloverEventSelectionModeChanged, {ks::Variant(int32_t{2})});
  }
  return selected;
}

}  // namespace plover
