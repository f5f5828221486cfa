/*
 * Writes or removes a fixed set of registry keys for the product and its main frame class.
 * RunRegistryScript chains small helpers, each of which reports success as a bool, and the first
 * failure keeps the later steps from running. The steps run while a RegistryWriteBatch is open,
 * and its Commit has a say in the result too.
 */
#include "app/src/exe/registry_script.h"

#include "app/kestrane_ids.h"
#include "platform/base/winerror.h"
#include "platform/com/guid.h"
#include "platform/registry/registry.h"
#include "platform/registry/write_batch.h"

#include <initializer_list>

namespace kestrane {
namespace {

constexpr const WCHAR* kMainFrameDescription = u"Orvane Kestrane Professional MainFrame Class";

struct ScriptValue {
  const WCHAR* name;  // null: the default value
  const WCHAR* text;
};

// Sets each value under root\path, creating the key.
bool WriteScriptValues(HKEY root, const ks::wstring& path, std::initializer_list<ScriptValue> values) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return false;
  bool written = true;
  for (const ScriptValue& v : values) {
    const ks::wstring_view text(v.text);
    // The size is in bytes and includes the terminating null: "10.0" gives (4 + 1) * 2 = 10. After
    // a failed value the rest are not written, but the key is still closed.
    written = written && RegSetValueExW(key, v.name, 0, REG_SZ, reinterpret_cast<const BYTE*>(v.text),
                                        static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR))) == ERROR_SUCCESS;
  }
  RegCloseKey(key);
  return written;
}

// A key that is not there counts as removed, so removing twice, or before any registration,
// succeeds.
bool RemoveScriptTree(HKEY root, const ks::wstring& path) {
  const LONG removed = RegDeleteTreeW(root, path.c_str());
  return removed == ERROR_SUCCESS || removed == ERROR_FILE_NOT_FOUND;
}

bool RemoveScriptValues(HKEY root, const ks::wstring& path, std::initializer_list<const WCHAR*> names) {
  HKEY key = nullptr;
  const LONG opened = RegOpenKeyExW(root, path.c_str(), 0, KEY_ALL_ACCESS, &key);
  // The key is opened and not created, so that removal does not leave a new empty key behind.
  if (opened == ERROR_FILE_NOT_FOUND) return true;
  if (opened != ERROR_SUCCESS) return false;
  bool removed = true;
  for (const WCHAR* name : names) {
    const LONG gone = RegDeleteValueW(key, name);
    // The deletion stands outside the && so that the remaining names are still tried after one
    // fails.
    removed = removed && (gone == ERROR_SUCCESS || gone == ERROR_FILE_NOT_FOUND);
  }
  RegCloseKey(key);
  return removed;
}

ks::wstring ScriptGuid(REFGUID guid) {
  // The text of a GUID takes 38 characters with its braces, 39 with the terminating null, so it
  // fits.
  WCHAR text[40] = {};
  StringFromGUID2(guid, text, 40);
  return text;
}

}  // namespace

HRESULT RunRegistryScript(bool add, ks::wstring_view programPath) {
  const ks::wstring clsid = ScriptGuid(CLSID_KS_MainFramePrivate);
  const ks::wstring libid = ScriptGuid(LIBID_KestraneProLib);
  const ks::wstring classKey = u"CLSID\\" + clsid;
  ks::RegistryWriteBatch batch;
  bool done = true;
  if (add) {
    done = WriteScriptValues(HKEY_LOCAL_MACHINE, kProductKey,
                             {{nullptr, u"Kestrane Professional V8.3"},
                              {u"Version", u"10.0"},
                              {u".3D", u"Kestrane.exe"},
                              {u"Class", u"Kestrane.Document"}});
    for (const WCHAR* progId : {kMainFramePrivateProgId, kMainFramePrivateVersionIndependentProgId}) {
      done = done && WriteScriptValues(HKEY_CLASSES_ROOT, progId, {{nullptr, kMainFrameDescription}}) &&
             WriteScriptValues(HKEY_CLASSES_ROOT, ks::wstring(progId) + u"\\CLSID", {{nullptr, clsid.c_str()}});
    }
    // The copy supplies the terminating null that c_str() needs below; a view does not promise
    // one.
    const ks::wstring path(programPath);
    // The old class key goes first, so that subkeys from an earlier registration do not survive
    // beside the new ones.
    done = done && RemoveScriptTree(HKEY_CLASSES_ROOT, classKey) &&
           WriteScriptValues(HKEY_CLASSES_ROOT, classKey, {{nullptr, kMainFrameDescription}}) &&
           WriteScriptValues(HKEY_CLASSES_ROOT, classKey + u"\\ProgID", {{nullptr, kMainFramePrivateProgId}}) &&
           WriteScriptValues(HKEY_CLASSES_ROOT, classKey + u"\\VersionIndependentProgID",
                             {{nullptr, kMainFramePrivateVersionIndependentProgId}}) &&
           WriteScriptValues(HKEY_CLASSES_ROOT, classKey + u"\\LocalServer32", {{nullptr, path.c_str()}}) &&
           WriteScriptValues(HKEY_CLASSES_ROOT, classKey + u"\\TypeLib", {{nullptr, libid.c_str()}});
  } else {
    done = RemoveScriptValues(HKEY_LOCAL_MACHINE, kProductKey, {u"Version", u".3D", u"Class"}) &&
           RemoveScriptTree(HKEY_CLASSES_ROOT, kMainFramePrivateProgId) &&
           RemoveScriptTree(HKEY_CLASSES_ROOT, kMainFramePrivateVersionIndependentProgId) &&
           RemoveScriptTree(HKEY_CLASSES_ROOT, classKey);
  }
  // Commit runs even after a failed step, and its own failure fails the whole script.
  if (batch.Commit() != ERROR_SUCCESS) done = false;
  return done ? S_OK : REGDB_E_WRITEREGDB;
}

}  // namespace kestrane
