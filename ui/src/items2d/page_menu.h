// The context menu of the 2D page, "PAGE": the 2D control's mouse modes
// (pan 42884, rotate 42886, zoom 42885, checked by the control's mode name,
// exact and case-sensitive), zoom window (42917), zoom fit (42887), 32852
// (only offered to the host) and paste (32851: copied 2D markups, else a
// picture as a new drawing; failures are silent). COM object
// "Orvane.UI.2DPageMenu".
#pragma once

#include <memory>

#include "platform/com/comptr.h"
#include "ui/iksui_2d_items.h"
#include "ui/src/menus/command_map.h"
#include "ui/src/menus/menu_object_shell.h"
#include "viewer2d/iplover.h"

namespace ksui {

class PageMenuCommands final : public CommandMap {
 public:
  PageMenuCommands(IPlover* control, const MenuContext& context);

 private:
  void RegisterMode(LONG id, const WCHAR* mode);
  void Paste();

  ks::ComPtr<IPlover> control_;
  MenuContext context_;
};

class KsuiPageMenu final : public KsuiMenuObjectShell<KsuiPageMenu, IKsuiPageMenu, _IKsuiPageMenuEvents, IPlover> {
 public:
  std::unique_ptr<CommandMap> MakeCommands(IPlover* control) {
    return std::make_unique<PageMenuCommands>(control, context_);
  }

 private:
  MenuContext context_;
};

}  // namespace ksui
