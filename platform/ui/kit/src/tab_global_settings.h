// The tab kit's global settings object: the kit's colour table by index.
#pragma once

#include "platform/com/comobject.h"
#include "platform/ui/kit/itab_control.h"

namespace ks::ui::kit {

class TabGlobalSettings final : public ComObject<TabGlobalSettings, Dual<IKsTabGlobalSettings>> {
 public:
  HRESULT STDMETHODCALLTYPE get_Color(LONG index, OLE_COLOR* colour) override;
  HRESULT STDMETHODCALLTYPE put_Color(LONG index, OLE_COLOR colour) override;
};

}  // namespace ks::ui::kit
