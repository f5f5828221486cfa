// PlvMarkupEditor: selecting markups and starting their creation.
#include "viewer2d/src/modes/plv_markup_editor.h"

#include "viewer2d/src/plover.h"

namespace plover {

namespace {

LONG PlvIdOf(IPlvMarkup* markup) {
  LONG id = -1;
  markup->GetID(&id);
  return id;
}

}  // namespace

bool PlvMarkupEditor::Select(IPlvMarkup* markup) {
  if (!markup) return false;
  state_ = 0;
  if (markup == current_.Get()) {
    current_->SetSelectFlag(VARIANT_FALSE);
    current_ = nullptr;
    control_.FireEvent(kPloverEventMarkupSelectionChange, {ks::Variant(int32_t{-1})});
    return true;
  }
  if (current_) current_->SetSelectFlag(VARIANT_FALSE);
  current_ = markup;
  markup->SetSelectFlag(VARIANT_TRUE);
  state_ = 1;
  control_.FireEvent(kPloverEventMarkupSelectionChange, {ks::Variant(static_cast<int32_t>(PlvIdOf(markup)))});
  return true;
}

bool PlvMarkupEditor::Deselect(bool fire) {
  state_ = 0;
  if (!current_) return false;
  current_->SetSelectFlag(VARIANT_FALSE);
  current_ = nullptr;
  if (fire) control_.FireEvent(kPloverEventMarkupSelectionChange, {ks::Variant(int32_t{-1})});
  return true;
}

void PlvMarkupEditor::BeginCreation(IPlvMarkup* markup) {
  Select(markup);
  if (!current_) return;
  state_ = 2;
  control_.put_SelectionMode(2);
  current_->StartAutoComplete();
  changed_ = true;
}

}  // namespace plover
