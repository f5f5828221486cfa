// The menu object of the 3D view's cross section ("Orvane.UI.3DXSectionMenu"):
// a host makes one when the user right-clicks the section plane, binds it to
// its 3D control, and asks for the popup "XSECTION" or one command:
//
//   menu->SetViewer(orbis);                                   // E_NOINTERFACE without IOrbis
//   menu->TrackPopupMenu(reinterpret_cast<LONGLONG>(hwnd));   // the popup at the cursor
//   VARIANT_BOOL done;  menu->ExecuteCommand(CMD_XSECTION_POSITION, &done);   // the dialog
//
// Its commands: the plane and capping switches, flip, the three principal
// planes, the cross-section dialog on each of its three tabs and the
// section's export as an enhanced metafile (32839). Every command goes to
// the host's IKSUIContext first. TrackPopupMenu refreshes the control after
// a handled choice. Its event interface declares no events.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"
#include "ui/ksui_cmdid.h"

struct IKsuiXSectionMenu : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE SetViewer(IUnknown* viewer) = 0;
  virtual HRESULT STDMETHODCALLTYPE TrackPopupMenu(LONGLONG window) = 0;
  virtual HRESULT STDMETHODCALLTYPE ExecuteCommand(CMDID command, VARIANT_BOOL* result) = 0;

 protected:
  ~IKsuiXSectionMenu() = default;
};
KS_DECLARE_IID(IKsuiXSectionMenu, "{63FB5282-B715-4D4D-BA14-078756F4A94E}");
KS_DISPATCH_TABLE(IKsuiXSectionMenu,
  ks::DispMethod<&IKsuiXSectionMenu::SetViewer>(u"SetViewer", 1),
  ks::DispMethod<&IKsuiXSectionMenu::TrackPopupMenu>(u"TrackPopupMenu", 2),
  ks::DispMethod<&IKsuiXSectionMenu::ExecuteCommand>(u"ExecuteCommand", 3))

struct _IKsuiXSectionMenuEvents : IDispatch {};
KS_DECLARE_IID(_IKsuiXSectionMenuEvents, "{A5C3DAB0-AF1C-4EA7-8FB0-EEA19A8F05ED}");
