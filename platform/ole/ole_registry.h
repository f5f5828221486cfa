// What the registry says about an OLE class, read from its class key
// HKEY_CLASSES_ROOT\CLSID\{clsid}: its user type names, its status bits and
// its verbs. An object's IOleObject::GetUserType, GetMiscStatus and
// EnumVerbs answer from here when the object keeps nothing of its own.
//
//   LPOLESTR name = nullptr;
//   OleRegGetUserType(clsid, USERCLASSTYPE_FULL, &name);   // "Kestrane Embedded Object"
//   CoTaskMemFree(name);
//   DWORD status = 0;
//   OleRegGetMiscStatus(clsid, DVASPECT_CONTENT, &status);  // MiscStatus\1, else MiscStatus
//   ks::ComPtr<IEnumOLEVERB> verbs;
//   if (OleRegEnumVerbs(clsid, verbs.Put()) == OLEOBJ_E_NOVERBS) ...
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/com/ole_object.h"

inline constexpr DWORD USERCLASSTYPE_FULL = 1;
inline constexpr DWORD USERCLASSTYPE_SHORT = 2;
inline constexpr DWORD USERCLASSTYPE_APPNAME = 3;

// The class lists no verbs (no "Verb" key, or an empty one).
#define OLEOBJ_E_NOVERBS static_cast<HRESULT>(0x80040180L)

// The full name is the class key's default value; the short name and the
// application name are AuxUserType\2 and \3, each falling back to the full
// name. The name is CoTaskMemAlloc'ed for the caller. REGDB_E_CLASSNOTREG
// without a class key, REGDB_E_READREGDB without a name, E_INVALIDARG for
// another form.
KS_PLATFORM_API HRESULT OleRegGetUserType(REFCLSID clsid, DWORD form, LPOLESTR* userType);

// MiscStatus\<aspect> (decimal), else MiscStatus's default value, else 0.
// REGDB_E_CLASSNOTREG without a class key.
KS_PLATFORM_API HRESULT OleRegGetMiscStatus(REFCLSID clsid, DWORD aspect, DWORD* status);

// The verbs of Verb\<number> = "name,menu flags,attributes", by number; a
// value that does not parse is left out. The enumerator hands out
// CoTaskMemAlloc'ed names the caller frees. REGDB_E_CLASSNOTREG without a
// class key, OLEOBJ_E_NOVERBS without verbs.
KS_PLATFORM_API HRESULT OleRegEnumVerbs(REFCLSID clsid, IEnumOLEVERB** verbs);
