// The context menus' commands, run by the menu-command timer: each id
// turns into a member of the control, a change of the left button's
// action, a renderer preference, a tool or the host's own event. The menus'
// check marks hold the state of their toggles.
#include "platform/ui/menu.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window.h"
#include "utility/vel_error.h"
#include "viewer3d/gl/gl_camera.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/menus/orbis_menu_ids.h"
#include "viewer3d/src/menus/orbis_menu_items.h"

namespace orbis3d::menu_commands_detail {
namespace {

constexpr WCHAR kAboutTitle[] = u"Kestrane Reader - About";
constexpr WCHAR kAboutRelease[] = u"2008, Build 1347";
constexpr WCHAR kAboutRights[] = u"Copyright (c) 2008 Kestrane. All rights reserved.";
constexpr WCHAR kAboutJpeg[] = u"JPEG Encoding provided by The Independent JPEG Group's JPEG software";
// No button flag is among these, which leaves MessageBoxW its default single OK button.
constexpr UINT kAboutBoxFlags = MB_ICONINFORMATION | MB_SETFOREGROUND;
// Tested as a bit, not as a value: an openMode_ of 2 or 3 is quiet, 1 or 4 is not.
constexpr int kOpenModeQuiet = 2;
constexpr size_t kAboutTextMax = 4095;

// Indexed by the left button's action, so the order must stay 0 rotate, 1 zoom, 2 pan.
constexpr const char16_t* kModeTexts[] = {u"ROTATE_MODE", u"ZOOM_MODE", u"PAN_MODE"};

// The check mark of `id` in `menu` turned over; the new state. Without
// such an item (the advanced popup has none) `current` is turned over.
bool ToggleCheck(HMENU menu, UINT id, bool current = false) {
  // IsMenuItemChecked answers false for a missing item as well as for an unchecked one, so
  // presence is asked separately; otherwise `current` would never count.
  const bool listed = GetMenuState(menu, id, MF_BYCOMMAND) != static_cast<UINT>(-1);
  const bool checked = !(listed ? IsMenuItemChecked(menu, id) : current);
  CheckMenuItems(menu, {id}, checked);
  return checked;
}

}  // namespace
}  // namespace orbis3d::menu_commands_detail

namespace omc = orbis3d::menu_commands_detail;

// The ranged ids are dealt with before the switch, which handles single ids only. The ranges do
// not overlap, so an id takes one path: 6000 to 9999 a tool, 10000 upwards the host, 5000 to 5999
// a standard view, 200 to 205 a face view. A new single id must stay outside them, or its case is
// never reached.
void Orbis::RunMenuCommand(int id) {
  using namespace orbis3d;
  if (id >= kMenuFirstTool && id <= kMenuLastTool) {
    try {
      ActivateTool(id);
    } catch (const VelError& error) {
      // Only a VelError becomes a reported error; another exception type would leave this
      // function. The redraw below runs after a failed activation too.
      ReportError(kOrbisErrorToolActivation, u"Error: Tool cannot be activated\n" + ks::wstring(error.GetMessage()));
    }
    Redraw(true, 0);
    return;
  }
  if (id >= kMenuFirstUserCommand) {
    events_.Fire_UserDefinedCmd(id);
    return;
  }
  // Both are out arguments the members ask for. `ignored` is never read, and `flag` is read only
  // for the section handler.
  LONG ignored = 0;
  VARIANT_BOOL flag = VARIANT_FALSE;
  if (id >= kMenuFirstStandardView && id <= kMenuLastStandardView) {
    // The view is counted from the start of the range: 5003 gives 3. No check mark is touched on
    // this path.
    ViewportSetView(-1, id - kMenuFirstStandardView, &ignored);
    return;
  }
  if (id >= kMenuFront && id <= kMenuLeft) {
    // Front, 200, gives view kind 1 and Left, 205, gives 6.
    ViewportSetView(-1, id - (kMenuFront - 1), &ignored);
    // The face views and the cross section share one mark. 210 lies outside the range 200 to 205
    // and needs its own clearing. The chosen item is marked last, or the clearing would take its
    // mark away.
    CheckMenuRange(menus_.views, kMenuFront, kMenuLeft, false);
    CheckMenuItems(menus_.views, {kMenuCrossSection}, false);
    CheckMenuItems(menus_.views, {static_cast<UINT>(id)}, true);
    return;
  }
  switch (id) {
    case kMenuRotate:
    case kMenuZoom:
    case kMenuPan:
      SetLeftActionFromMenu(id == kMenuRotate ? 0 : id == kMenuZoom ? 1 : 2);
      break;
    case kMenuSectionHandler: {
      // The section widget is the picking and widgets work's: its members
      // answer for it.
      const bool shown = SUCCEEDED(SceneGetXSectionHandler(&flag)) && flag == VARIANT_TRUE;
      // A failed query counts as not shown, so the command then turns the handler on.
      SceneEnableXSectionHandler(shown ? VARIANT_FALSE : VARIANT_TRUE);
      Redraw(true, 63);
      break;
    }
    case kMenuSaveAsShort:
    case kMenuSaveAs: {
      ks::wstring path;
      if (RunFileDialog(path, true)) {
        SceneSaveAs(ks::Bstr(path.c_str()));
        Redraw(true, 63);
      }
      break;
    }
    case kMenuOpenShort:
    case kMenuOpen:
      Open(&flag);
      break;
    case kMenuFastDisplay:
      if (scene_) scene_->ResetDrawTimes();
      // The menu's mark is the state that gets turned over; the setting just takes the result.
      settings_.fastDisplay = omc::ToggleCheck(menus_.full, kMenuFastDisplay);
      break;
    case kMenuOptionPanel:
      LaunchOptionControlPanel();
      break;
    case kMenuAbout:
      ShowAboutBox();
      break;
    case kMenuHelpContents:
      OpenHelpContents();
      break;
    case kMenuPerspective:
      LeaveForPerspective(false);
      break;
    case kMenuIsometric:
      ViewSetPerspective(0, VARIANT_FALSE, &ignored);
      CheckMenuItems(menus_.views, {kMenuIsometric}, true);
      CheckMenuItems(menus_.views, {kMenuPerspective, kMenuStandard2D}, false);
      break;
    case kMenuStandard2D:
      // The marks form two groups: 180, 190 and 195, then 200 to 205 with 210. The 2D view clears
      // the rest of both, while the cross section below changes only the second group.
      CheckMenuItems(menus_.views, {kMenuStandard2D}, true);
      CheckMenuItems(menus_.views, {kMenuPerspective, kMenuIsometric}, false);
      ViewportSetView(-1, GL_Camera::kStandard2D, &ignored);
      CheckMenuRange(menus_.views, kMenuFront, kMenuLeft, false);
      CheckMenuItems(menus_.views, {kMenuCrossSection}, false);
      break;
    case kMenuCrossSection:
      ViewportSetView(-1, GL_Camera::kCrossSection, &ignored);
      CheckMenuItems(menus_.views, {kMenuCrossSection}, true);
      CheckMenuRange(menus_.views, kMenuFront, kMenuLeft, false);
      break;
    case kMenuGrid3D:
      ToggleRendererPreference(menus_.grid, kMenuGrid3D, RendererPreference3DGrid);
      break;
    case kMenuSingleViewport:
    case kMenuTwoHorizontal:
    case kMenuTwoVertical:
    case kMenuFourViews:
    case kMenuThreePlusOne:
      CheckMenuItems(menus_.viewports,
                     {kMenuSingleViewport, kMenuTwoHorizontal, kMenuTwoVertical, kMenuFourViews, kMenuThreePlusOne},
                     false);
      CheckMenuItems(menus_.viewports, {static_cast<UINT>(id)}, true);
      // The case labels leave five possible ids here, so exactly one of these tests holds.
      if (id == kMenuSingleViewport) ViewportDeleteAll(&ignored);
      if (id == kMenuTwoHorizontal) New2ViewsHorizViewport(&ignored);
      if (id == kMenuTwoVertical) New2ViewsVertViewport(&ignored);
      if (id == kMenuFourViews) New4ViewsViewport(&ignored);
      if (id == kMenuThreePlusOne) New31ViewsViewport(&ignored);
      break;
    case kMenuViewportLock:
      // The viewport's own lock is passed as the state to turn over when the menu lists no such
      // item: a locked viewport passes true and comes out unlocked. Without an active viewport
      // nothing is toggled.
      if (OX_Viewport* active = ActiveViewport())
        active->SetLocked(omc::ToggleCheck(menus_.advanced, kMenuViewportLock, active->IsLocked()));
      Redraw(true, 0);
      break;
    case kMenuCullFaces:
      ToggleRendererPreference(menus_.advanced, kMenuCullFaces, RendererPreferenceCullface);
      break;
    case kMenuLighting:
      ToggleRendererPreference(menus_.advanced, kMenuLighting, RendererPreferenceLighting);
      break;
    case kMenuViewAll:
      ZoomFit(-1);
      break;
    case kMenuZoomWindow:
      SetZoomWindowMode(true);
      break;
    case kMenuFocusOnPart:
    case kMenuFocusOnPoint:
      // The pick that completes the command is the picking work's.
      PickingType(ks::Bstr(id == kMenuFocusOnPart ? u"Parts" : u"Points"));
      // Passing the id on, 520 or 530, keeps the two commands apart after this shared branch.
      SetPendingPickCommand(id);
      break;
    case kMenuPrint:
      ScenePrint(&flag);
      break;
    // An id of 0 (no command) or the -1 that the ruler menu parks ends here without effect.
    default:
      break;
  }
}

// Keeps the marks, the action map, leftMouseAction_ and shownMouseMode in step. `action` must be
// 0, 1 or 2: it indexes kModeTexts unchecked.
void Orbis::SetLeftActionFromMenu(int action) {
  using namespace orbis3d;
  CheckMenuItems(menus_.full, {kMenuRotate, kMenuZoom, kMenuPan}, false);
  CheckMenuItems(menus_.full,
                 {static_cast<UINT>(action == 0   ? kMenuRotate
                                    : action == 1 ? kMenuZoom
                                                  : kMenuPan)},
                 true);
  input_.navigation.SetAction(OX_MouseActionMap::kButtonLeft, OX_MouseActionMap::kModifierNone, action);
  leftMouseAction_ = action;
  menus_.shownMouseMode = action;
  // Fired last, so a host that reacts to the event finds the new action already in place.
  events_.Fire_MouseAction(omc::kModeTexts[action]);
}

void Orbis::LeaveForPerspective(bool announceRotate) {
  using namespace orbis3d;
  OX_Viewport* active = ActiveViewport();
  // The view type is read before ViewSetPerspective runs below, while the camera can still tell
  // that the 2D view is being left. From another view, `announceRotate` has no effect.
  if (active && active->GetCamera() && active->GetCamera()->GetViewType() == GL_Camera::kStandard2D) {
    // Only the marks and the announcement: the action map stays as it is.
    menus_.shownMouseMode = 0;
    if (announceRotate) events_.Fire_MouseAction(u"ROTATE_MODE");
    CheckMenuItems(menus_.full, {kMenuRotate}, true);
    CheckMenuItems(menus_.full, {kMenuZoom, kMenuPan}, false);
  }
  LONG ignored = 0;
  // The lock is released before the projection changes. Without an active viewport this step is
  // skipped, but the perspective call and the marks still follow.
  if (active) ViewportSetLock(active->GetSerial(), VARIANT_FALSE, &ignored);
  ViewSetPerspective(0, VARIANT_TRUE, &ignored);
  CheckMenuItems(menus_.views, {kMenuPerspective}, true);
  CheckMenuItems(menus_.views, {kMenuIsometric, kMenuStandard2D, kMenuCrossSection}, false);
  CheckMenuRange(menus_.views, kMenuFront, kMenuLeft, false);
}

void Orbis::ToggleRendererPreference(HMENU menu, UINT id, RendererPreference preference) {
  // The mark is turned first and its new state decides; the renderer is not asked for its own.
  // Without a renderer only the menu side changes.
  const bool on = orbis3d::menu_commands_detail::ToggleCheck(menu, id);
  if (renderer_) {
    if (on)
      renderer_->EnableRendererPreference(preference);
    else
      renderer_->DisableRendererPreference(preference);
  }
  Redraw(true, 63);
}

void Orbis::ShowAboutBox() {
  if (openMode_ & omc::kOpenModeQuiet) return;
  // The first literal is wrapped in a string because two plain character pointers cannot be added.
  ks::wstring text = ks::wstring(u"Kestrane Reader ") + omc::kAboutRelease + u" \n" + omc::kAboutRights +
                     u"\nPlease visit " + periphery_.makerSiteUrl + u" for more information.\n" + omc::kAboutJpeg;
  // The cut is made at the end, so an overlong site address costs the JPEG line first.
  if (text.size() > omc::kAboutTextMax) text.resize(omc::kAboutTextMax);
  // With no owner window the box disables no window of the host, yet this call returns only once
  // it is closed.
  MessageBoxW(nullptr, text.c_str(), omc::kAboutTitle, omc::kAboutBoxFlags);
}

void Orbis::OpenHelpContents() {
  const ks::wstring& address = periphery_.helpPageUrl;
  if (web_.browser) {
    // A new window of the page's browser, without a history entry.
    VARIANT flags;
    VariantInit(&flags);
    flags.vt = VT_I4;
    // The sum of the browser's flags for a new window, 1, and for no history, 2.
    flags.lVal = 3;
    NavigateBrowser(address, &flags);
    return;
  }
  OpenUrlInBrowser(address);
}
