// Ksui3DPartItem: the COM face of a part of the 3D control. Each Set... call
// rebinds it: it makes a new PartMenu for the control with one current part,
// (the node's permanent GUID, element 0) for SetPart, the given pair as it
// is for SetPartElement. TrackPopupMenu stores its window as the owner of
// the commands' questions, shows the PART menu and refreshes the control
// after a handled choice; ExecuteCommand runs one command. A handler's COM
// error comes back as its HRESULT, any other exception as E_FAIL.
#pragma once

#include <memory>

#include "platform/com/comptr.h"
#include "ui/iksui_part_item.h"
#include "ui/src/helpers/item_object_base.h"
#include "ui/src/items/part_menu.h"
#include "viewer3d/iorbis.h"

namespace ksui {

class Ksui3DPartItem final : public ItemObjectBase<Ksui3DPartItem, IKsui3DPartItem, _IKsui3DPartItemEvents> {
 public:
  HRESULT STDMETHODCALLTYPE SetPart(IUnknown* orbis, LONG partId) override;
  HRESULT STDMETHODCALLTYPE TrackPopupMenu(LONGLONG window) override;
  HRESULT STDMETHODCALLTYPE ExecuteCommand(CMDID command, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE SetPartElement(IUnknown* orbis, BSTR instanceGuid, INT elementId) override;

  // The command object while bound (tests read its parts and states).
  PartMenu* Commands() const { return commands_.get(); }
  const MenuContext& Context() const { return context_; }

 private:
  // Drops the old binding and binds the control; E_NOINTERFACE without IOrbis.
  HRESULT Bind(IUnknown* orbis);

  ks::ComPtr<IOrbis> control_;
  std::unique_ptr<PartMenu> commands_;
  MenuContext context_;
};

}  // namespace ksui
