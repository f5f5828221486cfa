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

#include "platform/com/comobject.h"
#include "platform/com/comptr.h"
#include "platform/com/connectionpoints.h"
#include "platform/com/errorinfo.h"
#include "platform/com/ole_control.h"
#include "ui/iksui_ref_frame_items.h"
#include "ui/src/items/ref_frame_commands.h"
#include "viewer3d/iorbis.h"

namespace ksui {

class Ksui3DRefFrameItem final : public ks::ComObject<Ksui3DRefFrameItem, ks::Dual<IKsui3DReferenceFrameItem>,
                                                      ks::ConnectionPointContainerImpl, IProvideClassInfo2,
                                                      ISupportErrorInfo> {
 public:
  static constexpr bool kAggregatable = true;
  using DefaultInterface = IKsui3DReferenceFrameItem;

  Ksui3DRefFrameItem();

  HRESULT STDMETHODCALLTYPE SetReferenceFrame(IUnknown* orbis, LONG frameId) override;
  HRESULT STDMETHODCALLTYPE TrackPopupMenu(LONGLONG window) override;
  HRESULT STDMETHODCALLTYPE ExecuteCommand(CMDID command, VARIANT_BOOL* result) override;

  HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetGUID(DWORD kind, GUID* guid) override;
  HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID riid) override;
  HRESULT QueryOtherInterface(REFIID riid, void** ppv);

  RefFrameCommands* Commands() const { return commands_.get(); }

 private:
  ks::ComPtr<IOrbis> control_;
  std::unique_ptr<RefFrameCommands> commands_;
  MenuContext context_;
};

class Ksui3DRefFrameItems final : public ks::ComObject<Ksui3DRefFrameItems, ks::Dual<IKsui3DReferenceFrameItems>,
                                                       ks::ConnectionPointContainerImpl, IProvideClassInfo2,
                                                       ISupportErrorInfo> {
 public:
  static constexpr bool kAggregatable = true;
  using DefaultInterface = IKsui3DReferenceFrameItems;

  Ksui3DRefFrameItems();

  HRESULT STDMETHODCALLTYPE SetReferenceFrames(IUnknown* orbis) override;
  HRESULT STDMETHODCALLTYPE ExecuteCommand(CMDID command, VARIANT_BOOL* result) override;

  HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetGUID(DWORD kind, GUID* guid) override;
  HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID riid) override;
  HRESULT QueryOtherInterface(REFIID riid, void** ppv);

  RefFramesCommands* Commands() const { return commands_.get(); }

 private:
  std::unique_ptr<RefFramesCommands> commands_;
  MenuContext context_;
};

}  // namespace ksui
