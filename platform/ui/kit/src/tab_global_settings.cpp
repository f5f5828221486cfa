/*
 * Reads and writes the kit's colours through shared helper functions, keeping no state itself and
 * turning their refusals into E_INVALIDARG.
 */
#include "platform/ui/kit/src/tab_global_settings.h"

#include "platform/ui/kit/src/kit_colors.h"

namespace ks::ui::kit {

HRESULT TabGlobalSettings::get_Color(LONG index, OLE_COLOR* colour) {
  if (!colour) return E_POINTER;
  return KitColor(index, *colour) ? S_OK : E_INVALIDARG;
}

HRESULT TabGlobalSettings::put_Color(LONG index, OLE_COLOR colour) {
  return SetKitColor(index, colour) ? S_OK : E_INVALIDARG;
}

}  // namespace ks::ui::kit
