// The item and menu objects of the 2D view: a markup ("Orvane.UI.2DMarkupItem"),
// a drawing ("Orvane.UI.2DDrawingItem") and the page ("Orvane.UI.2DPageMenu")
// of a 2D control. A viewer component makes one per right-click, binds it,
// asks for the popup or one command, and lets it go:
//
//   item->SetMarkup(plover, markup);           // IPlover and IPlvMarkup (viewer2d/)
//   item->TrackPopupMenu(reinterpret_cast<LONGLONG>(hwnd));
//   VARIANT_BOOL done;  item->ExecuteCommand(CMD_2DMARKUP_SHOW, &done);
//   page->SetViewer(plover);  page->TrackPopupMenu(reinterpret_cast<LONGLONG>(hwnd));
//
// Every command goes to the host's IKSUIContext first. The drawing item and
// the page menu refresh the control after a handled popup choice; the
// markup item and ExecuteCommand never do. Their event interfaces declare
// no events. Automation knows the members by name (dispatch ids 1 to 3).
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"
#include "ui/ksui_cmdid.h"

struct IKsui2DMarkupItem : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE SetMarkup(IUnknown* plover, IUnknown* markup) = 0;
  virtual HRESULT STDMETHODCALLTYPE TrackPopupMenu(LONGLONG window) = 0;
  virtual HRESULT STDMETHODCALLTYPE ExecuteCommand(CMDID command, VARIANT_BOOL* result) = 0;

 protected:
  ~IKsui2DMarkupItem() = default;
};
KS_DECLARE_IID(IKsui2DMarkupItem, "{39C9E8C6-805F-4805-A2C3-719DD7F0F74A}");
KS_DISPATCH_TABLE(IKsui2DMarkupItem,
  ks::DispMethod<&IKsui2DMarkupItem::SetMarkup>(u"SetMarkup", 1),
  ks::DispMethod<&IKsui2DMarkupItem::TrackPopupMenu>(u"TrackPopupMenu", 2),
  ks::DispMethod<&IKsui2DMarkupItem::ExecuteCommand>(u"ExecuteCommand", 3))

struct _IKsui2DMarkupItemEvents : IDispatch {};
KS_DECLARE_IID(_IKsui2DMarkupItemEvents, "{A2E07A33-01D3-47BE-AACE-F533860389D7}");

struct IKsui2DDrawingItem : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE SetDrawing(IUnknown* plover, IUnknown* drawing) = 0;
  virtual HRESULT STDMETHODCALLTYPE TrackPopupMenu(LONGLONG window) = 0;
  virtual HRESULT STDMETHODCALLTYPE ExecuteCommand(CMDID command, VARIANT_BOOL* result) = 0;

 protected:
  ~IKsui2DDrawingItem() = default;
};
KS_DECLARE_IID(IKsui2DDrawingItem, "{D0B81C94-2592-4E61-AB59-06BC25C1ABEF}");
KS_DISPATCH_TABLE(IKsui2DDrawingItem,
  ks::DispMethod<&IKsui2DDrawingItem::SetDrawing>(u"SetDrawing", 1),
  ks::DispMethod<&IKsui2DDrawingItem::TrackPopupMenu>(u"TrackPopupMenu", 2),
  ks::DispMethod<&IKsui2DDrawingItem::ExecuteCommand>(u"ExecuteCommand", 3))

struct _IKsui2DDrawingItemEvents : IDispatch {};
KS_DECLARE_IID(_IKsui2DDrawingItemEvents, "{D07DA2E7-72B6-4A91-B4AA-1E40586D65C0}");

struct IKsuiPageMenu : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE SetViewer(IUnknown* plover) = 0;
  virtual HRESULT STDMETHODCALLTYPE TrackPopupMenu(LONGLONG window) = 0;
  virtual HRESULT STDMETHODCALLTYPE ExecuteCommand(CMDID command, VARIANT_BOOL* result) = 0;

 protected:
  ~IKsuiPageMenu() = default;
};
KS_DECLARE_IID(IKsuiPageMenu, "{2BF6B600-CDD1-4989-ADC3-A125C66293E7}");
KS_DISPATCH_TABLE(IKsuiPageMenu,
  ks::DispMethod<&IKsuiPageMenu::SetViewer>(u"SetViewer", 1),
  ks::DispMethod<&IKsuiPageMenu::TrackPopupMenu>(u"TrackPopupMenu", 2),
  ks::DispMethod<&IKsuiPageMenu::ExecuteCommand>(u"ExecuteCommand", 3))

struct _IKsuiPageMenuEvents : IDispatch {};
KS_DECLARE_IID(_IKsuiPageMenuEvents, "{D709ECD1-8045-447F-A93C-7264CF1428A7}");
