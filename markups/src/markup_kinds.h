// The kind table: kind names to the module's classes. Names compare after
// lower-casing.
#pragma once

#include "platform/base/wstr.h"
#include "platform/com/guid.h"
#include "platform/com/unknown.h"

namespace ombra {

struct MarkupKind {
  const char16_t* name;
  const CLSID* clsid;
  HRESULT (*create)(IUnknown** markup);
};

// The kind for a name (copied to at most 259 characters and lower-cased);
// null for a name outside the table.
const MarkupKind* FindMarkupKind(ks::wstring_view name);

}  // namespace ombra
