#include "ui/src/helpers/ui_texts.h"

#include "ui/src/settings/ksui_settings.h"
#include "utility/vel_res_string.h"

namespace ksui {

ks::wstring UiText(UINT id) { return ks::wstring(VelResString(UiResourceModule(), id).Text()); }

ks::wstring UiTextWith(UINT id, ks::wstring_view insert) {
  const VelResString pattern(UiResourceModule(), id);
  const ks::wstring value(insert);
  VelResString text;
  text.FormatPattern(pattern.Text(), {value.c_str()});
  return ks::wstring(text.Text());
}

}  // namespace ksui
