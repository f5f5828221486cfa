// The menu objects of the 3D view: the background's ("Orvane.UI.3DBackgroundMenu")
// and the ruler's ("Orvane.UI.RulerMenu"). A host makes one per right-click,
// binds it to its 3D control, asks for the popup or one command, and lets
// it go:
//
//   menu->SetViewer(orbis);                    // E_NOINTERFACE without IOrbis
//   menu->TrackPopupMenu(reinterpret_cast<LONGLONG>(hwnd));   // the popup at the cursor
//   VARIANT_BOOL done;  menu->ExecuteCommand(static_cast<CMDID>(359), &done);
//
// Every command goes to the host's IKSUIContext first. TrackPopupMenu
// refreshes the control after a handled choice; ExecuteCommand does not.
// Their event interfaces declare no events.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"
#include "ui/ksui_cmdid.h"

struct IKsuiBackgroundMenu : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE SetViewer(IUnknown* viewer) = 0;
  virtual HRESULT STDMETHODCALLTYPE TrackPopupMenu(LONGLONG window) = 0;
  virtual HRESULT STDMETHODCALLTYPE ExecuteCommand(CMDID command, VARIANT_BOOL* result) = 0;

 protected:
  ~IKsuiBackgroundMenu() = default;
};
KS_DECLARE_IID(IKsuiBackgroundMenu, "{6DDA05AA-A661-4D26-9245-5D4F4EAF25AC}");
KS_DISPATCH_TABLE(IKsuiBackgroundMenu,
  ks::DispMethod<&IKsuiBackgroundMenu::SetViewer>(u"SetViewer", 1),
  ks::DispMethod<&IKsuiBackgroundMenu::TrackPopupMenu>(u"TrackPopupMenu", 2),
  ks::DispMethod<&IKsuiBackgroundMenu::ExecuteCommand>(u"ExecuteCommand", 3))

struct _IKsuiBackgroundMenuEvents : IDispatch {};
KS_DECLARE_IID(_IKsuiBackgroundMenuEvents, "{FC1F246F-1CD6-4A71-B35D-25005E3B4AA0}");

struct IKsuiRulerMenu : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE SetViewer(IUnknown* viewer) = 0;
  virtual HRESULT STDMETHODCALLTYPE TrackPopupMenu(LONGLONG window) = 0;
  virtual HRESULT STDMETHODCALLTYPE ExecuteCommand(CMDID command, VARIANT_BOOL* result) = 0;

 protected:
  ~IKsuiRulerMenu() = default;
};
KS_DECLARE_IID(IKsuiRulerMenu, "{C39A7507-73CF-427A-88FF-BCF445DD4DFF}");
KS_DISPATCH_TABLE(IKsuiRulerMenu,
  ks::DispMethod<&IKsuiRulerMenu::SetViewer>(u"SetViewer", 1),
  ks::DispMethod<&IKsuiRulerMenu::TrackPopupMenu>(u"TrackPopupMenu", 2),
  ks::DispMethod<&IKsuiRulerMenu::ExecuteCommand>(u"ExecuteCommand", 3))

struct _IKsuiRulerMenuEvents : IDispatch {};
KS_DECLARE_IID(_IKsuiRulerMenuEvents, "{56B95689-C821-494D-BA9B-41BD97ABF06C}");
