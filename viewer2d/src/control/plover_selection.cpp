// CPlover: the current page, selecting one drawing or one markup, and
// picking what lies under the mouse.
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/drawings/plv_query.h"

namespace plover {

// Finds the current page, keeps at most one drawing or markup selected, and tells what lies under
// a point. Selecting goes through ClearSelections first and then moves selectionMode_ to match,
// while picking only looks and leaves the selection alone. Pages are reached by numbers from 1,
// and their private interface does the rendering and the hit tests on drawings.
IPlvDocPage* CPlover::GetCurrentPage() {
  if (currentPage_ < 1 || currentPage_ > pages_.Count()) return nullptr;
  // This reference is dropped on return, so the result is borrowed: callers must not release it,
  // nor use it after the page leaves the list.
  ks::ComPtr<IPlvDocPage> page;
  pages_.ItemAt(currentPage_, page.Put());
  return page.Get();  // the list keeps it
}

void CPlover::ClearSelections() {
  // Both results are taken before they are combined, since || on the calls themselves would skip
  // the second editor.
  const bool markup = markupEditor_.Deselect(false);
  const bool drawing = drawingEditor_.Deselect(false);
  picker_.Unpick();
  if (markup || drawing) RedrawIfReady();
}

bool CPlover::SelectDrawing(IPlvDrawing* drawing) {
  // Clearing comes first, so a failed selection leaves nothing selected and the mode unchanged.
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

namespace {

// Null when the number is out of range or the page lacks the private interface.
ks::ComPtr<IPlvDocPagePrivate> PlvPagePrivate(PlvPageList& pages, LONG n) {
  if (n < 1 || n > pages.Count()) return nullptr;
  ks::ComPtr<IPlvDocPage> page;
  pages.ItemAt(n, page.Put());
  return PlvQuery<IPlvDocPagePrivate>(page.Get());
}

}  // namespace

void CPlover::RenderPage(LONG n) {
  // The view must be on the graphics before the page draws with it.
  if (Gdiplus::Graphics* g = GetGraphics()) camera_.ApplyView(*g);
  if (ks::ComPtr<IPlvDocPagePrivate> page = PlvPagePrivate(pages_, n)) page->Render(static_cast<int>(n));
}

void CPlover::RenderPageContent(LONG n) {
  if (Gdiplus::Graphics* g = GetGraphics()) camera_.ApplyView(*g);
  if (ks::ComPtr<IPlvDocPagePrivate> page = PlvPagePrivate(pages_, n)) page->RenderContent(static_cast<int>(n));
}

ks::ComPtr<IPlvMarkup> CPlover::PickMarkup(int x, int y) {
  IPlvDocPage* page = ready_ ? GetCurrentPage() : nullptr;
  if (!page) return nullptr;
  ks::ComPtr<IPlvMarkups> markups;
  if (FAILED(page->get_Markups(markups.Put())) || !markups) return nullptr;
  VARIANT_BOOL hit = VARIANT_FALSE;
  // The selected markup is tried first, so it wins where markups overlap; after it the lowest
  // numbered hit wins.
  if (IPlvMarkup* selected = markupEditor_.GetCurrent()) {
    selected->Picking(x, y, &hit);
    if (hit == VARIANT_TRUE) return ks::ComPtr<IPlvMarkup>(selected);
  }
  LONG count = 0;
  markups->get_Count(&count);
  for (LONG i = 1; i <= count; ++i) {
    ks::ComPtr<IPlvMarkup> markup;
    if (FAILED(markups->get_Item(i, markup.Put())) || !markup) continue;
    // Reset each round, so an earlier answer cannot carry over.
    hit = VARIANT_FALSE;
    markup->Picking(x, y, &hit);
    if (hit == VARIANT_TRUE) return markup;
  }
  return nullptr;
}

ks::ComPtr<IPlvDrawing> CPlover::PickDrawing() {
  IPlvDocPage* page = GetCurrentPage();
  ks::ComPtr<IPlvDocPagePrivate> working = PlvQuery<IPlvDocPagePrivate>(page);
  if (!working) return nullptr;
  // Drawings are tested in paper coordinates, markups in the window's.
  const Gdiplus::PointF p = camera_.ScreenPointToPaper(mousePoint_.x, mousePoint_.y);
  working->Picking(p.X, p.Y);
  ks::ComPtr<IPlvDrawing> picked;
  working->GetPicked(picked.Put());
  return picked;
}

ks::ComPtr<IPlvDrawing> CPlover::PickDrawingAtWindowPoint(POINT window) {
  // The point stays stored as the mouse position after the call.
  mousePoint_ = window;
  return PickDrawing();
}

// A null argument just asks whether something is snapped; otherwise the caller must release what
// it gets.
bool CPlover::GetSnappedDrawing(IPlvDrawing** drawing) {
  if (drawing) {
    *drawing = snappedDrawing_.Get();
    if (*drawing) (*drawing)->AddRef();
  }
  return snappedDrawing_ != nullptr;
}

}  // namespace plover
