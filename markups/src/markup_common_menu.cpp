// The markups' context menu: the common frame around the kind's items, the
// unit submenu, and the commands every markup handles.
#include "markups/src/markup_common.h"
#include "markups/src/markup_graph.h"
#include "markups/src/markup_units.h"
#include "markups/src/module_state.h"
#include "platform/ui/menu.h"

namespace ombra {

// Builds the markup's popup menus, brings their check marks up to date and carries out the common
// commands. BuildContextMenu puts the title before and the common commands after whatever
// AddMenuItems inserts. TrackContextMenu refreshes the marks, shows the menu, waits for a choice
// and acts on it, handing the command back through its reference parameter. The Build and Prepare
// methods share the three menu handles and the fixed command numbers: 500 to 530 for angles and
// 601 to 610 for units.
void KS_MarkupCommon::DestroyMenus() {
  // The unit and angle menus may sit in the context menu as popups, which
  // destroys them with it; destroy only what is still a menu.
  for (HMENU* menu : {&contextMenu_, &unitMenu_, &angleMenu_}) {
    if (*menu && IsMenu(*menu)) DestroyMenu(*menu);
    *menu = nullptr;
  }
}

void KS_MarkupCommon::BuildContextMenu(const char16_t* title) {
  // A second initialisation rebuilds the menus: the old ones go first.
  DestroyMenus();
  contextMenu_ = CreatePopupMenu();
  UINT at = 0;
  InsertMenuW(contextMenu_, at++, MF_BYPOSITION | MF_STRING, kCmdTitle, title);
  InsertMenuW(contextMenu_, at++, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
  AddMenuItems();
  // As a position this value means "append", so the common items land at the bottom however many
  // items AddMenuItems has inserted.
  const UINT end = 0xFFFFFFFFu;
  InsertMenuW(contextMenu_, end, MF_BYPOSITION | MF_SEPARATOR, kCmdSeparator, nullptr);
  InsertMenuW(contextMenu_, end, MF_BYPOSITION | MF_STRING, kCmdStayOnTop, u"Stay On Top");
  InsertMenuW(contextMenu_, end, MF_BYPOSITION | MF_STRING, kCmdLockPosition, u"Lock Position");
  InsertMenuW(contextMenu_, end, MF_BYPOSITION | MF_STRING, kCmdShowXText, u"Show XTEXT");
  InsertMenuW(contextMenu_, end, MF_BYPOSITION | MF_STRING, kCmdDelete, u"Delete");
}

void KS_MarkupCommon::BuildUnitMenu() {
  // The handle can outlive its menu, since destroying a parent menu takes its popups along; IsMenu
  // filters out such a handle.
  if (unitMenu_ && IsMenu(unitMenu_)) DestroyMenu(unitMenu_);
  unitMenu_ = CreatePopupMenu();
  const UINT end = 0xFFFFFFFFu;
  auto item = [&](int command, const char16_t* text) {
    InsertMenuW(unitMenu_, end, MF_BYPOSITION | MF_STRING, command, text);
  };
  auto separator = [&] { InsertMenuW(unitMenu_, end, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr); };
  item(kCmdAsEnvironment, u"As Environment");
  separator();
  // The captions come from the unit table, and the lookup is dereferenced unchecked, so the table
  // must keep an entry for each command from 601 to 610.
  for (int command : {601, 602}) item(command, UnitByMenuCommand(command)->menuName);
  separator();
  for (int command : {603, 604, 605, 606}) item(command, UnitByMenuCommand(command)->menuName);
  separator();
  for (int command : {607, 608, 609, 610}) item(command, UnitByMenuCommand(command)->menuName);
  PrepareUnitMenu();
}

// Clears the ten unit marks first, because checking one item does not uncheck another. "As
// Environment" and a unit can be checked together: the first tells where the factor comes from,
// the second which unit matches the factor in use.
void KS_MarkupCommon::PrepareUnitMenu() {
  if (!unitMenu_) return;
  for (int command = 601; command <= 610; ++command) CheckMenuItem(unitMenu_, command, MF_BYCOMMAND | MF_UNCHECKED);
  // Zero or a negative factor means that no unit was chosen here; a factor equal to the module's
  // multiplier counts as the environment's too.
  const bool environment = unitFactor_ <= 0 || unitFactor_ == Module().unitMultiplier;
  CheckMenuItem(unitMenu_, kCmdAsEnvironment, MF_BYCOMMAND | (environment ? MF_CHECKED : MF_UNCHECKED));
  for (const MarkupUnit* u = MarkupUnitsBegin(); u != MarkupUnitsEnd(); ++u)
    if (u->factor == FactorInUse()) CheckMenuItem(unitMenu_, u->menuCommand, MF_BYCOMMAND | MF_CHECKED);
}

void KS_MarkupCommon::BuildAngleMenu() {
  if (angleMenu_ && IsMenu(angleMenu_)) DestroyMenu(angleMenu_);
  angleMenu_ = CreatePopupMenu();
  const UINT end = 0xFFFFFFFFu;
  InsertMenuW(angleMenu_, end, MF_BYPOSITION | MF_STRING, 500, u"Degree");
  InsertMenuW(angleMenu_, end, MF_BYPOSITION | MF_STRING, 510, u"Radians");
  InsertMenuW(angleMenu_, end, MF_BYPOSITION | MF_STRING, 520, u"Deg-Min-Sec");
  InsertMenuW(angleMenu_, end, MF_BYPOSITION | MF_STRING, 530, u"Grads");
}

// Works through contextMenu_, as a search by command also reaches the items of its submenus. Code
// 2, for example, checks 530, Grads; a code outside 0 to 3 leaves all four unchecked.
void KS_MarkupCommon::PrepareAngleMenu(int angleUnit) {
  if (!contextMenu_) return;
  for (int command : {500, 510, 520, 530}) CheckMenuItem(contextMenu_, command, MF_BYCOMMAND | MF_UNCHECKED);
  // Unit codes 0..3 are Degree, Radians, Grads, DegreeMinSec: 520 is code 3.
  static constexpr int kAngleItems[] = {500, 510, 530, 520};
  if (angleUnit >= 0 && angleUnit <= 3)
    CheckMenuItem(contextMenu_, kAngleItems[angleUnit], MF_BYCOMMAND | MF_CHECKED);
}

// Returns true for Stay On Top, Lock Position and Delete, and false for the rest, including unit
// changes. A false result therefore does not mean that nothing happened; command holds the chosen
// number, or 0 if the menu was dismissed.
bool KS_MarkupCommon::TrackContextMenu(LONG x, LONG y, int& command) {
  command = 0;
  if (!contextMenu_) return false;
  LONG sx = x, sy = y;
  HWND window = nullptr;
  // Without a control, x and y are used as screen coordinates and the menu has no owner window.
  if (control_) {
    control_->GetScreenCoordinates(x, y, &sx, &sy);
    control_->GetWinHandle(&window);
  }
  PrepareMenu();
  CheckMenuItem(contextMenu_, kCmdStayOnTop, MF_BYCOMMAND | (StaysFront() ? MF_CHECKED : MF_UNCHECKED));
  CheckMenuItem(contextMenu_, kCmdLockPosition, MF_BYCOMMAND | (lockPosition_ ? MF_CHECKED : MF_UNCHECKED));
  EnableMenuItem(contextMenu_, kCmdShowXText, MF_BYCOMMAND | (xtext_ ? MF_ENABLED : MF_GRAYED));
  MarkupGraph* graph = Graph();
  // Tips stay off while the menu is open. TPM_RETURNCMD makes the call block and return the chosen
  // number instead of posting it to the window.
  if (graph) graph->SetHoverTips(false);
  command = static_cast<int>(
      TrackPopupMenu(contextMenu_, TPM_RETURNCMD | TPM_RIGHTBUTTON, static_cast<int>(sx), static_cast<int>(sy), 0,
                     window, nullptr));
  // The graph is fetched again because messages are dispatched while the menu is open, and the
  // earlier pointer may no longer hold.
  if ((graph = Graph())) graph->SetHoverTips(true);
  auto complete = [&] {
    if (control_) control_->MarkupComplete(GetUnknown());
  };
  switch (command) {
    case kCmdAsEnvironment:
      // Any factor that is not positive selects the environment's unit; see the test in
      // PrepareUnitMenu.
      SetUnitFactor(-1);
      complete();
      return false;
    case 601:
      complete();
      SetUnitFactor(1);
      return false;
    case kCmdStayOnTop:
      ChangeStayFront(!StaysFront());
      // Reads StaysFront() again, so the mark shows the state that ChangeStayFront really left.
      CheckMenuItem(contextMenu_, kCmdStayOnTop, MF_BYCOMMAND | (StaysFront() ? MF_CHECKED : MF_UNCHECKED));
      complete();
      return true;
    case kCmdLockPosition:
      lockPosition_ = !lockPosition_;
      MarkChanged();
      CheckMenuItem(contextMenu_, kCmdLockPosition, MF_BYCOMMAND | (lockPosition_ ? MF_CHECKED : MF_UNCHECKED));
      complete();
      return true;
    case kCmdShowXText:
      if (xtext_) {
        // Takes the original x and y, not the converted screen position used for the menu.
        xtext_->ShowAt(static_cast<int>(x), static_cast<int>(y));
        if ((graph = Graph())) graph->SetShownXText(xtext_);
      }
      return false;
    case kCmdDelete:
      // Only flags the markup; nothing is destroyed here, so the object is still valid when the
      // caller gets true.
      deleted_ = true;
      return true;
    default:
      // Numbers outside this range, such as 0 or an item of the markup kind, pass through
      // untouched for the caller to handle.
      if (command >= 602 && command <= 610) {
        SetUnitFactor(UnitByMenuCommand(command)->factor);
        complete();
      }
      return false;
  }
}

}  // namespace ombra
