// Ksui3DMarkupItem ("Orvane.UI.3DMarkupItem"): the COM face of one 3D
// markup's context menu. SetMarkup drops the previous menu first, then
// builds the menu of the markup's kind (CreateMarkup3DMenu), so a failed
// rebinding leaves the item unbound (E_FAIL from its other members).
// TrackPopupMenu refreshes the view after a command someone handled;
// ExecuteCommand never does. A menu's COM error comes back as its HRESULT,
// any other exception as E_FAIL.
#pragma once

#include <memory>

#include "platform/com/comptr.h"
#include "ui/iksui_markup_item.h"
#include "ui/src/helpers/item_object_base.h"
#include "ui/src/items/markup3d_menu.h"
#include "viewer3d/iorbis.h"

namespace ksui {

class Ksui3DMarkupItem final : public ItemObjectBase<Ksui3DMarkupItem, IKsui3DMarkupItem, _IKsui3DMarkupItemEvents> {
 public:
  HRESULT STDMETHODCALLTYPE SetMarkup(IUnknown* orbis, IUnknown* markup) override;
  HRESULT STDMETHODCALLTYPE TrackPopupMenu(LONGLONG window) override;
  HRESULT STDMETHODCALLTYPE ExecuteCommand(CMDID command, VARIANT_BOOL* result) override;

  Markup3DMenu* Menu() const { return menu_.get(); }
  const MenuContext& Context() const { return context_; }

 private:
  ks::ComPtr<IOrbis> control_;
  std::unique_ptr<Markup3DMenu> menu_;
  MenuContext context_;
};

}  // namespace ksui
