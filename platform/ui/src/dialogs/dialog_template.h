// Reading dialog templates (DLGTEMPLATE and DLGTEMPLATEEX forms).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/base/types.h"
#include "platform/base/wstr.h"

namespace ks::ui {

// A name-or-ordinal field of a template.
struct NameOrOrdinal {
  ks::wstring name;
  WORD ordinal = 0;  // non-zero: the field is this number
};

struct DialogItem {
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  DWORD id = 0;
  NameOrOrdinal windowClass;
  NameOrOrdinal text;
  std::vector<uint8_t> creationData;
};

struct DialogTemplate {
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  NameOrOrdinal menu;
  NameOrOrdinal windowClass;
  ks::wstring caption;
  bool hasFont = false;
  WORD pointSize = 0;
  WORD weight = 0;
  BYTE italic = 0;
  ks::wstring face;
  std::vector<DialogItem> items;
};

// `end` bounds the read (templates from files); null trusts the caller's
// memory (templates built in memory). Nullopt for a template that ends
// early or is malformed.
std::optional<DialogTemplate> ParseDialogTemplate(const uint8_t* data, const uint8_t* end);

}  // namespace ks::ui
