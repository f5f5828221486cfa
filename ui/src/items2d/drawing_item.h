// KsuiPlvDrawingItem ("Orvane.UI.2DDrawingItem"): a drawing of a 2D
// control and its menu "DRAWING". SetDrawing drops the menu it had and
// builds one for the drawing; TrackPopupMenu shows it, runs the choice and
// refreshes the control when the choice was handled; ExecuteCommand runs
// one command without a refresh. A raised error comes back as its HRESULT.
#pragma once

#include <memory>

#include "ui/iksui_2d_items.h"
#include "ui/src/items2d/drawing_menu.h"
#include "ui/src/helpers/item_object_base.h"

namespace ksui {

class KsuiPlvDrawingItem final
    : public ItemObjectBase<KsuiPlvDrawingItem, IKsui2DDrawingItem, _IKsui2DDrawingItemEvents> {
 public:
  HRESULT STDMETHODCALLTYPE SetDrawing(IUnknown* plover, IUnknown* drawing) override;
  HRESULT STDMETHODCALLTYPE TrackPopupMenu(LONGLONG window) override;
  HRESULT STDMETHODCALLTYPE ExecuteCommand(CMDID command, VARIANT_BOOL* result) override;

  DrawingMenu* Menu() const { return menu_.get(); }
  const MenuContext& Context() const { return context_; }

 private:
  ks::ComPtr<IPlover> control_;
  std::unique_ptr<DrawingMenu> menu_;
  MenuContext context_;
};

}  // namespace ksui
