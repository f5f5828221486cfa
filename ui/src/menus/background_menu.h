// The context menu of the 3D view's empty background, "BACKGROUND": the
// left button's mouse modes (rotate 358, pan 359, zoom 360, cross section
// 32774), zoom window 32783, zoom fit 151, focus on a part 32784 or a point
// 32782, the look-at commands (surface normal 32835, annotation plane
// 32837, annotation 32836) and the cross-section switch 32775, run on the
// bound 3D control. COM object "Orvane.UI.3DBackgroundMenu".
#pragma once

#include <memory>

#include "ui/iksui_menus.h"
#include "ui/src/menus/command_map.h"
#include "ui/src/menus/menu_object_shell.h"
#include "viewer3d/iorbis.h"

namespace ksui {

class BackgroundMenuCommands final : public CommandMap {
 public:
  explicit BackgroundMenuCommands(IOrbis* control);

 private:
  void SetMouseAction(const WCHAR* action);
  LONG MouseAction() const;
  VARIANT_BOOL CrossSectionEnabled() const;
  CommandState RotateState() const;
  CommandState CrossSectionModeState() const;
  CommandState MouseModeState(LONG mode) const;
  void SwitchCrossSection();

  ks::ComPtr<IOrbis> control_;
};

class KsuiBackgroundMenu final
    : public KsuiMenuObjectShell<KsuiBackgroundMenu, IKsuiBackgroundMenu, _IKsuiBackgroundMenuEvents> {
 public:
  std::unique_ptr<CommandMap> MakeCommands(IOrbis* control) {
    return std::make_unique<BackgroundMenuCommands>(control);
  }
};

}  // namespace ksui
