// IKsuiSettings: the UI library's one settings object per process
// ("Orvane.UI.Settings"; every creation gives the same object). A host
// calls Initialize(its main window), SetApplicationKey, Level, Style and
// SetApplicationDetails, and may hand over its IKSUIContext:
//
//   settings->Initialize(reinterpret_cast<LONGLONG>(frame));
//   settings->SetApplicationKey(ks::Bstr(u"Kestrane"));
//   settings->put_Level(2);
//   settings->put_Style(ks::Bstr(u"theme=office2003"));
//
// Style options (names and values without case; blanks and ";" separate
// options, blanks and "=" a name from its value): theme
// (office2000|office2002|officexp|office2003|winxp|whidbey),
// show3dassemblytoolbar and show3dviewstoolbar (true|1|show),
// allownamechanges, allowdrawingselection, allowmarkupselection and
// usecontextresources (true|1|on). A window travels as a 64-bit integer.
// Events (_IKsuiSettingsEvents): RunningModeChanged(VARIANT_BOOL) 1 when
// RunningMode changes, StyleChanged() 2 after every Style put.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"

struct IKsuiSettings : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE Initialize(LONGLONG window) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetApplicationKey(BSTR appKeyName) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetAppContext(IUnknown* context) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Level(LONG* level) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Level(LONG level) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_UserName(BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_UserName(BSTR name) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Style(BSTR style) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_RunningMode(VARIANT_BOOL* mode) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_RunningMode(VARIANT_BOOL mode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetApplicationDetails(int applicationId, int buildNumber, int languageId) = 0;

 protected:
  ~IKsuiSettings() = default;
};
KS_DECLARE_IID(IKsuiSettings, "{11FD808B-259C-4BA4-993E-5F69118F5D0E}");
KS_DISPATCH_TABLE(IKsuiSettings,
  ks::DispMethod<&IKsuiSettings::Initialize>(u"Initialize", 1),
  ks::DispMethod<&IKsuiSettings::SetApplicationKey>(u"SetApplicationKey", 2),
  ks::DispMethod<&IKsuiSettings::SetAppContext>(u"SetAppContext", 3),
  ks::DispPropGet<&IKsuiSettings::get_Level>(u"Level", 4),
  ks::DispPropPut<&IKsuiSettings::put_Level>(u"Level", 4),
  ks::DispPropGet<&IKsuiSettings::get_UserName>(u"UserName", 5),
  ks::DispPropPut<&IKsuiSettings::put_UserName>(u"UserName", 5),
  ks::DispPropPut<&IKsuiSettings::put_Style>(u"Style", 6),
  ks::DispPropGet<&IKsuiSettings::get_RunningMode>(u"RunningMode", 7),
  ks::DispPropPut<&IKsuiSettings::put_RunningMode>(u"RunningMode", 7),
  ks::DispMethod<&IKsuiSettings::SetApplicationDetails>(u"SetApplicationDetails", 8))

struct _IKsuiSettingsEvents : IDispatch {};
KS_DECLARE_IID(_IKsuiSettingsEvents, "{E320ABC5-D40A-4A9F-BC49-3C4BCB4B4AE8}");
