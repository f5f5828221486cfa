// Ksui3DMarkupItem ("Orvane.UI.3DMarkupItem"): the COM face of one 3D
// markup's context menu. SetMarkup drops the previous menu first, then
// builds the menu of the markup's kind (CreateMarkup3DMenu), so a failed
// rebinding leaves the item unbound (E_FAIL from its other members).
// TrackPopupMenu refreshes the view after a command someone handled;
// ExecuteCommand never does. A menu's COM error comes back as its HRESULT,
// any other exception as E_FAIL.
#pragma once

#include <memory>

#include "platform/com/comobject.h"
#include "platform/com/comptr.h"
#include "platform/com/connectionpoints.h"
#include "platform/com/errorinfo.h"
#include "platform/com/ole_control.h"
#include "ui/iksui_markup_item.h"
#include "ui/src/items/markup3d_menu.h"
#include "viewer3d/iorbis.h"

namespace ksui {

class Ksui3DMarkupItem final : public ks::ComObject<Ksui3DMarkupItem, ks::Dual<IKsui3DMarkupItem>,
                                                    ks::ConnectionPointContainerImpl, IProvideClassInfo2,
                                                    ISupportErrorInfo> {
 public:
  static constexpr bool kAggregatable = true;
  using DefaultInterface = IKsui3DMarkupItem;

  Ksui3DMarkupItem();

  HRESULT STDMETHODCALLTYPE SetMarkup(IUnknown* orbis, IUnknown* markup) override;
  HRESULT STDMETHODCALLTYPE TrackPopupMenu(LONGLONG window) override;
  HRESULT STDMETHODCALLTYPE ExecuteCommand(CMDID command, VARIANT_BOOL* result) override;

  HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetGUID(DWORD kind, GUID* guid) override;
  HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID riid) override;
  HRESULT QueryOtherInterface(REFIID riid, void** ppv);

  Markup3DMenu* Menu() const { return menu_.get(); }
  const MenuContext& Context() const { return context_; }

 private:
  ks::ComPtr<IOrbis> control_;
  std::unique_ptr<Markup3DMenu> menu_;
  MenuContext context_;
};

}  // namespace ksui
