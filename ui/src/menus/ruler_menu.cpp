#include "ui/src/menus/ruler_menu.h"

#include "utility/vel_com_error.h"

namespace ksui {

RulerMenuCommands::RulerMenuCommands(IOrbis* control, const MenuContext& context)
    : CommandMap(u"RULER"), control_(control), context_(context) {
  RegisterSwitch(42942, &IOrbis::get_DisplayGrid, &IOrbis::put_DisplayGrid, true);
  RegisterSwitch(42941, &IOrbis::get_DisplayRuler, &IOrbis::put_DisplayRuler, true);
  RegisterSwitch(42943, &IOrbis::get_ViewportLock, &IOrbis::put_ViewportLock, false);
  RegisterSwitch(42944, &IOrbis::get_CoordianteTracking, &IOrbis::put_CoordianteTracking, false);
}

bool RulerMenuCommands::IsOn(Getter get, bool anyNonZero) const {
  VARIANT_BOOL value = VARIANT_FALSE;
  const HRESULT hr = (control_.Get()->*get)(&value);
  if (FAILED(hr)) throw VelComError(hr, ks::IidOf<IOrbis>());
  return anyNonZero ? value != VARIANT_FALSE : value == VARIANT_TRUE;
}

void RulerMenuCommands::RegisterSwitch(LONG id, Getter get, Setter set, bool anyNonZero) {
  Register(
      id,
      [this, get, set, anyNonZero] {
        const HRESULT hr = (control_.Get()->*set)(IsOn(get, anyNonZero) ? VARIANT_FALSE : VARIANT_TRUE);
        if (FAILED(hr)) throw VelComError(hr, ks::IidOf<IOrbis>());
      },
      [this, get, anyNonZero] { return CommandState(IsOn(get, anyNonZero) ? kCommandChecked : 0, 0, nullptr); });
}

}  // namespace ksui
