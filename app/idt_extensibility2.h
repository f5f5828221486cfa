// The add-in contract of the main program: every add-in registered under
// HKLM "Software\Orvane\Extensions\Kestrane Professional\Addins" is an
// object of this dual interface, which the program connects at start-up
// (OnConnection with its Application object), tells when start-up is done
// and disconnects when it ends.
//
//   ks::ComPtr<IDTExtensibility2> addin;   // the add-in object, by its ProgID
//   SAFEARRAY* custom = SafeArrayCreateVector(VT_VARIANT, 0, 0);
//   addin->OnConnection(application, ext_cm_Startup, addinObject, &custom);
//   addin->OnStartupComplete(&custom);
//   addin->OnDisconnection(ext_dm_HostShutdown, &custom);
//
// `custom` is an array of VARIANTs for the host's own data ([in, out]; a
// late-bound caller passes it by reference); the program passes an empty one.
#pragma once

#include "platform/com/com.h"
#include "platform/com/dispatchtable.h"

enum ext_ConnectMode : int {
  ext_cm_AfterStartup = 0,
  ext_cm_Startup = 1,
  ext_cm_External = 2,
  ext_cm_CommandLine = 3,
};

enum ext_DisconnectMode : int {
  ext_dm_HostShutdown = 0,
  ext_dm_UserClosed = 1,
};

struct IDTExtensibility2 : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE OnConnection(IDispatch* Application, ext_ConnectMode ConnectMode,
                                                 IDispatch* AddInInst, SAFEARRAY** custom) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnDisconnection(ext_DisconnectMode RemoveMode, SAFEARRAY** custom) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnAddInsUpdate(SAFEARRAY** custom) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnStartupComplete(SAFEARRAY** custom) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnBeginShutdown(SAFEARRAY** custom) = 0;

 protected:
  ~IDTExtensibility2() = default;
};
KS_DECLARE_IID(IDTExtensibility2, "{B65AD801-ABAF-11D0-BB8B-00A0C90F2744}");

KS_DISPATCH_TABLE(IDTExtensibility2,
  ks::DispMethodOutOnly<&IDTExtensibility2::OnConnection>(u"OnConnection", 1),
  ks::DispMethodOutOnly<&IDTExtensibility2::OnDisconnection>(u"OnDisconnection", 2),
  ks::DispMethodOutOnly<&IDTExtensibility2::OnAddInsUpdate>(u"OnAddInsUpdate", 3),
  ks::DispMethodOutOnly<&IDTExtensibility2::OnStartupComplete>(u"OnStartupComplete", 4),
  ks::DispMethodOutOnly<&IDTExtensibility2::OnBeginShutdown>(u"OnBeginShutdown", 5))
