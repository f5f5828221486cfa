// The registry: hierarchical keys holding typed values, reached through the
// Windows calls (RegOpenKeyExW, RegQueryValueExW, ...) with their error codes.
//
// Usage is as on Windows:
//   HKEY key = nullptr;
//   if (RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Orvane", 0, nullptr,
//                       REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr) == ERROR_SUCCESS) {
//     DWORD v = 1;
//     RegSetValueExW(key, u"Use Log", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v);
//     RegCloseKey(key);
//   }
//
// Hives. HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER are each kept in a file
// under the registry root (see registry_root.h): "machine.hive" and
// "user.hive". HKEY_CLASSES_ROOT is the merged view of
// HKCU\Software\Classes over HKLM\Software\Classes: a key exists when it
// exists in either; values and subkeys are read from the user's key first,
// then the machine's; writes and creations go to the machine's key unless
// the key (or, when creating, its deepest existing ancestor) exists in the
// user's only; deletions remove the key or value from both, so that the name
// is gone from the merged view. HKEY_USERS and the other predefined keys are not kept:
// calls on them return ERROR_INVALID_HANDLE.
//
// Names. Key and value names compare case-insensitively and keep the case
// they were created with. The default value of a key has the empty name
// (null or u""). Subkeys enumerate in case-insensitive name order, values in
// the order they were first set.
//
// Values are stored as the bytes given: strings as UTF-16 including their
// terminator, as the caller passes them. Nothing converts or validates data
// against its type.
//
// Handles. An opened key names its path, not a snapshot: it sees changes
// made by other handles and other processes. A handle whose key was deleted
// returns ERROR_KEY_DELETED. Closing a handle twice returns
// ERROR_INVALID_HANDLE the second time. Access is checked: writing through a
// key opened with KEY_READ returns ERROR_ACCESS_DENIED, reading through one
// opened with KEY_WRITE too. The predefined keys have every right.
//
// Persistence. Every successful change is written to its hive file before
// the call returns: under an exclusive flock on "<hive>.lock", the hive is
// first reloaded if another process changed it, then written to a temporary
// file in the same folder, synced and renamed over the hive (inside a
// ks::RegistryWriteBatch, write_batch.h, once at its end). Reads first
// check the hive file's identity (device, inode, size, mtime) and reload it
// when it changed, so they see other processes' committed changes. A writer
// counts each file it writes in a number kept in "<hive>.lock", which every
// process maps: reads look at the file only when that number moved, or when
// their last look is a second old (a hive edited by hand is seen within a
// second); writes always look, under the lock. The build-tree rule's answer
// (registry_root.h) is likewise found again once a second.
// registry_generation.h tells a cache when to read again. A hive
// file that does not parse is reported once on stderr (file and reason),
// left byte-for-byte untouched, and every call reaching that hive returns
// ERROR_REGISTRY_CORRUPT until the file is repaired or replaced.
// REG_OPTION_VOLATILE keys are stored like the others.
//
// Hive file format (UTF-8 text, one record per line, '\n' ends every line):
//   kestrane-registry 1
//   key <path>
//   value <name> <type> <data>
//   ...
//   end
// <path> is "\" for the hive's root key, otherwise the key's names from the
// root joined with "\". Every key has its own "key" line, parents before
// children; the "value" lines after a "key" line belong to that key.
// <name> is "@" for the default value. Names are UTF-8 with "%XX" escapes
// for the bytes of '%', '@', '\', space and control characters, and "%uXXXX"
// for a UTF-16 code unit that is an unpaired surrogate. <type> is the value
// type in decimal; <data> is its bytes in lowercase hex, "-" when empty.
// The "end" line must close the file; anything else (unknown record, bad
// escape, odd hex, duplicate key or value, missing "end") marks it corrupt.
//
// Thread-safe: every call takes one process-wide lock.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/base/winerror.h"
#include "platform/registry/registry_root.h"

struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;
using LSTATUS = LONG;
using PLONG = LONG*;
struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

// Predefined keys: the 32-bit values sign-extended to a pointer, as Windows
// gives them on a 64-bit system.
#define KS_PREDEFINED_HKEY(v) (reinterpret_cast<HKEY>(static_cast<LONG_PTR>(static_cast<LONG>(v))))
#define HKEY_CLASSES_ROOT KS_PREDEFINED_HKEY(0x80000000u)
#define HKEY_CURRENT_USER KS_PREDEFINED_HKEY(0x80000001u)
#define HKEY_LOCAL_MACHINE KS_PREDEFINED_HKEY(0x80000002u)
#define HKEY_USERS KS_PREDEFINED_HKEY(0x80000003u)
#define HKEY_PERFORMANCE_DATA KS_PREDEFINED_HKEY(0x80000004u)
#define HKEY_CURRENT_CONFIG KS_PREDEFINED_HKEY(0x80000005u)

// Access rights.
#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_CREATE_LINK 0x0020
#define KEY_WOW64_64KEY 0x0100
#define KEY_WOW64_32KEY 0x0200
#define KEY_READ 0x20019
#define KEY_EXECUTE 0x20019
#define KEY_WRITE 0x20006
#define KEY_ALL_ACCESS 0xF003F
#ifndef DELETE
#define DELETE 0x00010000L
#endif
#ifndef MAXIMUM_ALLOWED
#define MAXIMUM_ALLOWED 0x02000000L
#endif

// Value types.
#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_DWORD_LITTLE_ENDIAN 4
#define REG_DWORD_BIG_ENDIAN 5
#define REG_LINK 6
#define REG_MULTI_SZ 7
#define REG_QWORD 11
#define REG_QWORD_LITTLE_ENDIAN 11

// Creation options and dispositions.
#define REG_OPTION_NON_VOLATILE 0x00000000L
#define REG_OPTION_VOLATILE 0x00000001L
#define REG_CREATED_NEW_KEY 0x00000001L
#define REG_OPENED_EXISTING_KEY 0x00000002L

extern "C" {

KS_PLATFORM_API LSTATUS RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD ulOptions, REGSAM samDesired,
                                      PHKEY phkResult);
KS_PLATFORM_API LSTATUS RegOpenKeyW(HKEY hKey, LPCWSTR lpSubKey, PHKEY phkResult);
KS_PLATFORM_API LSTATUS RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD Reserved, LPWSTR lpClass,
                                        DWORD dwOptions, REGSAM samDesired,
                                        const LPSECURITY_ATTRIBUTES lpSecurityAttributes, PHKEY phkResult,
                                        LPDWORD lpdwDisposition);
KS_PLATFORM_API LSTATUS RegCreateKeyW(HKEY hKey, LPCWSTR lpSubKey, PHKEY phkResult);
KS_PLATFORM_API LSTATUS RegCloseKey(HKEY hKey);
KS_PLATFORM_API LSTATUS RegFlushKey(HKEY hKey);

// lpcbData is in bytes. With lpData null only the size (and type) is
// returned; when *lpcbData is too small the call returns ERROR_MORE_DATA and
// sets *lpcbData to the size needed.
KS_PLATFORM_API LSTATUS RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType,
                                         LPBYTE lpData, LPDWORD lpcbData);
KS_PLATFORM_API LSTATUS RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD Reserved, DWORD dwType,
                                       const BYTE* lpData, DWORD cbData);
// The default value of a subkey (created when missing) as REG_SZ; cbData is
// ignored, the length comes from the text.
KS_PLATFORM_API LSTATUS RegSetValueW(HKEY hKey, LPCWSTR lpSubKey, DWORD dwType, LPCWSTR lpData, DWORD cbData);
// The default value of a subkey as text; an unset default reads as u"".
// *lpcbData is in bytes, including the terminator.
KS_PLATFORM_API LSTATUS RegQueryValueW(HKEY hKey, LPCWSTR lpSubKey, LPWSTR lpData, PLONG lpcbData);

KS_PLATFORM_API LSTATUS RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName);
// Fails with ERROR_ACCESS_DENIED when the subkey has subkeys of its own.
KS_PLATFORM_API LSTATUS RegDeleteKeyW(HKEY hKey, LPCWSTR lpSubKey);
// With lpSubKey null, empties hKey (its values and subkeys) and keeps it.
KS_PLATFORM_API LSTATUS RegDeleteTreeW(HKEY hKey, LPCWSTR lpSubKey);

// *lpcchName is in characters: the buffer size on entry (terminator
// included), the name's length on return (terminator excluded).
KS_PLATFORM_API LSTATUS RegEnumKeyExW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, LPDWORD lpcchName,
                                      LPDWORD lpReserved, LPWSTR lpClass, LPDWORD lpcchClass,
                                      FILETIME* lpftLastWriteTime);
KS_PLATFORM_API LSTATUS RegEnumValueW(HKEY hKey, DWORD dwIndex, LPWSTR lpValueName, LPDWORD lpcchValueName,
                                      LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData);
// Name lengths are in characters without terminator; lpcbMaxValueLen in bytes.
KS_PLATFORM_API LSTATUS RegQueryInfoKeyW(HKEY hKey, LPWSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved,
                                         LPDWORD lpcSubKeys, LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen,
                                         LPDWORD lpcValues, LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen,
                                         LPDWORD lpcbSecurityDescriptor, FILETIME* lpftLastWriteTime);

}  // extern "C"
