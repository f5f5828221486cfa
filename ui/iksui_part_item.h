// The 3D part item ("Orvane.UI.3DPartItem"): stands for a part instance, or
// one element of one, of a 3D control. A viewer component makes one per
// right-click on a part, binds it, asks for the part menu and lets it go:
//
//   item->SetPart(orbis, partId);                              // the scene node's id
//   item->SetPartElement(orbis, ks::Bstr(u"{...}"), 3);        // or one element of an instance
//   item->TrackPopupMenu(reinterpret_cast<LONGLONG>(hwnd));    // hwnd owns the commands' boxes
//   VARIANT_BOOL done;  item->ExecuteCommand(CMD_PART_SHOW, &done);
//
// Every command goes to the host's IKSUIContext first. TrackPopupMenu
// refreshes the control after a handled choice; ExecuteCommand does not.
// The event interface declares no events.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"
#include "ui/ksui_cmdid.h"

struct IKsui3DPartItem : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE SetPart(IUnknown* orbis, LONG partId) = 0;
  virtual HRESULT STDMETHODCALLTYPE TrackPopupMenu(LONGLONG window) = 0;
  virtual HRESULT STDMETHODCALLTYPE ExecuteCommand(CMDID command, VARIANT_BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPartElement(IUnknown* orbis, BSTR instanceGuid, INT elementId) = 0;

 protected:
  ~IKsui3DPartItem() = default;
};
KS_DECLARE_IID(IKsui3DPartItem, "{9EBBB1B8-F160-4AC6-BC6A-9C79E84D481B}");
KS_DISPATCH_TABLE(IKsui3DPartItem,
  ks::DispMethod<&IKsui3DPartItem::SetPart>(u"SetPart", 1),
  ks::DispMethod<&IKsui3DPartItem::TrackPopupMenu>(u"TrackPopupMenu", 2),
  ks::DispMethod<&IKsui3DPartItem::ExecuteCommand>(u"ExecuteCommand", 3),
  ks::DispMethod<&IKsui3DPartItem::SetPartElement>(u"SetPartElement", 4))

struct _IKsui3DPartItemEvents : IDispatch {};
KS_DECLARE_IID(_IKsui3DPartItemEvents, "{603E0128-E5B1-4467-876D-5C44F13C12EF}");
