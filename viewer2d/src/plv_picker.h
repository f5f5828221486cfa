// PlvPicker: the picking mode's record of what is picked, one drawing and
// one markup at most. A markup's or a drawing's Pick reports here; Unpick
// drops both, clearing their picked flags, without events.
//
//   control.Picker().SetPickedMarkup(markup);   // null: nothing picked
//   control.Picker().Unpick();
#pragma once

#include "platform/com/comptr.h"
#include "viewer2d/iplv_drawing.h"
#include "viewer2d/iplv_markup.h"

namespace plover {

class PlvPicker {
 public:
  void SetPickedMarkup(IPlvMarkup* markup) { markup_ = markup; }
  void SetPickedDrawing(IPlvDrawing* drawing) { drawing_ = drawing; }
  IPlvMarkup* PickedMarkup() const { return markup_.Get(); }
  IPlvDrawing* PickedDrawing() const { return drawing_.Get(); }
  void Unpick() {
    // Taken out first: the objects' Pick reports back here.
    ks::ComPtr<IPlvMarkup> markup = std::move(markup_);
    ks::ComPtr<IPlvDrawing> drawing = std::move(drawing_);
    VARIANT_BOOL ignored = VARIANT_FALSE;
    if (markup) markup->Pick(VARIANT_FALSE, &ignored);
    if (drawing) drawing->Pick(VARIANT_FALSE, &ignored);
  }

 private:
  ks::ComPtr<IPlvMarkup> markup_;
  ks::ComPtr<IPlvDrawing> drawing_;
};

}  // namespace plover
