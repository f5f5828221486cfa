// The context menus of one 2D markup: Markup2DMenu, the base of the seven
// markup menus, with the nine commands every markup has (show, the four
// z-order moves, copy, paste, properties, delete), the four menus of drawn
// markups ("LINE", "SHAPE", "STAMP", "TEXTBOX"), and Create2DMarkupMenu,
// which picks the menu by the markup's kind (the measurement menus are in
// measurement_menus.h).
//
//   std::unique_ptr<ksui::Markup2DMenu> menu = ksui::Create2DMarkupMenu(&context, plover, markup);
//   if (menu) {
//     const int chosen = menu->TrackPopupMenu(window);   // 0: none
//     if (chosen) menu->ExecuteCommand(chosen);          // the host first, then the menu
//   }
//
// A menu holds the control and the markup with counted references, so a
// menu kept after its control was released still calls a live object. Show,
// the z-order moves and delete set the context's `modified`; a paste sets it
// on success. A failing markup call raises VelComError.
#pragma once

#include <memory>

#include "platform/com/comptr.h"
#include "ui/src/menus/command_map.h"
#include "viewer2d/iplover.h"
#include "viewer2d/iplv_markup.h"

namespace ksui {

// What every markup menu binds: the caller's context, the control, the
// markup and its kind interface (null when the markup lacks it), and the
// kind's name (a text of the UI resource module).
struct MarkupBinding {
  MenuContext* context = nullptr;
  ks::ComPtr<IPlover> viewer;
  ks::ComPtr<IUnknown> kind;
  ks::ComPtr<IPlvMarkup> markup;
  ks::wstring kindName;
};

class Markup2DMenu : public CommandMap {
 public:
  ~Markup2DMenu() override;
  // The chosen command id, 0 for none; the popup is the settings object's.
  virtual int TrackPopupMenu(HWND window);
  // True when the host or the menu handled the command.
  virtual bool ExecuteCommand(LONG id);

  const MarkupBinding& Binding() const { return binding_; }

 protected:
  // `kindIid` names the kind interface; `kindNameId` the kind's name text.
  Markup2DMenu(ks::wstring_view menuName, MenuContext* context, IPlover* viewer, IPlvMarkup* markup,
               const IID& kindIid, UINT kindNameId);

  // The nine commands; `showState` gives the show command's state.
  void RegisterMarkupCommands(CommandMaps::StateHandler showState, bool drawnStates);
  void SetModified() const {
    if (binding_.context) binding_.context->modified = true;
  }
  IPlvMarkup* Markup() const { return binding_.markup.Get(); }
  IPlover* Viewer() const { return binding_.viewer.Get(); }
  // The show command's caption: string 87 (visible) or 86 (hidden) with the kind's name.
  CommandState ShowCaptionState() const;

 private:
  void ShowProperties();

  // The owner record of the properties dialog, copied when the menu is built.
  MenuContext contextCopy_;
  MarkupBinding binding_;
};

// "LINE", "SHAPE", "STAMP", "TEXTBOX": the nine commands, all enabled with
// the menu's own captions.
class DrawnMarkupMenu final : public Markup2DMenu {
 public:
  DrawnMarkupMenu(ks::wstring_view menuName, MenuContext* context, IPlover* viewer, IPlvMarkup* markup,
                  const IID& kindIid, UINT kindNameId);
};

// The menu of the markup's kind (Get2DMarkupKind): null for kind 0. A
// measurement menu that cannot read the markup raises VelComError.
std::unique_ptr<Markup2DMenu> Create2DMarkupMenu(MenuContext* context, IPlover* viewer, IPlvMarkup* markup);

}  // namespace ksui
