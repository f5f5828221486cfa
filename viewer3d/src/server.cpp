// The Orbis3D server: the 3D viewer control Orbis, its type library, its
// interfaces, and the control's own registry keys.
#include "platform/com/control_registration.h"
#include "platform/com/module.h"
#include "platform/com/server.h"
#include "viewer3d/iks_orbis_private.h"
#include "viewer3d/iorbis.h"
#include "viewer3d/orbis3d_ids.h"
#include "viewer3d/src/control/orbis.h"

namespace {

const ks::ServerClass kOrbisClasses[] = {
    {.getClassObject = ks::ClassFactory<Orbis>::GetClassObject,
     .clsid = CLSID_Orbis,
     .name = u"Orbis",
     .version = u"1.0"},
};
const ks::TypeLibRegistration kOrbisTypeLib{LIBID_Orbis3DLib, 1, 0, u"Orbis3D 1.0 Type Library"};
const ks::InterfaceRegistration kOrbisInterfaces[] = {
    {IID_IOrbis, u"IOrbis"},
    {ks::IidOf<_IOrbisEvents>(), u"_IOrbisEvents"},
    {ks::IidOf<IKS_OrbisPrivate>(), u"IKS_OrbisPrivate", false},
};
const ks::ServerDescription kOrbisServer{.module = u"Orbis3D",
                                         .classes = kOrbisClasses,
                                         .typeLib = &kOrbisTypeLib,
                                         .interfaces = kOrbisInterfaces};

// What a web browser and a container need to know of the control. The
// user's ".3D" association with a web browser is not written: files of the
// user are not handed to another program on our behalf.
const ks::ControlFileType kOrbisFileTypes[] = {
    {.extension = u".QVM", .contentType = u"application/Orbis3D-QVM", .extensionKey = true},
    {.extension = u".3D", .contentType = u"application/Orbis3D-3D"},
};
const OLECHAR* const kOrbisFullPage[] = {u".3D", u".QVM", u".prt"};
const ks::ControlRegistration kOrbisControl{.clsid = CLSID_Orbis,
                                            .progId = kOrbisProgId,
                                            .versionIndependentProgId = kOrbisVersionIndependentProgId,
                                            .toolboxBitmap = 101,
                                            .miscStatus = Orbis::kMiscStatus,
                                            .fullPageExtensions = kOrbisFullPage,
                                            .fileTypes = kOrbisFileTypes};

HRESULT RegisterOrbis() {
  HRESULT hr = ks::ServerRegister(kOrbisServer);
  if (FAILED(hr)) return hr;
  hr = ks::RegisterControlKeys(kOrbisControl, ks::ComModule::Instance().PathW());
  if (FAILED(hr)) {
    ks::UnregisterControlKeys(kOrbisControl);
    ks::ServerUnregister(kOrbisServer);
  }
  return hr;
}

HRESULT UnregisterOrbis() {
  const HRESULT control = ks::UnregisterControlKeys(kOrbisControl);
  const HRESULT server = ks::ServerUnregister(kOrbisServer);
  return FAILED(control) ? control : server;
}

}  // namespace

KS_EXPORT HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
  return ks::ServerGetClassObject(kOrbisServer, rclsid, riid, ppv);
}
KS_EXPORT HRESULT DllCanUnloadNow() { return ks::ServerCanUnloadNow(); }
KS_EXPORT HRESULT DllRegisterServer() { return RegisterOrbis(); }
KS_EXPORT HRESULT DllUnregisterServer() { return UnregisterOrbis(); }
