// The registry entries of in-process servers.
#include "platform/com/registration.h"

#include <cstdio>
#include <string>

#include "platform/com/guid.h"
#include "platform/com/src/classes_root.h"

namespace ks {

namespace {

// Turns class, type-library and interface descriptions into HKCR keys, and removes those keys
// again. The register functions build key paths from formatted GUIDs and send the writes through
// one Writer, which stops at the first failure, so a failed call can leave part of its keys
// behind. ServerRegister undoes such a partial registration by calling the unregister functions.
// For ProgIDs and interfaces, these first read back who owns the key and leave another owner's
// entry alone, reporting success.
constexpr const OLECHAR* kAutomationProxy = u"{00020424-0000-0000-C000-000000000046}";

// Collects the first failure of a sequence of writes.
class Writer {
 public:
  void Value(const wstring& key, const OLECHAR* name, wstring_view value) {
    // Skipping after a failure keeps stderr to one message per sequence, naming the first key that
    // could not be written.
    if (failed_) return;
    // A null name stands for the key's default value, which is passed on as an empty view.
    if (detail::WriteClassesRootText(key, name ? wstring_view(name) : wstring_view(), value) != 0) Fail(key);
  }
  void Key(const wstring& key) {
    if (failed_) return;
    if (detail::CreateClassesRootKey(key) != 0) Fail(key);
  }
  HRESULT Result() const { return failed_ ? REGDB_E_WRITEREGDB : S_OK; }

 private:
  void Fail(const wstring& key) {
    std::fprintf(stderr, "COM registration: cannot write HKCR\\%s\n", ToUtf8(key).c_str());
    failed_ = true;
  }
  bool failed_ = false;
};

wstring Text(const OLECHAR* s) { return s ? wstring(s) : wstring(); }

wstring VersionText(const TypeLibRegistration& lib) {
  char buf[16];
  // Major 1, minor 16 gives "1.10", and minor 10 gives "1.a". Register and unregister must both
  // build the version here, or removal would look for a different key.
  std::snprintf(buf, sizeof buf, "%x.%x", lib.major, lib.minor);  // type-library versions are hex
  return ToUtf16(buf);
}

// The text before the last slash, so "/opt/app/srv.so" gives "/opt/app". A path with no slash
// gives an empty string.
wstring Folder(wstring_view path) {
  const size_t slash = path.find_last_of(u'/');
  return slash == wstring_view::npos ? wstring() : wstring(path.substr(0, slash));
}

// Removes HKCR\<progId> only while it still names this class.
HRESULT RemoveProgId(const OLECHAR* progId, REFCLSID clsid) {
  // A class may have no ProgID, in which case there is nothing to remove and that counts as
  // success.
  if (!progId || !*progId) return S_OK;
  const auto named = detail::ReadClassesRootText(wstring(progId) + u"\\CLSID");
  if (!named) return S_OK;
  const auto parsed = ParseGuid(*named);
  // Text that does not parse as a GUID is treated like another class's entry: the key stays and
  // the call succeeds.
  if (!parsed || *parsed != clsid) return S_OK;
  return detail::DeleteClassesRootTree(progId) == 0 ? S_OK : REGDB_E_WRITEREGDB;
}

}  // namespace

HRESULT RegisterClassKeys(const ClassRegistration& cls, wstring_view modulePath) {
  const wstring clsid = FormatGuid(cls.clsid);
  const wstring key = u"CLSID\\" + clsid;
  const wstring description = Text(cls.description);
  Writer w;
  // The class key is rewritten whole, so nothing of an older registration lingers.
  detail::DeleteClassesRootTree(key);
  w.Value(key, nullptr, description);
  w.Value(key + u"\\InprocServer32", nullptr, modulePath);
  // A null threading model is registered as "Apartment".
  w.Value(key + u"\\InprocServer32", u"ThreadingModel", Text(cls.threadingModel ? cls.threadingModel : u"Apartment"));
  if (cls.progId) w.Value(key + u"\\ProgID", nullptr, cls.progId);
  if (cls.versionIndependentProgId) w.Value(key + u"\\VersionIndependentProgID", nullptr, cls.versionIndependentProgId);
  if (cls.programmable) w.Key(key + u"\\Programmable");
  if (cls.typeLib) w.Value(key + u"\\TypeLib", nullptr, FormatGuid(*cls.typeLib));
  if (cls.version) w.Value(key + u"\\Version", nullptr, cls.version);
  // AppID is a named value on the class key itself, unlike the entries above, which are subkeys.
  if (cls.appId) w.Value(key, u"AppID", cls.appId);

  // The text shown on both ProgID keys falls back to the class description when there is no
  // separate one.
  const wstring progIdText = cls.progIdDescription ? wstring(cls.progIdDescription) : description;
  if (cls.progId) {
    w.Value(cls.progId, nullptr, progIdText);
    // This CLSID subkey is what RemoveProgId reads later to decide whether the ProgID still
    // belongs to the class.
    w.Value(wstring(cls.progId) + u"\\CLSID", nullptr, clsid);
  }
  if (cls.versionIndependentProgId) {
    const wstring vi = cls.versionIndependentProgId;
    w.Value(vi, nullptr, progIdText);
    w.Value(vi + u"\\CLSID", nullptr, clsid);
    // CurVer leads from the version-independent name to the versioned one, so it needs both names.
    if (cls.progId) w.Value(vi + u"\\CurVer", nullptr, cls.progId);
  }
  return w.Result();
}

HRESULT UnregisterClassKeys(const ClassRegistration& cls) {
  // A failed removal does not stop the others; as much as possible goes, and one failure is enough
  // to fail the result.
  HRESULT hr = S_OK;
  if (FAILED(RemoveProgId(cls.progId, cls.clsid))) hr = REGDB_E_WRITEREGDB;
  if (FAILED(RemoveProgId(cls.versionIndependentProgId, cls.clsid))) hr = REGDB_E_WRITEREGDB;
  if (detail::DeleteClassesRootTree(u"CLSID\\" + FormatGuid(cls.clsid)) != 0) hr = REGDB_E_WRITEREGDB;
  return hr;
}

HRESULT RegisterTypeLibKeys(const TypeLibRegistration& lib, wstring_view modulePath) {
  const wstring key = u"TypeLib\\" + FormatGuid(lib.libid) + u"\\" + VersionText(lib);
  Writer w;
  w.Value(key, nullptr, Text(lib.helpString));
  w.Value(key + u"\\0\\linux", nullptr, modulePath);
  w.Value(key + u"\\FLAGS", nullptr, u"0");
  w.Value(key + u"\\HELPDIR", nullptr, Folder(modulePath));
  return w.Result();
}

HRESULT UnregisterTypeLibKeys(const TypeLibRegistration& lib) {
  const wstring libKey = u"TypeLib\\" + FormatGuid(lib.libid);
  // The version subtree has to go first, otherwise the library key could not be found empty below.
  if (detail::DeleteClassesRootTree(libKey + u"\\" + VersionText(lib)) != 0) return REGDB_E_WRITEREGDB;
  // Other versions of the library keep the library key.
  if (detail::ClassesRootKeyIsEmpty(libKey) && detail::DeleteClassesRootTree(libKey) != 0) return REGDB_E_WRITEREGDB;
  return S_OK;
}

HRESULT RegisterInterfaceKeys(const InterfaceRegistration& itf, const TypeLibRegistration& lib) {
  const wstring key = u"Interface\\" + FormatGuid(itf.iid);
  Writer w;
  w.Value(key, nullptr, Text(itf.name));
  if (itf.dispatch) {
    // Only interfaces marked as dispatch name the automation proxy here; for the others no proxy
    // key is written.
    w.Value(key + u"\\ProxyStubClsid32", nullptr, kAutomationProxy);
  }
  // The library id doubles as the ownership mark that UnregisterInterfaceKeys compares before it
  // deletes.
  w.Value(key + u"\\TypeLib", nullptr, FormatGuid(lib.libid));
  w.Value(key + u"\\TypeLib", u"Version", VersionText(lib));
  return w.Result();
}

HRESULT UnregisterInterfaceKeys(const InterfaceRegistration& itf, const TypeLibRegistration& lib) {
  const wstring key = u"Interface\\" + FormatGuid(itf.iid);
  // An interface that another library declares now stays with it.
  const auto owner = detail::ReadClassesRootText(key + u"\\TypeLib");
  // An interface without a TypeLib entry cannot be shown to belong to this library, so it is left
  // in place.
  if (!owner) return S_OK;
  const auto parsed = ParseGuid(*owner);
  if (!parsed || *parsed != lib.libid) return S_OK;
  return detail::DeleteClassesRootTree(key) == 0 ? S_OK : REGDB_E_WRITEREGDB;
}

// Runs a Writer for a single value, so callers elsewhere get the same stderr message and the same
// REGDB_E_WRITEREGDB on failure.
HRESULT WriteClassesRootValue(wstring_view key, const OLECHAR* name, wstring_view value) {
  Writer w;
  w.Value(wstring(key), name, value);
  return w.Result();
}

HRESULT CreateClassesRootKey(wstring_view key) {
  Writer w;
  w.Key(wstring(key));
  return w.Result();
}

}  // namespace ks
