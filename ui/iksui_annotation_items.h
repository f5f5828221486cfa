// The item objects of PMI in the 3D view: the 3D viewer component binds one
// to the 3D control and a picked annotation ("Orvane.UI.3DAnnotationItem")
// or annotation plane ("Orvane.UI.3DAnnotationPlaneItem"), then shows its
// context menu (show or hide, look at it) or runs one command of it:
//
//   item->SetAnnotation(orbis, annotation);          // E_FAIL for a type without a menu
//   item->TrackPopupMenu(reinterpret_cast<LONGLONG>(hwnd));   // refreshes the view after a command
//   VARIANT_BOOL done;  item->ExecuteCommand(static_cast<CMDID>(32788), &done);   // no refresh
//
// Every command goes to the host's IKSUIContext first. The event
// interfaces declare no events.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"
#include "ui/ksui_cmdid.h"

struct IKsui3DAnnotationItem : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE SetAnnotation(IUnknown* orbis, IUnknown* annotation) = 0;
  virtual HRESULT STDMETHODCALLTYPE TrackPopupMenu(LONGLONG window) = 0;
  virtual HRESULT STDMETHODCALLTYPE ExecuteCommand(CMDID command, VARIANT_BOOL* result) = 0;

 protected:
  ~IKsui3DAnnotationItem() = default;
};
KS_DECLARE_IID(IKsui3DAnnotationItem, "{BFDD7E07-FEA9-4707-A210-A7D8947BAA8C}");
KS_DISPATCH_TABLE(IKsui3DAnnotationItem,
  ks::DispMethod<&IKsui3DAnnotationItem::SetAnnotation>(u"SetAnnotation", 1),
  ks::DispMethod<&IKsui3DAnnotationItem::TrackPopupMenu>(u"TrackPopupMenu", 2),
  ks::DispMethod<&IKsui3DAnnotationItem::ExecuteCommand>(u"ExecuteCommand", 3))

struct _IKsui3DAnnotationItemEvents : IDispatch {};
KS_DECLARE_IID(_IKsui3DAnnotationItemEvents, "{0CFCC15D-F591-436F-BC5D-AD58B32C4764}");

struct IKsui3DAnnotationPlaneItem : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE SetAnnotationPlane(IUnknown* orbis, IUnknown* plane) = 0;
  virtual HRESULT STDMETHODCALLTYPE TrackPopupMenu(LONGLONG window) = 0;
  virtual HRESULT STDMETHODCALLTYPE ExecuteCommand(CMDID command, VARIANT_BOOL* result) = 0;

 protected:
  ~IKsui3DAnnotationPlaneItem() = default;
};
KS_DECLARE_IID(IKsui3DAnnotationPlaneItem, "{BFDD7E07-FEA9-4707-A210-A7D8947BAA8D}");
KS_DISPATCH_TABLE(IKsui3DAnnotationPlaneItem,
  ks::DispMethod<&IKsui3DAnnotationPlaneItem::SetAnnotationPlane>(u"SetAnnotationPlane", 1),
  ks::DispMethod<&IKsui3DAnnotationPlaneItem::TrackPopupMenu>(u"TrackPopupMenu", 2),
  ks::DispMethod<&IKsui3DAnnotationPlaneItem::ExecuteCommand>(u"ExecuteCommand", 3))

struct _IKsui3DAnnotationPlaneItemEvents : IDispatch {};
KS_DECLARE_IID(_IKsui3DAnnotationPlaneItemEvents, "{0CFCC15D-F591-436F-BC5D-AD58B32C4765}");
