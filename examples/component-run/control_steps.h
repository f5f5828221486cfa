// component-run's steps over the window layer's common controls inside a
// hosted component, for any component; rectangles are in the component
// window's client pixels (0,0,0,0 for what is not shown).
//
//   --list-views    per list view "list ID", then per row
//                   "row I SEL X,Y,W,H CELL<TAB>CELL..." (SEL s or -)
//   --tree-views    per tree view "tree ID", then per item, depth first,
//                   "item DEPTH SEL CHILDREN X,Y,W,H TEXT" (CHILDREN the
//                   items under it, or + for children not filled in yet)
//   --bar           per control of the command bars and their drop-downs
//                   "bar ID X,Y,W,H enabled|disabled checked|- PARAM CAPTION"
//                   (PARAM a combo box's list index, else the parameter
//                   text, - when empty)
//   --command ID[:INDEX]  the control's Execute, as choosing it does (a
//                   combo box's list index set first); "command ID"
//   --dialog ACTION on the newest modeless dialog: "text ID=TEXT", "click
//                   ID", "check ID=0|1", "select ID=INDEX", "key NAME"
//   --dialog-dump   "control ID CLASS TEXT" for every control of the newest
//                   modeless dialog, depth first
//   --panes         the panes laid over a view, modeless dialogs told by
//                   their controls: "taskbar shown|hidden "PROMPT"" (prompt
//                   1103, repeat 1104), "results shown|hidden "TEXT"" (close
//                   1107, the text in the unnamed static)
//   --navbar        per item of each shortcut bar
//                   "navitem ID enabled|disabled selected|- CAPTION"
//
// Input on the first list view and tree view, as posted mouse messages at
// the row's or item's rectangle (what a person's clicks give):
//   --tree-select PATH     the item of PATH (item texts from a root joined
//                          by "/"), the items on the way expanded, clicked
//   --row-select NAME[;NAME...]  the row of the first NAME clicked, the others
//                          clicked with Ctrl held
//   --row-activate NAME    a double click on the row
//   --row-rclick NAME      a right click on the row; an empty NAME clicks
//                          the list below its last row (a popup menu takes
//                          the next "menu ID" answer)
//   --column-click N       a click on column N's header (from 0)
// Each prints the step ("tree-select PATH").
//
// Each returns false (with a line saying why) when there is nothing to act
// on: no such control, no modeless dialog, a disabled command.
#pragma once

#include <string>

#include "platform/ui/window_types.h"

namespace component_run {

void PrintListViews(HWND component);
void PrintTreeViews(HWND component);
void PrintCommandBars(HWND component);
void PrintPanes(HWND component);
void PrintNavigationItems(HWND component);
// `index` below 0: none given.
bool RunBarCommand(HWND component, int id, int index);
// `action` as the step spells it (control_steps' "text ID=TEXT").
bool RunModelessDialogAction(const std::string& action);
bool DumpModelessDialog();
bool SelectTreePath(HWND component, const std::string& path);
bool SelectRows(HWND component, const std::string& names);
bool ActivateRow(HWND component, const std::string& name);
bool RightClickRow(HWND component, const std::string& name);
bool ClickColumn(HWND component, int column);

// The answers' spelling of a step's dialog action ("text ID TEXT"); empty
// when it is malformed.
std::string DialogAnswerOfStep(const std::string& action);

}  // namespace component_run
