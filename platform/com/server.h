// The template of an in-process server deliverable: one description of its
// module, classes, type library and interfaces gives the four COM entry
// points, and registration derives every key from it.
//
//   const ks::ServerClass kClasses[] = {
//       {.getClassObject = ks::ClassFactory<Calculator>::GetClassObject,
//        .clsid = CLSID_Calculator, .name = u"Calculator", .version = u"1.0"},
//   };
//   const ks::TypeLibRegistration kLib{LIBID_KSComTestLib, 1, 0, u"KSComTest 1.0 Type Library"};
//   const ks::InterfaceRegistration kItfs[] = {{ks::IidOf<ICalculator>(), u"ICalculator"}};
//   const ks::ServerDescription kServer{.module = u"KSComTest", .classes = kClasses,
//                                       .typeLib = &kLib, .interfaces = kItfs};
//   KS_COM_SERVER_EXPORTS(kServer)
//
// defines DllGetClassObject, DllCanUnloadNow, DllRegisterServer and
// DllUnregisterServer (in src/server.cpp, the one entry file of a server).
// A server with a step of its own around its keys (an importer entering the
// import manager's catalogue) names it in the description's beforeRegister
// and beforeUnregister, one with ActiveX controls lists them in controls,
// and one with other keys of its own below its classes' in afterRegister and
// beforeUnregister; it still ends in KS_COM_SERVER_EXPORTS.
// From the description, registration writes for each class the keys
// RegisterClassKeys lists, with
//   ProgID                   <progIdModule>.<name>.<progIdVersion>  ("KSComTest.Calculator.1")
//   VersionIndependentProgID <progIdModule>.<name>                  ("KSComTest.Calculator")
//   description              "<name> Class" unless given
// (progIdModule: the class's own, else the server's, else module; an empty
// one leaves the name alone: "PloverPrintOptions.1"), and, when the server
// has an appId,
//   AppID\{appId}            = module
//   AppID\<module>.DLL       "AppID" = {appId}
// with the class keys' "AppID" value naming it (unless a class sets
// namesAppId false). Registration writes the
// module's own path (ks::ComModule::Path()).
#pragma once

#include <span>

#include "platform/base/export.h"
#include "platform/com/classfactory.h"
#include "platform/com/control_registration.h"
#include "platform/com/module.h"
#include "platform/com/registration.h"

namespace ks {

struct ServerClass {
  HRESULT (*getClassObject)(REFIID riid, void** ppv) = nullptr;  // ks::ClassFactory<T>::GetClassObject
  CLSID clsid{};
  const OLECHAR* name = nullptr;  // the class part of its ProgIDs: "Calculator"
  const OLECHAR* description = nullptr;  // default: "<name> Class"
  const OLECHAR* threadingModel = u"Apartment";
  const OLECHAR* version = nullptr;  // the class key's Version ("1.0"), when it has one
  bool programmable = true;
  const OLECHAR* progIdDescription = nullptr;  // when the ProgID keys show another text
  const OLECHAR* progIdModule = nullptr;  // this class's ProgID prefix, when it differs from the server's
  bool namesAppId = true;  // false: the class key names no AppID though the server has one
};

struct ServerDescription {
  const OLECHAR* module = nullptr;  // the deliverable: "Vantre"
  std::span<const ServerClass> classes;
  const TypeLibRegistration* typeLib = nullptr;
  std::span<const InterfaceRegistration> interfaces;
  const GUID* appId = nullptr;
  const OLECHAR* progIdModule = nullptr;  // when the ProgIDs begin otherwise ("KSGraphicsLib")
  int progIdVersion = 1;
  // The server's own steps (entering an import or export manager's
  // catalogue): DllRegisterServer runs beforeRegister first and writes the
  // keys only when it succeeds; DllUnregisterServer runs beforeUnregister
  // first and removes the keys only when it succeeds.
  HRESULT (*beforeRegister)() = nullptr;
  // Keys of the server's own below or beside its classes' (an ActiveX
  // control's, which must follow the class key: registration rewrites it
  // whole): DllRegisterServer runs afterRegister once the keys are written,
  // in the same registry write batch; when it fails, beforeUnregister (which
  // removes them) and the removal of the keys follow.
  HRESULT (*afterRegister)() = nullptr;
  HRESULT (*beforeUnregister)() = nullptr;
  // The ActiveX controls among its classes: DllRegisterServer writes their
  // keys (RegisterControlKeys) once the class keys stand, before
  // afterRegister, and takes them away with the rest when a step fails;
  // DllUnregisterServer removes them after beforeUnregister, and keeps the
  // class keys when one of them cannot be removed.
  std::span<const ControlRegistration> controls = {};
};

// The registration of one class of the server, its ProgIDs and description
// derived as above. Registration() points into this object's strings.
struct DerivedClassRegistration {
  const ServerDescription* server = nullptr;
  const ServerClass* cls = nullptr;
  wstring progId, versionIndependentProgId, description, appId;
  ClassRegistration Registration() const;
};
DerivedClassRegistration DeriveClassRegistration(const ServerDescription& server, const ServerClass& cls);

// CLASS_E_CLASSNOTAVAILABLE for a CLSID the server does not have.
HRESULT ServerGetClassObject(const ServerDescription& server, REFCLSID clsid, REFIID riid, void** ppv);
HRESULT ServerCanUnloadNow();
// Registers every class, the AppID, the type library and its interfaces; on
// failure removes what it wrote.
HRESULT ServerRegister(const ServerDescription& server);
HRESULT ServerUnregister(const ServerDescription& server);
// DllRegisterServer and DllUnregisterServer: the server's own step first,
// then ServerRegister / ServerUnregister (and, registering, afterRegister).
HRESULT ServerEntryRegister(const ServerDescription& server);
HRESULT ServerEntryUnregister(const ServerDescription& server);

}  // namespace ks

#define KS_COM_SERVER_EXPORTS(server)                                                  \
  KS_EXPORT HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {     \
    return ::ks::ServerGetClassObject(server, rclsid, riid, ppv);                      \
  }                                                                                    \
  KS_EXPORT HRESULT DllCanUnloadNow() { return ::ks::ServerCanUnloadNow(); }           \
  KS_EXPORT HRESULT DllRegisterServer() { return ::ks::ServerEntryRegister(server); }  \
  KS_EXPORT HRESULT DllUnregisterServer() { return ::ks::ServerEntryUnregister(server); }
