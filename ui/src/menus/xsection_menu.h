// The context menu of the 3D view's cross section, "XSECTION": the plane
// (42830) and capping (42832) switches, flip (42831), the XY, XZ and YZ
// planes (42833 to 42835), the cross-section dialog on its Movement (32798),
// Position (32799) and Orientation (32800) tab, and the section's export as
// an enhanced metafile (32839) through the export file dialog. COM object
// "Orvane.UI.3DXSectionMenu".
#pragma once

#include <memory>

#include "ui/iksui_xsection_menu.h"
#include "ui/src/menus/command_map.h"
#include "ui/src/menus/menu_object_shell.h"
#include "viewer3d/iorbis.h"

namespace ksui {

class XSectionMenuCommands final : public CommandMap {
 public:
  XSectionMenuCommands(const MenuContext* context, IOrbis* control);

  // Asks for a file name and writes the section there; nothing when the
  // user cancels.
  void ExportSection();

 private:
  VARIANT_BOOL PlaneDrawing() const;
  VARIANT_BOOL Capping() const;
  void ShowDialog(int tab);

  ks::ComPtr<IOrbis> control_;
  MenuContext context_;
};

class KsuiXSectionMenu final
    : public KsuiMenuObjectShell<KsuiXSectionMenu, IKsuiXSectionMenu, _IKsuiXSectionMenuEvents> {
 public:
  std::unique_ptr<CommandMap> MakeCommands(IOrbis* control) {
    return std::make_unique<XSectionMenuCommands>(&context_, control);
  }

 private:
  MenuContext context_;
};

}  // namespace ksui
