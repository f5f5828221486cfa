// The shell's registry-backed helpers: a file's kind as the registry's
// classes describe it (SHGetFileInfoW with SHGFI_TYPENAME) and a key deleted
// with everything below it (SHDeleteKeyW).
//
//   SHFILEINFOW info{};
//   if (SHGetFileInfoW(u"/data/bracket.qvm", 0, &info, sizeof info, SHGFI_TYPENAME) && info.szTypeName[0]) ...
//   SHDeleteKeyW(HKEY_CURRENT_USER, u"Software\\Orvane\\Old");
//
// The type name is the description (default value) of the ProgID that
// HKEY_CLASSES_ROOT\.<extension> names, extension compared without case as
// the registry does; empty when the extension has none. The file need not
// exist; only SHGFI_TYPENAME (with SHGFI_USEFILEATTRIBUTES, which changes
// nothing) is answered: other flags return 0.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/registry/registry.h"

constexpr UINT SHGFI_TYPENAME = 0x400;
constexpr UINT SHGFI_USEFILEATTRIBUTES = 0x10;

struct HICON__;

struct SHFILEINFOW {
  HICON__* hIcon;  // never filled here
  int iIcon;
  DWORD dwAttributes;
  WCHAR szDisplayName[260];
  WCHAR szTypeName[80];
};

// Non-zero when answered (the type name filled, possibly empty); 0 for a
// missing path or buffer, a size below the record's or other flags.
KS_PLATFORM_API DWORD_PTR SHGetFileInfoW(LPCWSTR path, DWORD attributes, SHFILEINFOW* info, UINT size, UINT flags);
// The subkey with everything below it (RegDeleteTreeW of a named subkey);
// ERROR_INVALID_PARAMETER without one.
KS_PLATFORM_API LSTATUS SHDeleteKeyW(HKEY key, LPCWSTR subKey);
