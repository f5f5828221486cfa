// PlvMarkupEditor: selection, creation and editing of markups with the
// mouse and the keys.
#include "viewer2d/src/modes/plv_markup_editor.h"

#include <cstdlib>

#include "platform/ui/cursor_icon.h"
#include "viewer2d/src/control/plover.h"

namespace plover {

namespace {

constexpr uint16_t kPlvBackspace = 8;
constexpr uint16_t kPlvTab = 9;

// The id starts at -1, so a GetID that fails without writing it yields the same -1 that the
// selection event carries for "nothing selected".
int32_t PlvIdOf(IPlvMarkup* markup) {
  LONG id = -1;
  markup->GetID(&id);
  return static_cast<int32_t>(id);
}

// Answers -1 when the pointer is on no handle, also when PickingHandle leaves the value unwritten.
// OnMouseMove treats 1000 as no handle too, while OnLButtonDown starts an edit on it.
int PlvHandleOf(IPlvMarkup* markup, const PlvMouseState& state) {
  int handle = -1;
  markup->PickingHandle(state.x, state.y, &handle);
  return handle;
}

}  // namespace

PlvMarkupEditor::PlvMarkupEditor(CPlover& control)
    : PlvMouseHandler(control), hoverCursor_(LoadCursorW(nullptr, IDC_CROSS)) {}

// ---- selection

bool PlvMarkupEditor::Select(IPlvMarkup* markup) {
  // Null returns before state_ is touched, so SelectNext can pass an empty result and the present
  // selection stays.
  if (!markup) return false;
  state_ = 0;
  // Selecting the current markup toggles it off. Callers that want to keep the selection must
  // compare with current_ first, as PickAndDrag and OnRButtonUp do.
  if (markup == current_.Get()) {
    current_->SetSelectFlag(VARIANT_FALSE);
    current_ = nullptr;
    Control().FireEvent(kPloverEventMarkupSelectionChange, {ks::Variant(int32_t{-1})});
    return true;
  }
  // The old markup loses its flag without an event of its own: going from markup 4 to markup 7
  // fires a single change event, with 7.
  if (current_) current_->SetSelectFlag(VARIANT_FALSE);
  current_ = markup;
  markup->SetSelectFlag(VARIANT_TRUE);
  state_ = 1;
  Control().FireEvent(kPloverEventMarkupSelectionChange, {ks::Variant(PlvIdOf(markup))});
  return true;
}

// state_ and current_ are cleared before the event goes out, so a listener that asks for the
// selection already finds none. With `fire` false the change is silent.
bool PlvMarkupEditor::Deselect(bool fire) {
  state_ = 0;
  if (!current_) return false;
  current_->SetSelectFlag(VARIANT_FALSE);
  current_ = nullptr;
  if (fire) Control().FireEvent(kPloverEventMarkupSelectionChange, {ks::Variant(int32_t{-1})});
  return true;
}

void PlvMarkupEditor::DropCurrent() {
  state_ = 0;
  if (!current_) return;
  current_->SetSelectFlag(VARIANT_FALSE);
  current_ = nullptr;
  Control().FireEvent(kPloverEventMarkupSelectionChange, {ks::Variant(int32_t{-1})});
}

// Select leaves state 1, or no current markup if this one was already selected, which ends the
// call here. changed_ is raised last because OnSelectionModeChanged clears it.
void PlvMarkupEditor::BeginCreation(IPlvMarkup* markup) {
  Select(markup);
  if (!current_) return;
  state_ = 2;
  Control().put_SelectionMode(2);
  current_->StartAutoComplete();
  changed_ = true;
}

bool PlvMarkupEditor::SelectNext(bool backwards) {
  IPlvDocPage* page = Control().GetCurrentPage();
  if (!page) return false;
  ks::ComPtr<IPlvMarkups> markups;
  // A page whose markups can't be had still counts as handled, so the answer is true; false is
  // kept for having no current page.
  if (FAILED(page->get_Markups(markups.Put())) || !markups) return true;
  ks::ComPtr<IPlvMarkup> next;
  if (current_) {
    if (backwards)
      markups->PrevOf(current_.Get(), next.Put());
    else
      markups->NextOf(current_.Get(), next.Put());
  } else {
    // Items count from 1. With nothing selected, Tab starts at item 1 and backwards at the last:
    // on a page of 5 markups that is item 5.
    LONG index = 1;
    if (backwards) markups->get_Count(&index);
    markups->get_Item(index, next.Put());
  }
  Select(next.Get());
  return true;
}

// ---- completion and repaints

void PlvMarkupEditor::CreationComplete() {
  // The state and the flag are settled before the early return, so a creation that ends while the
  // control is loading still leaves state 2, but without StopEditing and without the event.
  state_ = 1;
  changed_ = false;
  if (Control().Loading() || !current_) return;
  current_->StopEditing();
  Control().FireEvent(kPloverEventMarkupCreateComplete, {ks::Variant(PlvIdOf(current_.Get()))});
}

void PlvMarkupEditor::EditingComplete() {
  state_ = 1;
  changed_ = false;
  if (Control().Loading() || !current_) return;
  Control().FireEvent(kPloverEventMarkupEditingComplete, {ks::Variant(PlvIdOf(current_.Get()))});
}

// Reads state_ to tell the two endings apart, so it must run before anything resets it; both
// endings set it to 1.
void PlvMarkupEditor::Complete() {
  if (state_ == 2)
    CreationComplete();
  else
    EditingComplete();
}

// SkipNextPresent has to come before the redraw it applies to. overlay_ is down only for the
// length of RedrawNow. changed_ comes back false, so callers that start a drag raise it again
// afterwards.
void PlvMarkupEditor::Repaint() {
  changed_ = false;
  overlay_ = false;
  Control().SkipNextPresent();
  Control().RedrawNow();
  overlay_ = true;
}

void PlvMarkupEditor::HoverRepaint() {
  overlay_ = false;
  Control().RedrawNow();
  overlay_ = true;
  changed_ = false;
}

// The flag is held by reference and outlives the call. Only the first move off a handle repaints;
// later moves find it false and cost nothing.
void PlvMarkupEditor::LeaveHandle() {
  bool& onHandle = PlvHandleHoverFlag<PlvMarkupEditor>();
  if (onHandle) HoverRepaint();
  onHandle = false;
}

void PlvMarkupEditor::ShowHoverCursor(bool setCursor) const {
  if (setCursor) SetCursor(hoverCursor_);
}

// The tolerance is 1 pixel on each axis: a release at (101, 99) after a press at (100, 100) is a
// click, one at (102, 100) is not.
bool PlvMarkupEditor::NearPress(const PlvMouseState& state) const {
  return std::abs(state.x - press_.x) <= 1 && std::abs(state.y - press_.y) <= 1;
}

bool PlvMarkupEditor::PickAndDrag(const PlvMouseState& state) {
  ks::ComPtr<IPlvMarkup> hit = Control().PickMarkup(state.x, state.y);
  if (!hit) return false;
  // The test keeps a press on the selected markup from toggling it off through Select.
  if (hit.Get() != current_.Get()) Select(hit.Get());
  changed_ = true;
  if (current_) {
    VARIANT_BOOL complete = VARIANT_FALSE;
    current_->OnLMouseDown(state.x, state.y, &complete);
    if (Completed(complete)) {
      changed_ = false;  // nothing is dragged: the view stays free
    } else {
      // Repaint clears changed_, so the flag is raised again after it; state 3 then sends the
      // following moves and the release to the markup.
      Repaint();
      overlay_ = true;
      changed_ = true;
      state_ = 3;
    }
  }
  return true;
}

// ---- the pointer

bool PlvMarkupEditor::OnLButtonDown(const PlvMouseState& state) {
  if (!enabled_) return false;
  last_ = state;
  press_ = state;
  switch (state_) {
    case 0: return state.ModifiersAre(0) && PickAndDrag(state);
    case 1: {
      if (!state.ModifiersAre(0)) return false;
      // Off the handles the press may pick another markup, or the same one by its body; on a
      // handle it edits the current markup without picking, even if another lies on top.
      if (!current_ || PlvHandleOf(current_.Get(), state) == -1) return PickAndDrag(state);
      state_ = 3;
      current_->StartEditing();
      VARIANT_BOOL complete = VARIANT_FALSE;
      current_->OnLMouseDown(state.x, state.y, &complete);
      if (Completed(complete)) {
        EditingComplete();
      } else {
        Repaint();
        overlay_ = true;
        changed_ = true;
      }
      return true;
    }
    default: {
      if (!current_) {
        state_ = 0;
        return false;
      }
      VARIANT_BOOL complete = VARIANT_FALSE;
      current_->OnLMouseDown(state.x, state.y, &complete);
      if (Completed(complete)) Complete();
      return true;
    }
  }
}

bool PlvMarkupEditor::OnLButtonUp(const PlvMouseState& state) {
  if (!enabled_) return false;
  last_ = state;
  // Windows sends a second button-up after a double click. Without this, that release would count
  // as a click in state 1 and toggle the markup off.
  if (swallow_) {
    swallow_ = false;
    return false;
  }
  switch (state_) {
    case 1: {
      click_ = NearPress(state);
      if (!click_) return false;
      ks::ComPtr<IPlvMarkup> hit = Control().PickMarkup(state.x, state.y);
      if (hit)
        Select(hit.Get());
      else
        Deselect(true);
      return true;
    }
    case 2:
    case 3: {
      if (!current_) {
        if (state_ == 2) changed_ = false;
        state_ = 0;
        return false;
      }
      VARIANT_BOOL complete = VARIANT_FALSE;
      current_->OnLMouseUp(state.x, state.y, &complete);
      if (Completed(complete)) Complete();
      return true;
    }
    default: return false;
  }
}

bool PlvMarkupEditor::OnMouseMove(const PlvMouseState& state, bool setCursor) {
  if (!enabled_) return false;
  last_ = state;
  switch (state_) {
    case 0:
      if (setCursor)
        SetCursor(Control().PickMarkup(state.x, state.y) ? hoverCursor_ : LoadCursorW(nullptr, IDC_ARROW));
      // False in states 0 and 1, so hovering leaves the move free for the next handler.
      return false;
    case 1: {
      const int handle = current_ ? PlvHandleOf(current_.Get(), state) : -1;
      if (handle == -1) {
        if (setCursor) {
          ks::ComPtr<IPlvMarkup> other = Control().PickMarkup(state.x, state.y);
          SetCursor(other && other.Get() != current_.Get() ? hoverCursor_ : LoadCursorW(nullptr, IDC_ARROW));
        }
        LeaveHandle();
      } else if (handle == 1000) {
        ShowHoverCursor(setCursor);
        LeaveHandle();
      } else {
        // The repaint runs on entering a handle only. Moving straight from one handle to another
        // leaves the flag set and does not repaint.
        bool& onHandle = PlvHandleHoverFlag<PlvMarkupEditor>();
        if (!onHandle) HoverRepaint();
        onHandle = true;
      }
      return false;
    }
    default: {
      ShowHoverCursor(setCursor);
      if (!current_) {
        state_ = 0;
        return false;
      }
      // Raised on each move of an edit, since a repaint or a mode change may have cleared it; a
      // creation keeps the value it has.
      if (state_ == 3) changed_ = true;
      VARIANT_BOOL complete = VARIANT_FALSE;
      current_->OnMouseMove(state.x, state.y, &complete);
      if (Completed(complete)) Complete();
      return true;
    }
  }
}

bool PlvMarkupEditor::OnRButtonDown(const PlvMouseState& state) {
  // Stored so that OnRButtonUp can measure its distance; the answer stays false and the message
  // goes on to the other handlers.
  if (enabled_) press_ = state;
  return false;
}

bool PlvMarkupEditor::OnRButtonUp(const PlvMouseState& state) {
  if (!enabled_) return false;
  last_ = state;
  switch (state_) {
    case 0:
    case 1: {
      // With nothing selected, a right drag must not select, so the release has to lie near the
      // press. In state 1 the distance is not checked.
      if (state_ == 0 && !NearPress(state)) return false;
      ks::ComPtr<IPlvMarkup> hit = Control().PickMarkup(state.x, state.y);
      if (!hit) return false;
      if (state_ == 0) {
        Select(hit.Get());
        changed_ = false;
      } else if (hit.Get() != current_.Get()) {
        Select(hit.Get());
      }
      if (current_)
        Control().FireEvent(kPloverEventRClickOnMarkup, {ks::Variant(PlvIdOf(current_.Get())),
                                                         ks::Variant(int32_t{state.x}), ks::Variant(int32_t{state.y})});
      return true;
    }
    default: {
      if (!current_) {
        if (state_ == 2) changed_ = false;
        state_ = 0;
        return false;
      }
      VARIANT_BOOL complete = VARIANT_FALSE;
      current_->OnRMouseUp(state.x, state.y, &complete);
      if (Completed(complete)) Complete();
      return true;
    }
  }
}

bool PlvMarkupEditor::OnLButtonDblClk(const PlvMouseState& state) {
  if (!enabled_) return false;
  last_ = state;
  swallow_ = true;
  switch (state_) {
    case 0:
    case 1: {
      const bool selected = state_ == 1;
      if (selected && !current_) return false;
      ks::ComPtr<IPlvMarkup> hit = Control().PickMarkup(state.x, state.y);
      if (!hit) return false;
      if (selected && hit.Get() == current_.Get()) {
        VARIANT_BOOL edit = VARIANT_FALSE;
        current_->OnLDoubleClick(state.x, state.y, &edit);
        // The markup decides whether a double click opens it for editing; the double-click event
        // is fired either way.
        if (edit == VARIANT_TRUE) {
          state_ = 3;
          changed_ = true;
        }
      } else {
        Select(hit.Get());
      }
      Control().FireEvent(kPloverEventDoubleClickOnMarkup, {ks::Variant(PlvIdOf(hit.Get())),
                                                            ks::Variant(int32_t{state.x}), ks::Variant(int32_t{state.y})});
      return selected;  // from state 0 the control does not repaint
    }
    case 2: {
      if (!current_) {
        state_ = 0;
        return false;
      }
      VARIANT_BOOL complete = VARIANT_FALSE;
      current_->OnLDoubleClick(state.x, state.y, &complete);
      if (Completed(complete)) CreationComplete();
      return true;
    }
    default: return false;
  }
}

// ---- the keys

bool PlvMarkupEditor::OnChar(uint16_t code, const PlvMouseState& state) {
  switch (state_) {
    // Any held modifier, not just Shift, makes Tab go backwards. Other characters are answered as
    // handled in this state.
    case 0: return code == kPlvTab ? SelectNext(!state.ModifiersAre(0)) : true;
    case 1: {
      if (code == kPlvTab) return SelectNext(!state.ModifiersAre(0));
      if (code != kPlvBackspace) return false;
      // Deselect releases current_, so this reference keeps the markup alive for Delete. Listeners
      // hear of the deselection before the markup is deleted.
      ks::ComPtr<IPlvMarkup> doomed = current_;
      Deselect(true);
      if (!doomed) return false;
      VARIANT_BOOL deleted = VARIANT_FALSE;
      doomed->Delete(&deleted);
      return deleted == VARIANT_TRUE;
    }
    default: {
      if (!current_) {
        state_ = 0;
        return false;
      }
      VARIANT_BOOL complete = VARIANT_FALSE;
      current_->OnChar(code, &complete);
      if (Completed(complete)) Complete();
      return true;
    }
  }
}

// ---- Stop and the selection mode

bool PlvMarkupEditor::Cancel() {
  switch (state_) {
    case 1: DropCurrent(); return true;
    case 2: {
      changed_ = false;
      if (!current_) {
        state_ = 0;
        return false;
      }
      VARIANT_BOOL complete = VARIANT_FALSE;
      // Stop keeps a markup that already counts as complete and reports its creation; otherwise it
      // is deselected and deleted.
      current_->IsComplete(&complete);
      if (Completed(complete)) {
        CreationComplete();
        return true;
      }
      ks::ComPtr<IPlvMarkup> unfinished = current_;
      Deselect(true);
      VARIANT_BOOL deleted = VARIANT_FALSE;
      unfinished->Delete(&deleted);
      return true;
    }
    case 3:
      // The order matters: EditingComplete needs current_ for its event and sets state 1, then
      // DropCurrent clears both and fires -1.
      EditingComplete();
      DropCurrent();
      return true;
    default: return false;
  }
}

void PlvMarkupEditor::OnSelectionModeChanged(int mode) {
  PlvMouseHandler::OnSelectionModeChanged(mode);
  // Mode 2 keeps the selection, which lets BeginCreation switch modes with its markup already
  // current.
  if (mode != 2) DropCurrent();
}

}  // namespace plover
