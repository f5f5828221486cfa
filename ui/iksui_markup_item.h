// The item object of one 3D markup, "Orvane.UI.3DMarkupItem": the 3D
// viewer component binds it to the 3D control and a markup of the markup
// graph, then shows the markup's context menu or runs one command of it:
//
//   item->SetMarkup(orbis, markup);                    // E_FAIL for a kind without a menu
//   item->TrackPopupMenu(reinterpret_cast<LONGLONG>(hwnd));   // refreshes the view after a command
//   VARIANT_BOOL done;  item->ExecuteCommand(CMD_2DMARKUP_SHOW, &done);   // no refresh
//
// Every command goes to the host's IKSUIContext first. Its event interface
// declares no events.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"
#include "ui/ksui_cmdid.h"

struct IKsui3DMarkupItem : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE SetMarkup(IUnknown* orbis, IUnknown* markup) = 0;
  virtual HRESULT STDMETHODCALLTYPE TrackPopupMenu(LONGLONG window) = 0;
  virtual HRESULT STDMETHODCALLTYPE ExecuteCommand(CMDID command, VARIANT_BOOL* result) = 0;

 protected:
  ~IKsui3DMarkupItem() = default;
};
KS_DECLARE_IID(IKsui3DMarkupItem, "{0829C42B-7C8F-4DD4-8900-0D45AEA302AB}");
KS_DISPATCH_TABLE(IKsui3DMarkupItem,
  ks::DispMethod<&IKsui3DMarkupItem::SetMarkup>(u"SetMarkup", 1),
  ks::DispMethod<&IKsui3DMarkupItem::TrackPopupMenu>(u"TrackPopupMenu", 2),
  ks::DispMethod<&IKsui3DMarkupItem::ExecuteCommand>(u"ExecuteCommand", 3))

struct _IKsui3DMarkupItemEvents : IDispatch {};
KS_DECLARE_IID(_IKsui3DMarkupItemEvents, "{EFC611B2-FE9D-482A-B149-0C139E12602D}");
