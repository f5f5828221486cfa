// Ksui2DMarkupItem ("Orvane.UI.2DMarkupItem"): a markup of a 2D control and
// its menu. SetMarkup drops the menu it had and builds the menu of the
// markup's kind (E_FAIL for a markup of no known kind); TrackPopupMenu
// shows it and runs the choice; ExecuteCommand runs one command. Neither
// refreshes the control. A raised error comes back as its HRESULT.
#pragma once

#include <memory>

#include "ui/iksui_2d_items.h"
#include "ui/src/helpers/item_object_base.h"
#include "ui/src/items2d/markup2d_menu.h"

namespace ksui {

class Ksui2DMarkupItem final
    : public ItemObjectBase<Ksui2DMarkupItem, IKsui2DMarkupItem, _IKsui2DMarkupItemEvents> {
 public:
  HRESULT STDMETHODCALLTYPE SetMarkup(IUnknown* plover, IUnknown* markup) override;
  HRESULT STDMETHODCALLTYPE TrackPopupMenu(LONGLONG window) override;
  HRESULT STDMETHODCALLTYPE ExecuteCommand(CMDID command, VARIANT_BOOL* result) override;

  // The menu while bound (tests read its states).
  Markup2DMenu* Menu() const { return menu_.get(); }
  const MenuContext& Context() const { return context_; }

 private:
  std::unique_ptr<Markup2DMenu> menu_;
  MenuContext context_;
};

}  // namespace ksui
