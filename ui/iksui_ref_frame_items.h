// The item objects of the 3D control's reference frames:
// "Orvane.UI.3DReferenceFrameItem", one frame with its menu "REFFRAME"
// (make active, focus, properties), and "Orvane.UI.3DReferenceFrameItems",
// all frames of a control (CMD_REFFRAMES_NEW opens the reference-frame
// dialog on a new frame):
//
//   item->SetReferenceFrame(orbis, frameId);          // E_FAIL for an unknown id
//   item->TrackPopupMenu(reinterpret_cast<LONGLONG>(hwnd));
//   items->SetReferenceFrames(orbis);
//   VARIANT_BOOL done;  items->ExecuteCommand(CMD_REFFRAMES_NEW, &done);
//
// Every command goes to the host's IKSUIContext first; a command the item
// does not carry out itself (show, rename, delete of a frame) answers
// VARIANT_FALSE so that the host can. Their event interfaces declare no
// events.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"
#include "ui/ksui_cmdid.h"

struct IKsui3DReferenceFrameItem : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE SetReferenceFrame(IUnknown* orbis, LONG frameId) = 0;
  virtual HRESULT STDMETHODCALLTYPE TrackPopupMenu(LONGLONG window) = 0;
  virtual HRESULT STDMETHODCALLTYPE ExecuteCommand(CMDID command, VARIANT_BOOL* result) = 0;

 protected:
  ~IKsui3DReferenceFrameItem() = default;
};
KS_DECLARE_IID(IKsui3DReferenceFrameItem, "{3FB51BB1-9B12-49EC-8469-962B2D488EB7}");
KS_DISPATCH_TABLE(IKsui3DReferenceFrameItem,
  ks::DispMethod<&IKsui3DReferenceFrameItem::SetReferenceFrame>(u"SetReferenceFrame", 1),
  ks::DispMethod<&IKsui3DReferenceFrameItem::TrackPopupMenu>(u"TrackPopupMenu", 2),
  ks::DispMethod<&IKsui3DReferenceFrameItem::ExecuteCommand>(u"ExecuteCommand", 3))

struct _IKsui3DReferenceFrameItemEvents : IDispatch {};
KS_DECLARE_IID(_IKsui3DReferenceFrameItemEvents, "{27F6D99E-010F-48F5-B735-23A02C897FA5}");

struct IKsui3DReferenceFrameItems : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE SetReferenceFrames(IUnknown* orbis) = 0;
  virtual HRESULT STDMETHODCALLTYPE ExecuteCommand(CMDID command, VARIANT_BOOL* result) = 0;

 protected:
  ~IKsui3DReferenceFrameItems() = default;
};
KS_DECLARE_IID(IKsui3DReferenceFrameItems, "{AC38A2A6-107D-4540-B1F1-D153BCEBC7CB}");
KS_DISPATCH_TABLE(IKsui3DReferenceFrameItems,
  ks::DispMethod<&IKsui3DReferenceFrameItems::SetReferenceFrames>(u"SetReferenceFrames", 1),
  ks::DispMethod<&IKsui3DReferenceFrameItems::ExecuteCommand>(u"ExecuteCommand", 2))

struct _IKsui3DReferenceFrameItemsEvents : IDispatch {};
KS_DECLARE_IID(_IKsui3DReferenceFrameItemsEvents, "{705183DE-EF57-4F3D-B195-ABF31C115BD6}");
