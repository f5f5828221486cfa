// The COM faces of the 3D control's reference frames: Ksui3DRefFrameItem
// ("Orvane.UI.3DReferenceFrameItem"), one frame bound by SetReferenceFrame
// with the menu "REFFRAME", and Ksui3DRefFrameItems
// ("Orvane.UI.3DReferenceFrameItems"), all frames of a control bound by
// SetReferenceFrames, whose commands (RefFramesCommands) run without a tree.
// Each Set... call drops the previous binding first, so a failed rebinding
// leaves the item unbound (E_FAIL from its other members). A handler's COM
// error comes back as its HRESULT, any other exception as E_FAIL.
#pragma once

#include <memory>

#include "platform/com/comptr.h"
#include "ui/iksui_ref_frame_items.h"
#include "ui/src/helpers/item_object_base.h"
#include "ui/src/items/ref_frame_commands.h"
#include "viewer3d/iorbis.h"

namespace ksui {

class Ksui3DRefFrameItem final : public ItemObjectBase<Ksui3DRefFrameItem, IKsui3DReferenceFrameItem, _IKsui3DReferenceFrameItemEvents> {
 public:
  HRESULT STDMETHODCALLTYPE SetReferenceFrame(IUnknown* orbis, LONG frameId) override;
  HRESULT STDMETHODCALLTYPE TrackPopupMenu(LONGLONG window) override;
  HRESULT STDMETHODCALLTYPE ExecuteCommand(CMDID command, VARIANT_BOOL* result) override;

  RefFrameCommands* Commands() const { return commands_.get(); }

 private:
  ks::ComPtr<IOrbis> control_;
  std::unique_ptr<RefFrameCommands> commands_;
  MenuContext context_;
};

class Ksui3DRefFrameItems final : public ItemObjectBase<Ksui3DRefFrameItems, IKsui3DReferenceFrameItems, _IKsui3DReferenceFrameItemsEvents> {
 public:
  HRESULT STDMETHODCALLTYPE SetReferenceFrames(IUnknown* orbis) override;
  HRESULT STDMETHODCALLTYPE ExecuteCommand(CMDID command, VARIANT_BOOL* result) override;

  RefFramesCommands* Commands() const { return commands_.get(); }

 private:
  std::unique_ptr<RefFramesCommands> commands_;
  MenuContext context_;
};

}  // namespace ksui
