// The name of the temporary file a writer fills before it replaces its
// target: the target's name with a random suffix, in the same folder so the
// final rename stays within one file system.
#pragma once

#include <cstdio>

#include "platform/base/wstr.h"
#include "platform/com/guid.h"

namespace vantre {

inline ks::wstring TemporaryNameFor(ks::wstring_view target) {
  GUID g{};
  CoCreateGuid(&g);
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(g.Data1));
  return ks::wstring(target) + ks::ToUtf16(suffix);
}

}  // namespace vantre
