// Creating objects through the registry.
//
// CoCreateInstance(clsid) finds the class object: first one registered by
// this process with CoRegisterClassObject, else the in-process server named
// by the default value of HKCR\CLSID\{clsid}\InprocServer32 (an absolute
// path to a .so), loaded with dlopen once and kept until
// CoFreeUnusedLibraries finds it idle. Which server serves a class is kept
// per process and read again once the registry changed
// (registry_generation.h), so a class made many times costs one lookup.
// A ProgID ("Module.Class" or
// "Module.Class.1") turns into a CLSID with CLSIDFromProgID.
//
//   CLSID clsid;
//   if (SUCCEEDED(CLSIDFromProgID(u"KSComTest.Calculator", &clsid))) {
//     ICalculator* calc = nullptr;
//     CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<ICalculator>(),
//                      reinterpret_cast<void**>(&calc));
//   }
// or, with platform/com/comptr.h: ks::CreateInstance(u"KSComTest.Calculator", &calc).
//
// Errors: CO_E_NOTINITIALIZED on a thread without CoInitialize(Ex);
// REGDB_E_CLASSNOTREG for an unknown class; CO_E_DLLNOTFOUND when the
// server file does not load (the file and the loader's reason go to stderr);
// CO_E_ERRORINDLL when it lacks DllGetClassObject.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/base/winerror.h"
#include "platform/com/unknown.h"

#define CLSCTX_INPROC_SERVER 0x1
#define CLSCTX_INPROC_HANDLER 0x2
#define CLSCTX_LOCAL_SERVER 0x4
#define CLSCTX_REMOTE_SERVER 0x10
#define CLSCTX_INPROC (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER)
#define CLSCTX_SERVER (CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER)
#define CLSCTX_ALL (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER)

#define REGCLS_SINGLEUSE 0
#define REGCLS_MULTIPLEUSE 1
#define REGCLS_MULTI_SEPARATE 2

struct COSERVERINFO;
using LPCLSID = CLSID*;

// The entry points every in-process server exports (extern "C").
using PFN_DllGetClassObject = HRESULT (*)(REFCLSID rclsid, REFIID riid, LPVOID* ppv);
using PFN_DllCanUnloadNow = HRESULT (*)();
using PFN_DllRegisterServer = HRESULT (*)();
using PFN_DllUnregisterServer = HRESULT (*)();

extern "C" {
KS_PLATFORM_API HRESULT CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter, DWORD dwClsContext, REFIID riid,
                                         LPVOID* ppv);
KS_PLATFORM_API HRESULT CoGetClassObject(REFCLSID rclsid, DWORD dwClsContext, COSERVERINFO* pServerInfo,
                                         REFIID riid, LPVOID* ppv);
// Follows HKCR\<ProgID>\CLSID; a ProgID without one follows its CurVer.
// CO_E_CLASSSTRING when the ProgID is not registered.
KS_PLATFORM_API HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, LPCLSID lpclsid);
// *lplpszProgID is a task-allocator string; REGDB_E_CLASSNOTREG without a ProgID key.
KS_PLATFORM_API HRESULT ProgIDFromCLSID(REFCLSID clsid, LPOLESTR* lplpszProgID);
// Makes a class object of this process (a program serving its own classes)
// reachable by CoGetClassObject; *lpdwRegister is the cookie for CoRevokeClassObject.
KS_PLATFORM_API HRESULT CoRegisterClassObject(REFCLSID rclsid, LPUNKNOWN pUnk, DWORD dwClsContext, DWORD flags,
                                              LPDWORD lpdwRegister);
KS_PLATFORM_API HRESULT CoRevokeClassObject(DWORD dwRegister);
// Asks each loaded server's DllCanUnloadNow and unloads those that answer S_OK.
KS_PLATFORM_API void CoFreeUnusedLibraries();
}

namespace ks {
// True while the server file at path (as registered) is loaded.
KS_PLATFORM_API bool IsServerLoaded(const char* path);
}  // namespace ks
