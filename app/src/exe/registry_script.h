// The program's registry script: what "RegServer" writes and "UnregServer"
// removes, as the program's script has always done it.
//
//   HKLM\Software\Orvane\InstallApps\Kestrane Professional (never removed,
//     nor InstallApps): default "Kestrane Professional V8.3", "Version" "10.0",
//     ".3D" "Kestrane.exe", "Class" "Kestrane.Document" (the four values go on removal)
//   HKCR\KestranePro.MainFrame.8, HKCR\KestranePro.MainFrame: default
//     "Orvane Kestrane Professional MainFrame Class", CLSID = the class id
//     (removed whole)
//   HKCR\CLSID\{92E25CB7-...} (replaced whole; removed whole, CLSID itself
//     never): the description, ProgID, VersionIndependentProgID,
//     LocalServer32 = the program's path, TypeLib = the library id
//
// Everything else under those keys (the components' subkeys, the language,
// other classes) stays as it is.
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"

namespace kestrane {

inline constexpr const WCHAR* kProductKey = u"Software\\Orvane\\InstallApps\\Kestrane Professional";

// `add` writes, otherwise removes; REGDB_E_WRITEREGDB when a write fails.
HRESULT RunRegistryScript(bool add, ks::wstring_view programPath);

}  // namespace kestrane
