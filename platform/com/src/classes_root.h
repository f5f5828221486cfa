// Reading and writing text values under HKEY_CLASSES_ROOT (not installed).
#pragma once

#include <optional>

#include "platform/base/wstr.h"

namespace ks::detail {

// The REG_SZ / REG_EXPAND_SZ value `name` (empty: the default) of HKCR\<key>.
std::optional<wstring> ReadClassesRootText(wstring_view key, wstring_view name = {});
// Writes a REG_SZ value, creating the key; a registry error code on failure.
long WriteClassesRootText(wstring_view key, wstring_view name, wstring_view value);
// Creates the key (no value).
long CreateClassesRootKey(wstring_view key);
// Deletes HKCR\<key> with everything below it; absent keys succeed.
long DeleteClassesRootTree(wstring_view key);
// True when HKCR\<key> exists and has no subkeys.
bool ClassesRootKeyIsEmpty(wstring_view key);

}  // namespace ks::detail
