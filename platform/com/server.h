// The entry points of an in-process server deliverable, from one
// description of its classes.
//
//   constexpr CLSID kCalculatorClsid = ks::GuidLiteral("{...}");
//   constexpr GUID kLibId = ks::GuidLiteral("{...}");
//   const ks::ServerClass kClasses[] = {
//     {ks::ClassFactory<Calculator>::GetClassObject,
//      {.clsid = kCalculatorClsid, .description = u"Calculator Class",
//       .progId = u"KSComTest.Calculator.1", .versionIndependentProgId = u"KSComTest.Calculator",
//       .typeLib = &kLibId, .version = u"1.0"}},
//   };
//   const ks::TypeLibRegistration kLib{kLibId, 1, 0, u"KSComTest 1.0 Type Library"};
//   const ks::InterfaceRegistration kItfs[] = {{ks::IidOf<ICalculator>(), u"ICalculator"}};
//   const ks::ServerDescription kServer{kClasses, &kLib, kItfs};
//   KS_COM_SERVER_EXPORTS(kServer)
//
// defines DllGetClassObject, DllCanUnloadNow, DllRegisterServer and
// DllUnregisterServer. A server with extra registration work writes its own
// four functions around ks::ServerRegister / ServerUnregister.
// Registration writes the module's own path (ks::ComModule::Path()).
#pragma once

#include <span>

#include "platform/base/export.h"
#include "platform/com/classfactory.h"
#include "platform/com/module.h"
#include "platform/com/registration.h"

namespace ks {

struct ServerClass {
  HRESULT (*getClassObject)(REFIID riid, void** ppv);  // ks::ClassFactory<T>::GetClassObject
  ClassRegistration registration;
};

struct ServerDescription {
  std::span<const ServerClass> classes;
  const TypeLibRegistration* typeLib = nullptr;
  std::span<const InterfaceRegistration> interfaces;
};

// CLASS_E_CLASSNOTAVAILABLE for a CLSID the server does not have.
HRESULT ServerGetClassObject(const ServerDescription& server, REFCLSID clsid, REFIID riid, void** ppv);
HRESULT ServerCanUnloadNow();
// Registers every class, the type library and its interfaces; on failure
// removes what it wrote.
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
