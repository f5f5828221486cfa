// The control's context menus: the standard, second and tools popups it
// holds from window creation, the host's own commands and the parked
// command a menu choice leaves for the menu-command timer.
#include "platform/ui/menu.h"
#include "platform/ui/window.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/control/orbis_timers.h"

namespace orbis3d::menus_detail {
namespace {

// The standard views of the view menu, unchecked once the camera moves freely.
constexpr UINT kFirstStandardViewItem = 304;
constexpr UINT kLastStandardViewItem = 309;
// Host commands take ids from here on.
constexpr int kFirstHostCommand = 10000;

}  // namespace
}  // namespace orbis3d::menus_detail

namespace omn = orbis3d::menus_detail;

void Orbis::CreateMenus() {
  // Their items come with the context-menu work; the host's commands go
  // into the standard menu.
  if (!input_.standardMenu) input_.standardMenu = CreatePopupMenu();
  if (!input_.secondMenu) input_.secondMenu = CreatePopupMenu();
  if (!input_.toolsMenu) input_.toolsMenu = CreatePopupMenu();
}

void Orbis::DestroyMenus() {
  for (HMENU* menu : {&input_.standardMenu, &input_.secondMenu, &input_.toolsMenu}) {
    if (*menu) DestroyMenu(*menu);
    *menu = nullptr;
  }
}

void Orbis::OpenContextMenu(int x, int y, bool forceStandard) {
  const bool standard = forceStandard || style_.standardMenu;
  HMENU menu = standard ? input_.standardMenu : input_.secondMenu;
  if (!menu || !ControlWindow()) return;
  POINT at{x, y};
  ClientToScreen(ControlWindow(), &at);
  const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, ControlWindow(), nullptr);
  if (chosen > 0) ParkMenuCommand(chosen);
}

void Orbis::ParkMenuCommand(int command) {
  input_.chosenCommand = command;
  input_.interaction = true;
  ArmTimer(orbis3d::kOrbisMenuCommandTimer, 10);
}

void Orbis::RunChosenMenuCommand() {
  KillOwnTimer(orbis3d::kOrbisMenuCommandTimer);
  input_.interaction = false;
  const int command = input_.chosenCommand;
  input_.chosenCommand = -1;
  // Dropped while a load runs; the built-in commands come with their menus.
  if (command < 0 || loadFlags_.Loading()) return;
  if (command >= omn::kFirstHostCommand) events_.Fire_UserDefinedCmd(command);
}

void Orbis::UncheckStandardViews() {
  if (!input_.standardMenu) return;
  for (UINT item = omn::kFirstStandardViewItem; item <= omn::kLastStandardViewItem; ++item)
    CheckMenuItem(input_.standardMenu, item, MF_BYCOMMAND | MF_UNCHECKED);
}

HRESULT Orbis::AddMenuCommand(BSTR cmdName, LONG cmdAttr, LONG* cmdID) {
  return ks::Guarded([&]() -> HRESULT {
    if (!cmdID) return E_POINTER;
    *cmdID = -1;
    if (!IsInitialized() || !input_.standardMenu) return S_OK;
    const int id = input_.nextHostCommand;
    const UINT checked = cmdAttr >= 1 ? MF_CHECKED : MF_UNCHECKED;
    // By position at the id: past the end, so after the existing items.
    if (!InsertMenuW(input_.standardMenu, static_cast<UINT>(id), MF_BYPOSITION | MF_STRING | checked,
                     static_cast<UINT_PTR>(id), cmdName ? cmdName : u""))
      return S_OK;
    *cmdID = id;
    ++input_.nextHostCommand;
    return S_OK;
  });
}

HRESULT Orbis::MenuCommandChange(LONG cmdID, LONG cmdAttr, LONG* resID) {
  if (!resID) return E_POINTER;
  *resID = -1;
  if (!IsInitialized() || !input_.standardMenu) return S_OK;
  const DWORD before = CheckMenuItem(input_.standardMenu, static_cast<UINT>(cmdID),
                                     MF_BYCOMMAND | (cmdAttr != 0 ? MF_CHECKED : MF_UNCHECKED));
  if (before != static_cast<DWORD>(-1)) *resID = cmdID;
  return S_OK;
}

HRESULT Orbis::UseShortMenu(VARIANT_BOOL enableFlag) {
  if (IsInitialized()) style_.standardMenu = enableFlag == VARIANT_FALSE;
  return S_OK;
}

HRESULT Orbis::MenuEnable(VARIANT_BOOL enableFlag) {
  if (IsInitialized()) style_.standardMenu = enableFlag != VARIANT_FALSE;
  return S_OK;
}
