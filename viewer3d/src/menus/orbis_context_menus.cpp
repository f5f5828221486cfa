// The control's context menus: built once its window exists (and again by
// NewScene), brought up to date before each display, shown at the pointer,
// and the chosen command parked for the menu-command timer, which runs it
// outside the menu loop. The host's own commands join the full menu.
#include "platform/com/com_guard.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/menu.h"
#include "platform/ui/window.h"
#include "utility/vel_error.h"
#include "viewer3d/gl/gl_camera.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/control/orbis_timers.h"
#include "viewer3d/src/menus/orbis_menu_ids.h"
#include "viewer3d/src/menus/orbis_menu_items.h"

namespace orbis3d::context_menus_detail {
namespace {

constexpr WCHAR kCreationError[] = u"Error while creating context menu ";
// The mouse-button bits a shown menu leaves set (the modifiers and the
// left and middle buttons: the right button's release went to the menu).
constexpr uint8_t kButtonsAfterMenu = 0x3B;

// The name in `what` ends up in the reported message and tells which popup failed. The VelError is
// caught in BuildMenus.
HMENU CreatePopupOrThrow(const WCHAR* what) {
  HMENU menu = CreatePopupMenu();
  if (!menu) throw VelError((ks::wstring(kCreationError) + what).c_str());
  return menu;
}

// Every item goes in; a refusal is a menu that could not be built.
void Must(bool added, const WCHAR* what) {
  if (!added) throw VelError((ks::wstring(kCreationError) + what).c_str());
}

// Gives 0 without a viewport or camera, which lies outside the 1 to 6 that SyncContextMenus maps
// to a standard view.
int ViewKindOf(const OX_Viewport* viewport) {
  return viewport && viewport->GetCamera() ? viewport->GetCamera()->GetViewType() : 0;
}

}  // namespace
}  // namespace orbis3d::context_menus_detail

namespace ocm = orbis3d::context_menus_detail;

// Creates the popups, fills them, then hangs them into the full and the short menu. The Help popup
// joins both. Ticks and grey states set here are starting values; SyncContextMenus brings most of
// them up to date before a menu is shown.
void Orbis::BuildContextMenus() {
  using namespace orbis3d;
  // On a rebuild the old menus must go first, since the handles below are overwritten.
  if (menus_.full) DestroyContextMenus();
  OrbisMenus& m = menus_;
  m.full = CreatePopupMenu();
  m.file = ocm::CreatePopupOrThrow(u"(fileMenu)");
  m.more = ocm::CreatePopupOrThrow(u"(zoomMenu)");
  m.shortMenu = ocm::CreatePopupOrThrow(u"(shortMenu)");
  m.tools = ocm::CreatePopupOrThrow(u"(skinsMenu)");
  m.views = ocm::CreatePopupOrThrow(u"(viewMenu)");
  m.grid = ocm::CreatePopupOrThrow(u"(gridMenu)");
  m.viewports = ocm::CreatePopupOrThrow(u"(viewportMenu)");
  m.advanced = ocm::CreatePopupOrThrow(u"(advancedMenu)");
  m.help = ocm::CreatePopupOrThrow(u"(helpMenu)");
  if (!m.full) throw VelError(u"Error while creating context menu (standardMenu)");
  // The installed tools fill their popup before it joins the menu.
  LoadToolList();

  ocm::Must(
      AppendMenuText(m.help, kMenuHelpContents, u"Contents") && AppendMenuText(m.help, kMenuAbout, u"About Kestrane"),
      u"(helpMenu)");
  // SyncContextMenus clears the range from kMenuFront to kMenuLeft and reaches an item as
  // kMenuFront - 1 + kind, so the order of these IDs must match the order of the camera's view
  // kinds.
  ocm::Must(AppendMenuText(m.views, kMenuPerspective, u"Perspective", MFS_CHECKED) &&
                AppendMenuText(m.views, kMenuIsometric, u"Isometric") && AppendMenuSeparator(m.views) &&
                AppendMenuText(m.views, kMenuStandard2D, u"2D Standard") &&
                AppendMenuText(m.views, kMenuFront, u"Front") && AppendMenuText(m.views, kMenuFront + 1, u"Back") &&
                AppendMenuText(m.views, kMenuFront + 2, u"Top") && AppendMenuText(m.views, kMenuFront + 3, u"Bottom") &&
                AppendMenuText(m.views, kMenuFront + 4, u"Right") && AppendMenuText(m.views, kMenuLeft, u"Left") &&
                AppendMenuSeparator(m.views) && AppendMenuText(m.views, kMenuCrossSection, u"Cross Section") &&
                AppendMenuSeparator(m.views),
            u"(viewMenu)");
  ocm::Must(AppendMenuText(m.grid, kMenuGrid3D, u"3D Grid") && AppendMenuText(m.grid, kMenuGrid2D, u"2D Grid"),
            u"(gridMenu)");
  // These IDs double as layout values: SyncContextMenus casts layout_ straight to the item to
  // tick.
  ocm::Must(AppendMenuText(m.viewports, kMenuSingleViewport, u"Single Viewport", MFS_CHECKED) &&
                AppendMenuText(m.viewports, kMenuTwoHorizontal, u"2 Horizontal") &&
                AppendMenuText(m.viewports, kMenuTwoVertical, u"2 Vertical") &&
                AppendMenuText(m.viewports, kMenuFourViews, u"4 Equal") &&
                AppendMenuText(m.viewports, kMenuThreePlusOne, u"3+1 Perspective"),
            u"(viewportMenu)");
  ocm::Must(AppendMenuText(m.more, kMenuViewAll, u"View All") &&
                AppendMenuText(m.more, kMenuZoomWindow, u"Zoom Window") &&
                AppendMenuText(m.more, kMenuFocusOnPart, u"Focus On Part") &&
                AppendMenuText(m.more, kMenuFocusOnPoint, u"Focus On Point"),
            u"(zoomMenu)");
  // Open has its own ID in each menu, kMenuOpen here and kMenuOpenShort in the short one, while
  // Save As uses the same ID in both.
  if (style_.showOpen) ocm::Must(AppendMenuText(m.file, kMenuOpen, u"Open"), u"(fileMenu)");
  if (style_.showSave) ocm::Must(AppendMenuText(m.file, kMenuSaveAs, u"Save As ..."), u"(fileMenu)");
  ocm::Must(AppendMenuText(m.file, kMenuPrint, u"Print"), u"(fileMenu)");

  const UINT fast = settings_.fastDisplay ? MFS_CHECKED : MFS_UNCHECKED;
  ocm::Must(AppendMenuText(m.full, kMenuTitle, u"Kestrane", MFS_DEFAULT) && AppendMenuSeparator(m.full) &&
                AppendMenuText(m.full, kMenuRotate, u"Rotate", MFS_CHECKED) &&
                AppendMenuText(m.full, kMenuPan, u"Pan") && AppendMenuText(m.full, kMenuZoom, u"Zoom") &&
                AppendMenuPopup(m.full, m.more, u"More") && AppendMenuSeparator(m.full) &&
                AppendMenuPopup(m.full, m.file, u"File"),
            u"(standardMenu)");
  if (style_.showTools && m.tools) ocm::Must(AppendMenuPopup(m.full, m.tools, u"Tools"), u"(skinsMenu)");
  // Starts greyed; SyncContextMenus enables it once the scene has a cross section switched on.
  ocm::Must(AppendMenuText(m.full, kMenuSectionHandler, u"X-Section Handler", MFS_GRAYED) &&
                AppendMenuText(m.full, kMenuFastDisplay, u"Rapidel(TM)", fast) && AppendMenuSeparator(m.full) &&
                AppendMenuPopup(m.full, m.views, u"Views") && AppendMenuPopup(m.full, m.viewports, u"Viewports") &&
                AppendMenuSeparator(m.full) && AppendMenuPopup(m.full, m.help, u"Help"),
            u"(standardMenu)");

  ocm::Must(AppendMenuText(m.shortMenu, kMenuTitle, u"Kestrane", MFS_DEFAULT) && AppendMenuSeparator(m.shortMenu) &&
                AppendMenuText(m.shortMenu, kMenuRotate, u"Rotate", MFS_CHECKED) &&
                AppendMenuText(m.shortMenu, kMenuPan, u"Pan") && AppendMenuText(m.shortMenu, kMenuZoom, u"Zoom") &&
                AppendMenuSeparator(m.shortMenu),
            u"(shortMenu)");
  if (style_.showOpen) ocm::Must(AppendMenuText(m.shortMenu, kMenuOpenShort, u"Open"), u"(shortMenu)");
  if (style_.showSave) ocm::Must(AppendMenuText(m.shortMenu, kMenuSaveAs, u"Save As..."), u"(shortMenu)");
  ocm::Must(AppendMenuText(m.shortMenu, kMenuFastDisplay, u"Rapidel(TM)", fast) &&
                AppendMenuPopup(m.shortMenu, m.help, u"Help"),
            u"(shortMenu)");
}

// Can be called at any time, also twice, because the handles are set to null as they are
// destroyed.
void Orbis::DestroyContextMenus() {
  orbis3d::OrbisMenus& m = menus_;
  // A menu takes its submenus with it; the others (the Tools popup when
  // not shown, the grid and advanced popups, the ruler pair) go alone.
  for (HMENU* menu : {&m.full, &m.shortMenu, &m.file, &m.more, &m.tools, &m.views, &m.grid, &m.viewports, &m.advanced,
                      &m.help, &m.ruler, &m.units}) {
    // Destroying the full menu has already destroyed the popups attached to it, the shared Help
    // popup among them. IsMenu then says no for those handles, so they are not destroyed a second
    // time.
    if (*menu && IsMenu(*menu)) DestroyMenu(*menu);
    *menu = nullptr;
  }
}

// Turns a VelError from either builder into a report under the caller's code, so it does not
// travel further. If the context menus fail, the ruler menu is not built.
void Orbis::BuildMenus(LONG failureCode) {
  try {
    BuildContextMenus();
    BuildRulerMenu();
  } catch (const VelError& error) {
    ReportError(failureCode, error.GetMessage());
  }
}

// Sets ticks and grey states from the viewport, the scene and the settings. The viewport may be
// null: it then counts as unlocked, perspective and of kind 0.
void Orbis::SyncContextMenus(const OX_Viewport* viewport) {
  using namespace orbis3d;
  const OrbisMenus& m = menus_;
  if (!m.full) return;
  const int kind = ocm::ViewKindOf(viewport);
  const bool locked = viewport && viewport->IsLocked();
  const bool parallel = viewport && viewport->GetCamera() && viewport->GetCamera()->IsParallel();
  const bool sectionOn = scene_ && scene_->IsCrossSectionEnabled();
  VARIANT_BOOL handlerShown = VARIANT_FALSE;
  // The handler counts as shown only if the call succeeded as well, since a failed call says
  // nothing about it.
  const bool handler = SUCCEEDED(SceneGetXSectionHandler(&handlerShown)) && handlerShown == VARIANT_TRUE;

  // The mode shown is what the left button does with no modifier held. It is also kept in menus_.
  menus_.shownMouseMode =
      input_.navigation.Map().Entry(OX_MouseActionMap::kButtonLeft, OX_MouseActionMap::kModifierNone);
  const int mode = menus_.shownMouseMode;
  // Modes 0 and 3 to 5 tick Rotate, 1 ticks Zoom and 2 ticks Pan. Any other mode gives 0, and none
  // of the three is ticked.
  const UINT modeItem = mode == 0 || (mode >= 3 && mode <= 5) ? kMenuRotate
                        : mode == 1                           ? kMenuZoom
                        : mode == 2                           ? kMenuPan
                                                              : 0;
  for (HMENU menu : {m.full, m.shortMenu}) {
    CheckMenuItems(menu, {kMenuRotate, kMenuZoom, kMenuPan}, false);
    if (modeItem) CheckMenuItems(menu, {modeItem}, true);
    CheckMenuItems(menu, {kMenuFastDisplay}, settings_.fastDisplay);
  }
  EnableMenuCommand(m.full, kMenuSectionHandler, sectionOn);
  CheckMenuItems(m.full, {kMenuSectionHandler}, handler);
  // Rotate is greyed in a cross section or 2D view and in a locked viewport.
  EnableMenuCommand(m.full, kMenuRotate,
                    !(kind == GL_Camera::kCrossSection || kind == GL_Camera::kStandard2D || locked));
  CheckMenuItems(m.advanced, {kMenuViewportLock}, locked);

  // Cleared first, because the tick for the current standard view is set again at the very end.
  CheckMenuRange(m.views, kMenuFront, kMenuLeft, false);
  CheckMenuItems(m.views, {kMenuCrossSection}, false);
  // Both flat views also tick Isometric; in any other view exactly one of Perspective and
  // Isometric is ticked, following the camera's projection.
  if (kind == GL_Camera::kCrossSection) {
    CheckMenuItems(m.views, {kMenuPerspective, kMenuStandard2D}, false);
    CheckMenuItems(m.views, {kMenuIsometric, kMenuCrossSection}, true);
  } else if (kind == GL_Camera::kStandard2D) {
    CheckMenuItems(m.views, {kMenuPerspective, kMenuCrossSection}, false);
    CheckMenuItems(m.views, {kMenuStandard2D, kMenuIsometric}, true);
  } else {
    const UINT shown = parallel ? kMenuIsometric : kMenuPerspective;
    const UINT other = parallel ? kMenuPerspective : kMenuIsometric;
    CheckMenuItems(m.views, {shown}, true);
    CheckMenuItems(m.views, {other, kMenuStandard2D}, false);
  }
  // Offered while the scene's cross section is on and no section viewport exists yet.
  EnableMenuCommand(m.views, kMenuCrossSection, sectionOn && !sectionViewport_);
  CheckMenuItems(m.viewports,
                 {kMenuSingleViewport, kMenuTwoHorizontal, kMenuTwoVertical, kMenuFourViews, kMenuThreePlusOne}, false);
  CheckMenuItems(m.viewports, {static_cast<UINT>(layout_)}, true);
  // Kind 1 ticks kMenuFront and kind 3 ticks kMenuFront + 2, the Top item. Other kinds leave the
  // standard views unticked.
  if (kind >= 1 && kind <= 6) CheckMenuItems(m.views, {static_cast<UINT>(kMenuFront - 1 + kind)}, true);
}

void Orbis::OpenContextMenu(int x, int y, bool forceStandard) {
  if (!ControlWindow()) return;
  RECT window{};
  GetWindowRect(ControlWindow(), &window);
  // Inside a browser the menu button always shows the full menu.
  const bool standard = style_.standardMenu;
  // The switch is lent for this one display: ShowContextMenu reads it to choose the menu, and the
  // earlier value is put back afterwards.
  if (forceStandard) style_.standardMenu = true;
  ShowContextMenu(window, x, y);
  style_.standardMenu = standard;
}

// Takes x and y relative to the window, with y counted from the top. It returns once the menu is
// closed, with the choice parked and not yet run.
void Orbis::ShowContextMenu(const RECT& windowRect, int x, int y) {
  if (!renderer_) return;
  HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  if (GetCursor() != arrow) SetCursor(arrow);
  // Cleared before the early returns below, so a command from an earlier menu cannot be left
  // waiting when no menu is shown.
  menus_.pending = 0;
  OX_Viewport* active = ActiveViewport();
  // The ruler band has its own menu.
  if (active && active->Record().IsOnRuler(x, height_ - y)) return;
  SyncContextMenus(active);
  HMENU menu = style_.standardMenu ? menus_.full : menus_.shortMenu;
  if (!menu) return;
  // With TPM_RETURNCMD the chosen ID comes back as the result, or 0 if the menu was dismissed. The
  // window's position turns x and y into the screen coordinates the call expects.
  const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, windowRect.left + x, windowRect.top + y, 0,
                                    ControlWindow(), nullptr);
  // The mask drops bit 0x04 and keeps 0x01 and 0x02, so a state of 0x06 becomes 0x02.
  input_.buttons &= ocm::kButtonsAfterMenu;
  ParkMenuCommand(chosen);
}

void Orbis::ParkMenuCommand(int command) {
  menus_.pending = command;
  // 0 is a menu closed without a choice: no timer is armed and nothing is marked as pending.
  if (command == 0) return;
  menus_.commandPending = true;
  input_.interaction = true;
  // MenuCommandStep does the rest when this timer fires, after the menu call has returned.
  ArmTimer(orbis3d::kOrbisMenuCommandTimer, 10);
}

// Runs the parked command once and clears the state ParkMenuCommand set.
void Orbis::MenuCommandStep() {
  // Stopped first, so that the timer fires once per choice even if the command takes long.
  KillOwnTimer(orbis3d::kOrbisMenuCommandTimer);
  input_.interaction = false;
  // A load works in the scene the command would change: the command goes.
  if (!loadFlags_.Loading() && menus_.commandPending) RunMenuCommand(menus_.pending);
  // Cleared whether or not the command ran: one dropped because of a load is not made up for
  // later.
  menus_.commandPending = false;
  menus_.pending = 0;
}

void Orbis::UncheckStandardViews() {
  if (menus_.views) orbis3d::CheckMenuRange(menus_.views, orbis3d::kMenuFront, orbis3d::kMenuLeft, false);
}

// Adds a host command to the full menu and hands back its ID. Failure shows in *cmdID, not in the
// result: without a window or menu, or when the item cannot be added, the call gives S_OK with -1.
HRESULT Orbis::AddMenuCommand(BSTR cmdName, LONG cmdAttr, LONG* cmdID) {
  return ks::Guarded([&]() -> HRESULT {
    if (!cmdID) return E_POINTER;
    *cmdID = -1;
    if (!IsInitialized() || !menus_.full) return S_OK;
    const int id = menus_.nextUserCommand;
    if (!orbis3d::AppendMenuText(menus_.full, static_cast<UINT>(id), cmdName ? cmdName : u"",
                                 cmdAttr >= 1 ? MFS_CHECKED : MFS_UNCHECKED))
      return S_OK;
    *cmdID = id;
    // Counted up only after the item went in, so a failed call does not use up an ID.
    ++menus_.nextUserCommand;
    return S_OK;
  });
}

// Sets or clears the tick of an item in the full menu. Any value other than 0 ticks it, negative
// ones too, unlike in AddMenuCommand.
HRESULT Orbis::MenuCommandChange(LONG cmdID, LONG cmdAttr, LONG* resID) {
  if (!resID) return E_POINTER;
  *resID = -1;
  if (!IsInitialized() || !menus_.full) return S_OK;
  const DWORD before =
      CheckMenuItem(menus_.full, static_cast<UINT>(cmdID), MF_BYCOMMAND | (cmdAttr != 0 ? MF_CHECKED : MF_UNCHECKED));
  // CheckMenuItem returns the earlier state, or -1 if there is no such item; *resID then stays -1
  // and the call still gives S_OK.
  if (before != static_cast<DWORD>(-1)) *resID = cmdID;
  return S_OK;
}

// Writes the same switch as MenuEnable with the opposite sense, so the later of the two calls
// decides which menu is shown. Before initialization the call changes nothing and still gives
// S_OK.
HRESULT Orbis::UseShortMenu(VARIANT_BOOL enableFlag) {
  if (IsInitialized()) style_.standardMenu = enableFlag == VARIANT_FALSE;
  return S_OK;
}

// A true flag selects the full menu and a false one the short menu; neither turns the context menu
// off.
HRESULT Orbis::MenuEnable(VARIANT_BOOL enableFlag) {
  if (IsInitialized()) style_.standardMenu = enableFlag != VARIANT_FALSE;
  return S_OK;
}
