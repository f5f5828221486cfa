// The context menu of the 3D view's ruler, "RULER": four switches of the
// bound 3D control, the ruler 42941, the grid 42942, the viewport lock
// 42943 and coordinate tracking 42944. The grid and ruler count any
// non-zero value as on; the lock and tracking only VARIANT_TRUE. COM
// object "Orvane.UI.RulerMenu".
#pragma once

#include <memory>

#include "ui/iksui_menus.h"
#include "ui/src/menus/command_map.h"
#include "ui/src/menus/menu_object_shell.h"
#include "viewer3d/iorbis.h"

namespace ksui {

class RulerMenuCommands final : public CommandMap {
 public:
  using Getter = HRESULT (STDMETHODCALLTYPE IOrbis::*)(VARIANT_BOOL*);
  using Setter = HRESULT (STDMETHODCALLTYPE IOrbis::*)(VARIANT_BOOL);

  RulerMenuCommands(IOrbis* control, const MenuContext& context);
  // The copy of the object's context it was made with.
  const MenuContext& Context() const { return context_; }

 private:
  // `anyNonZero`: the switch counts any non-zero value as on.
  void RegisterSwitch(LONG id, Getter get, Setter set, bool anyNonZero);
  bool IsOn(Getter get, bool anyNonZero) const;

  ks::ComPtr<IOrbis> control_;
  MenuContext context_;
};

class KsuiOxRulerMenu final : public KsuiMenuObjectShell<KsuiOxRulerMenu, IKsuiRulerMenu, _IKsuiRulerMenuEvents> {
 public:
  std::unique_ptr<CommandMap> MakeCommands(IOrbis* control) {
    return std::make_unique<RulerMenuCommands>(control, context_);
  }

 private:
  MenuContext context_;
};

}  // namespace ksui
