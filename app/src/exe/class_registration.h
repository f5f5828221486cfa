// The registry entries of a class the program serves, under HKCR: its
// ProgID (the friendly name, "CLSID"), its version-independent ProgID (the
// same, "CurVer" = the ProgID) and its class key "CLSID\{...}" (the
// friendly name; "ProgID", "VersionIndependentProgID", "Programmable",
// "LocalServer32" = the program's path with "ThreadingModel" =
// "apartment", the value "AppID" = the program's application id, "TypeLib"
// = its type library). A class served in any caller's process too
// (inProcess) also gets "InprocServer32" = the program's in-process server
// beside it (InProcessServerPath) with "ThreadingModel" = "Apartment".
//
//   constexpr ServedClass kApplication{&CLSID_KSApplication, u"KestranePro.Application.9",
//                                      u"KestranePro.Application", u"Application Object"};
//   HRESULT hr = UpdateServedClass(kApplication, /*add=*/true, programPath);
//
// Either way the class's three keys go first; REGDB_E_WRITEREGDB when a
// key cannot be removed or written.
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/com/guid.h"

namespace kestrane {

struct ServedClass {
  const CLSID* clsid;
  const WCHAR* progId;
  const WCHAR* versionIndependentProgId;
  const WCHAR* friendlyName;
  bool inProcess = false;
};

// "libKestranePro.so" in the program's folder.
ks::wstring InProcessServerPath(ks::wstring_view programPath);

HRESULT UpdateServedClass(const ServedClass& served, bool add, ks::wstring_view programPath);

// "{...}" of a class or interface id.
ks::wstring ClassGuidText(REFGUID guid);
// The text value `name` (null: the default) of HKCR\<path>, the key made
// when missing; false when it cannot be written.
bool SetClassesRootValue(const ks::wstring& path, const WCHAR* name, const ks::wstring& text);

}  // namespace kestrane
