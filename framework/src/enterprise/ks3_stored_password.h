// How a stored server logon keeps its password in its registry key:
// sealed by KS3_PasswordCipher into "EncyrptPasswd" (REG_BINARY) with the
// same bytes in "Passwd", or an empty "Passwd" when there is none or the
// cipher is not ready. Clear text is never written.
//
//   KS3_WriteStoredPassword(key, u"https://docs (ann)", password);   // false: a value was not written
//   ks::wstring password = KS3_ReadStoredPassword(key, u"https://docs (ann)");
//
// The name is the sealed value's additional data: the logon's address and
// user as "%s (%s)", so a value copied under another logon does not open.
#pragma once

#include "platform/base/wstr.h"

class VelRegKey;

// Seals `password` (empty: none) into the open key; an older value of
// either name, sealed or plain, never survives a write that succeeded.
bool KS3_WriteStoredPassword(VelRegKey& key, ks::wstring_view name, ks::wstring_view password);
// The stored password; empty when there is none or it does not open.
// "EncyrptPasswd" holding the text "xxx" counts as missing; a plain REG_SZ
// "Passwd" of an older store is read as it stands (the next write seals it).
ks::wstring KS3_ReadStoredPassword(const VelRegKey& key, ks::wstring_view name);
