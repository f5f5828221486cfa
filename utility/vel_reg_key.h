// An owned registry key that remembers the result of its last open or
// create: every registry read and write of the suite goes through it.
//
//   VelRegKey key(HKEY_CURRENT_USER, u"Software\\Orvane\\Workspace", KEY_ALL_ACCESS);  // created when missing
//   WCHAR name[260];
//   if (!key.QueryString(u"LastFile", name, 260, u"")) ...   // default copied, false
//   key.SetDWord(u"Use Log", 1);
//
// An access mask containing KEY_CREATE_SUB_KEY creates a missing key. A key
// that failed to open stays closed and every read on it reports "not found".
// Failing value calls set the calling thread's last error (GetLastError) to
// the Windows result; opens and creates keep theirs in LastError().
// Text buffers are always left terminated.
#pragma once

#include "platform/base/types.h"
#include "platform/registry/registry.h"

class VelRegKey {
 public:
  VelRegKey() = default;
  VelRegKey(HKEY root, const WCHAR* path, REGSAM access);
  VelRegKey(const VelRegKey& parent, const WCHAR* path, REGSAM access);
  VelRegKey(const VelRegKey&) = delete;
  VelRegKey& operator=(const VelRegKey&) = delete;
  virtual ~VelRegKey();

  // Close the held key, then open (creating when the access contains
  // KEY_CREATE_SUB_KEY) below a root key or an open key.
  bool OpenRoot(HKEY root, const WCHAR* path, REGSAM access);
  bool Open(const VelRegKey& parent, const WCHAR* path, REGSAM access);
  // Close the held key, then create or open the subkey.
  bool CreateRoot(HKEY root, const WCHAR* path, REGSAM access);
  bool Create(const VelRegKey& parent, const WCHAR* path, REGSAM access);
  // Returns the Windows result (0 when nothing was open).
  LONG Close();

  bool IsOpen() const { return key_ != nullptr; }
  HKEY Handle() const { return key_; }
  LONG LastError() const { return lastError_; }

  // True when the value was read, did not fill the whole buffer and is not
  // empty; otherwise the buffer holds the default (cut to fit) or nothing.
  // Without an open key: false, buffer untouched. A null name reads the
  // key's default value.
  bool QueryString(const WCHAR* name, WCHAR* buffer, DWORD length, const WCHAR* defaultText) const;
  // A 4-byte value; the default on failure.
  bool QueryDWord(const WCHAR* name, DWORD& value, DWORD defaultValue) const;
  // The value's bytes; a zero-filled buffer on failure. `read` (optional)
  // receives the number of bytes read.
  bool QueryBinary(const WCHAR* name, void* buffer, DWORD size, DWORD* read = nullptr) const;
  // REG_SZ with the terminating null counted.
  bool SetString(const WCHAR* name, const WCHAR* text);
  bool SetDWord(const WCHAR* name, DWORD value);
  // False without a value name.
  bool SetBinary(const WCHAR* name, const void* data, DWORD size);
  // The name of subkey `index`; false with an empty buffer past the last.
  bool EnumSubKey(DWORD index, WCHAR* buffer, DWORD length) const;
  bool DeleteValue(const WCHAR* name);
  // Deletes the named subkey, which must have no subkeys of its own.
  bool DeleteSubKey(const WCHAR* name);

 private:
  bool OpenBelow(HKEY parent, const WCHAR* path, REGSAM access);
  bool CreateBelow(HKEY parent, const WCHAR* path, REGSAM access);
  static bool Report(LONG result);

  HKEY key_ = nullptr;
  LONG lastError_ = ERROR_SUCCESS;
};
