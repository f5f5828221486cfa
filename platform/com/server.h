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
// From the description, registration writes for each class the keys
// RegisterClassKeys lists, with
//   ProgID                   <progIdModule>.<name>.<progIdVersion>  ("KSComTest.Calculator.1")
//   VersionIndependentProgID <progIdModule>.<name>                  ("KSComTest.Calculator")
//   description              "<name> Class" unless given
// (progIdModule: the class's own, else the server's, else module), and, when the server has an appId,
//   AppID\{appId}            = module
//   AppID\<module>.DLL       "AppID" = {appId}
// with the class keys' "AppID" value naming it. Registration writes the
// module's own path (ks::ComModule::Path()).
#pragma once

#include <span>

#include "platform/base/export.h"
#include "platform/com/classfactory.h"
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
};

struct ServerDescription {
  const OLECHAR* module = nullptr;  // the deliverable: "Vantre"
  std::span<const ServerClass> classes;
  const TypeLibRegistration* typeLib = nullptr;
  std::span<const InterfaceRegistration> interfaces;
  const GUID* appId = nullptr;
  const OLECHAR* progIdModule = nullptr;  // when the ProgIDs begin otherwise ("KSGraphicsLib")
  int progIdVersion = 1;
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

}  // namespace ks

#define KS_COM_SERVER_EXPORTS(server)                                                 \
  KS_EXPORT HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {   \
    return ::ks::ServerGetClassObject(server, rclsid, riid, ppv);                    \
  }                                                                                  \
  KS_EXPORT HRESULT DllCanUnloadNow() { return ::ks::ServerCanUnloadNow(); }         \
  KS_EXPORT HRESULT DllRegisterServer() { return ::ks::ServerRegister(server); }     \
  KS_EXPORT HRESULT DllUnregisterServer() { return ::ks::ServerUnregister(server); }
