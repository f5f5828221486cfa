// The four entry points of a server, and its registration, from its
// description.
#include "platform/com/server.h"

#include <string>

#include "platform/com/guid.h"
#include "platform/registry/registry.h"
#include "platform/registry/write_batch.h"

namespace ks {

namespace {

// Answers a server's entry points from one ServerDescription. Registration derives names for each
// class, writes the class keys, then the AppID, the type library and its interfaces, and rolls
// back on failure. ServerEntryRegister and ServerEntryUnregister wrap this with the server's own
// hooks and its controls. Removal derives the same names from the same description, so a
// description changed between the two calls would leave old keys behind. Each of these operations
// opens a RegistryWriteBatch and commits it itself.
wstring AppIdKey(const ServerDescription& server) { return u"AppID\\" + FormatGuid(*server.appId); }
wstring ModuleAppIdKey(const ServerDescription& server) { return u"AppID\\" + wstring(server.module) + u".DLL"; }

// Two keys are written: one under the id, holding the module name, and one under the module's file
// name, leading back to the id. The caller must have checked that the server has an appId.
HRESULT RegisterAppId(const ServerDescription& server) {
  HRESULT hr = WriteClassesRootValue(AppIdKey(server), nullptr, server.module);
  if (SUCCEEDED(hr)) hr = WriteClassesRootValue(ModuleAppIdKey(server), u"AppID", FormatGuid(*server.appId));
  return hr;
}

HRESULT UnregisterAppId(const ServerDescription& server) {
  HRESULT hr = S_OK;
  for (const wstring& key : {AppIdKey(server), ModuleAppIdKey(server)}) {
    const LSTATUS rc = RegDeleteTreeW(HKEY_CLASSES_ROOT, key.c_str());
    // A key that is already gone counts as removed. Rollback needs this, since registration may
    // have failed before the AppID was written.
    if (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND) hr = REGDB_E_WRITEREGDB;
  }
  return hr;
}

}  // namespace

// The result keeps pointers to both arguments, so they must outlive it.
DerivedClassRegistration DeriveClassRegistration(const ServerDescription& server, const ServerClass& cls) {
  DerivedClassRegistration d;
  d.server = &server;
  d.cls = &cls;
  // The class's own prefix wins over the server's, and the module name comes last. Only null falls
  // through: an empty class prefix is a choice and yields a ProgID without a prefix.
  const wstring prefix = cls.progIdModule ? cls.progIdModule : server.progIdModule ? server.progIdModule : server.module;
  d.versionIndependentProgId = prefix.empty() ? wstring(cls.name) : prefix + u"." + cls.name;
  // Prefix "Lib", class "Foo" and version 2 give "Lib.Foo" and "Lib.Foo.2".
  d.progId = d.versionIndependentProgId + u"." + ToUtf16(std::to_string(server.progIdVersion));
  d.description = cls.description ? wstring(cls.description) : wstring(cls.name) + u" Class";
  if (server.appId && cls.namesAppId) d.appId = FormatGuid(*server.appId);
  return d;
}

// The returned struct borrows this object's strings through c_str, so it is good only while this
// object lives and is unchanged. Callers here use it within the same full expression, which keeps
// the temporary alive long enough.
ClassRegistration DerivedClassRegistration::Registration() const {
  return {.clsid = cls->clsid,
          .description = description.c_str(),
          .progId = progId.c_str(),
          .versionIndependentProgId = versionIndependentProgId.c_str(),
          .threadingModel = cls->threadingModel,
          .typeLib = server->typeLib ? &server->typeLib->libid : nullptr,
          .version = cls->version,
          .programmable = cls->programmable,
          .appId = appId.empty() ? nullptr : appId.c_str(),
          .progIdDescription = cls->progIdDescription};
}

HRESULT ServerGetClassObject(const ServerDescription& server, REFCLSID clsid, REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  for (const ServerClass& c : server.classes) {
    // The first entry with a matching class id answers, and its result is returned unchanged.
    if (c.clsid == clsid) return c.getClassObject(riid, ppv);
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT ServerCanUnloadNow() { return ComModule::Instance().CanUnloadNow(); }

HRESULT ServerRegister(const ServerDescription& server) {
  const wstring path = ComModule::Instance().PathW();
  // Without the module's path there is nothing to put under InprocServer32, so the call ends
  // before a key is touched.
  if (path.empty()) return SELFREG_E_CLASS;
  RegistryWriteBatch batch;  // the hive is written once, not once per value
  HRESULT hr = S_OK;
  for (const ServerClass& c : server.classes) {
    if (FAILED(hr = RegisterClassKeys(DeriveClassRegistration(server, c).Registration(), path))) break;
  }
  if (SUCCEEDED(hr) && server.appId) hr = RegisterAppId(server);
  if (SUCCEEDED(hr) && server.typeLib) {
    hr = RegisterTypeLibKeys(*server.typeLib, path);
    for (const InterfaceRegistration& i : server.interfaces) {
      // Checked at the top of the loop, this catches a failed type-library write as well as a
      // failure of the previous interface.
      if (FAILED(hr)) break;
      hr = RegisterInterfaceKeys(i, *server.typeLib);
    }
  }
  // Undoes whatever was written before the failure. Its result is dropped so that the caller sees
  // the original error.
  if (FAILED(hr)) ServerUnregister(server);
  // A commit failure is reported only when nothing failed earlier, so it does not hide the first
  // cause.
  if (batch.Commit() != ERROR_SUCCESS && SUCCEEDED(hr)) hr = SELFREG_E_CLASS;
  return hr;
}

HRESULT ServerUnregister(const ServerDescription& server) {
  RegistryWriteBatch batch;
  // Removal goes on after a failure and hr keeps the latest one: a type-library failure replaces a
  // class failure, and a failed commit replaces either.
  HRESULT hr = S_OK;
  for (const ServerClass& c : server.classes) {
    if (FAILED(UnregisterClassKeys(DeriveClassRegistration(server, c).Registration()))) hr = SELFREG_E_CLASS;
  }
  if (server.appId && FAILED(UnregisterAppId(server))) hr = SELFREG_E_CLASS;
  if (server.typeLib) {
    for (const InterfaceRegistration& i : server.interfaces) {
      if (FAILED(UnregisterInterfaceKeys(i, *server.typeLib))) hr = SELFREG_E_TYPELIB;
    }
    if (FAILED(UnregisterTypeLibKeys(*server.typeLib))) hr = SELFREG_E_TYPELIB;
  }
  if (batch.Commit() != ERROR_SUCCESS) hr = SELFREG_E_CLASS;
  return hr;
}

namespace {

// Stops at the first control that fails; ServerEntryRegister then removes the controls already
// written.
HRESULT RegisterControls(const ServerDescription& server) {
  for (const ControlRegistration& control : server.controls)
    if (const HRESULT hr = RegisterControlKeys(control, ComModule::Instance().PathW()); FAILED(hr)) return hr;
  return S_OK;
}

// Every control's keys go, whichever failed; the result is the last failure.
HRESULT UnregisterControls(const ServerDescription& server) {
  HRESULT result = S_OK;
  for (const ControlRegistration& control : server.controls)
    if (const HRESULT hr = UnregisterControlKeys(control); FAILED(hr)) result = hr;
  return result;
}

}  // namespace

HRESULT ServerEntryRegister(const ServerDescription& server) {
  if (server.beforeRegister) {
    // This hook runs before the batch is opened; if it fails, registration ends with no keys
    // written here.
    if (const HRESULT hr = server.beforeRegister(); FAILED(hr)) return hr;
  }
  RegistryWriteBatch batch;  // the keys and the server's own reach the hive once
  HRESULT hr = ServerRegister(server);
  // hr is assigned inside the condition, so the block runs when a control or the afterRegister
  // hook fails. A failed ServerRegister skips it, having rolled back already.
  if (SUCCEEDED(hr) && (FAILED(hr = RegisterControls(server)) ||
                        (server.afterRegister && FAILED(hr = server.afterRegister())))) {
    // What was written goes again: the server's own keys, the controls',
    // then the classes'.
    if (server.beforeUnregister) server.beforeUnregister();
    UnregisterControls(server);
    ServerUnregister(server);
  }
  if (batch.Commit() != ERROR_SUCCESS && SUCCEEDED(hr)) hr = SELFREG_E_CLASS;
  return hr;
}

HRESULT ServerEntryUnregister(const ServerDescription& server) {
  RegistryWriteBatch batch;
  if (server.beforeUnregister) {
    if (const HRESULT hr = server.beforeUnregister(); FAILED(hr)) return hr;
  }
  // The classes are removed only once the hook and the controls have succeeded; a failure in
  // either returns its own code.
  if (const HRESULT hr = UnregisterControls(server); FAILED(hr)) return hr;
  HRESULT hr = ServerUnregister(server);
  if (batch.Commit() != ERROR_SUCCESS && SUCCEEDED(hr)) hr = SELFREG_E_CLASS;
  return hr;
}

}  // namespace ks
