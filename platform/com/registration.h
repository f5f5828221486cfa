// Registry entries of an in-process server: what DllRegisterServer writes
// and DllUnregisterServer removes, as a Windows in-process server does.
//
// RegisterClassKeys writes, under HKEY_CLASSES_ROOT:
//   CLSID\{clsid}                      = description
//     InprocServer32                   = module path, "ThreadingModel" = threadingModel
//     ProgID                           = progId               (when given)
//     VersionIndependentProgID         = versionIndependentProgId (when given)
//     Programmable                                             (when programmable)
//     TypeLib                          = {libid}               (when given)
//     Version                          = version               (when given)
//     "AppID" value                    = appId                 (when given)
//   <progId>                           = progIdDescription (default: description)
//     CLSID                            = {clsid}
//   <versionIndependentProgId>         = progIdDescription
//     CLSID                            = {clsid}
//     CurVer                           = progId
// RegisterTypeLibKeys writes TypeLib\{libid}\<major.minor> = helpString with
// subkeys 0\linux = module path, FLAGS = "0", HELPDIR = the module's folder;
// RegisterInterfaceKeys writes Interface\{iid} = name with
// ProxyStubClsid32 = {00020424-0000-0000-C000-000000000046} (dual and
// dispatch interfaces) and TypeLib = {libid} with "Version" = "major.minor".
//
// Unregistration removes what registration wrote and nothing else: the
// CLSID key of the class; a ProgID key only while its CLSID names this
// class; the type library's version key (and the library key once empty);
// an interface key only while its TypeLib names this library. Parents such
// as HKCR\CLSID stay. Errors are REGDB_E_WRITEREGDB (with the key on
// stderr); removing what is already absent succeeds.
#pragma once

#include <span>

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/base/winerror.h"
#include "platform/base/wstr.h"

namespace ks {

struct ClassRegistration {
  CLSID clsid{};
  const OLECHAR* description = nullptr;               // "Calculator Class"
  const OLECHAR* progId = nullptr;                    // "KSComTest.Calculator.1"
  const OLECHAR* versionIndependentProgId = nullptr;  // "KSComTest.Calculator"
  const OLECHAR* threadingModel = u"Apartment";
  const GUID* typeLib = nullptr;
  const OLECHAR* version = nullptr;                   // "1.0"
  bool programmable = true;
  const OLECHAR* appId = nullptr;                     // "{...}"
  const OLECHAR* progIdDescription = nullptr;         // when ProgIDs show another text
};

struct TypeLibRegistration {
  GUID libid{};
  WORD major = 1;
  WORD minor = 0;
  const OLECHAR* helpString = nullptr;  // "KSComTest 1.0 Type Library"
};

struct InterfaceRegistration {
  IID iid{};
  const OLECHAR* name = nullptr;  // "ICalculator"
  bool dispatch = true;           // dual or dispinterface: gets the automation proxy
};

// modulePath: the server file (absolute).
KS_PLATFORM_API HRESULT RegisterClassKeys(const ClassRegistration& cls, wstring_view modulePath);
KS_PLATFORM_API HRESULT UnregisterClassKeys(const ClassRegistration& cls);
KS_PLATFORM_API HRESULT RegisterTypeLibKeys(const TypeLibRegistration& lib, wstring_view modulePath);
KS_PLATFORM_API HRESULT UnregisterTypeLibKeys(const TypeLibRegistration& lib);
KS_PLATFORM_API HRESULT RegisterInterfaceKeys(const InterfaceRegistration& itf, const TypeLibRegistration& lib);
KS_PLATFORM_API HRESULT UnregisterInterfaceKeys(const InterfaceRegistration& itf, const TypeLibRegistration& lib);

// Writes one REG_SZ value (name null: the default) of HKCR\<key>, creating
// the key; for the extra keys a server writes itself ("Control",
// "Insertable", "MiscStatus"...) under its class key, which
// UnregisterClassKeys removes with it.
KS_PLATFORM_API HRESULT WriteClassesRootValue(wstring_view key, const OLECHAR* name, wstring_view value);
// Creates HKCR\<key> without a value (marker keys such as "Control").
KS_PLATFORM_API HRESULT CreateClassesRootKey(wstring_view key);

}  // namespace ks
