/*
 * Walks the windows below a component and prints what its list views, tree views, command bars,
 * panes and shortcut bars show, or acts on them and on the newest modeless dialog. The printing
 * half passes a visitor down the window tree and turns each find into one line, with rectangles
 * mapped to the component's pixels. The acting half looks up its target by id or text, prints why
 * and returns false when there is none, and otherwise prints the step and returns true. Clicks on
 * lists and trees are posted, so they take effect only once the caller runs its message loop,
 * while bar commands run before the function returns.
 */
#include "examples/component-run/control_steps.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

#include "examples/component-run/dialog_actions.h"
#include "platform/base/wstr.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/dialog.h"
#include "platform/ui/shortcut_bar.h"
#include "platform/ui/input.h"
#include "platform/ui/list_view.h"
#include "platform/ui/styles.h"
#include "platform/ui/tree_view.h"
#include "platform/ui/window.h"

namespace component_run {
namespace {

// The comparison is exact and case-sensitive. A class name of 64 characters or more is cut to 63
// by the buffer.
bool HasClass(HWND window, ks::wstring_view name) {
  WCHAR buffer[64] = {};
  return GetClassNameW(window, buffer, 64) > 0 && ks::wstring_view(buffer) == name;
}

// Every descendant of `parent`, depth first, in the order of their siblings.
void ForEachDescendant(HWND parent, const std::function<void(HWND)>& visit) {
  // The visitor runs before the window's children and next sibling are looked up, so it must not
  // destroy or reorder the window it is given.
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    visit(child);
    ForEachDescendant(child, visit);
  }
}

void ForEachOfClass(HWND parent, ks::wstring_view name, const std::function<void(HWND)>& visit) {
  ForEachDescendant(parent, [&](HWND window) {
    if (HasClass(window, name)) visit(window);
  });
}

// "X,Y,W,H" of a client rectangle of `window` in `component`'s pixels.
std::string RectText(HWND window, HWND component, RECT rect) {
  // Tested before mapping, because an empty rectangle would otherwise come out at its window's
  // offset instead of as zeros. A rectangle 10,20 to 110,40 in a list placed at 5,30 of the
  // component gives "15,50,100,20".
  if (rect.right <= rect.left || rect.bottom <= rect.top) return "0,0,0,0";
  // A RECT is laid out as two POINTs, so both corners are mapped in one call.
  MapWindowPoints(window, component, reinterpret_cast<POINT*>(&rect), 2);
  return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right - rect.left) +
         "," + std::to_string(rect.bottom - rect.top);
}

std::string ListCell(HWND list, int row, int column) {
  // The buffer is cleared first, so a cell that cannot be read gives an empty string; longer texts
  // are cut at 1023 characters.
  WCHAR text[1024] = {};
  ListView_GetItemText(list, row, column, text, 1024);
  return ks::ToUtf8(text);
}

void PrintListView(HWND list, HWND component) {
  std::printf("list %d\n", GetDlgCtrlID(list));
  // The column count is found by asking for the width of column 0, 1, 2 and so on until the list
  // refuses an index.
  int columns = 0;
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH;
  while (SendMessageW(list, LVM_GETCOLUMNW, columns, reinterpret_cast<LPARAM>(&column))) ++columns;
  const int rows = ListView_GetItemCount(list);
  for (int row = 0; row < rows; ++row) {
    // LVM_GETITEMRECT reads the wanted part of the row from `left` before it overwrites the
    // rectangle. On failure the rectangle is emptied, so that this request code is not printed as
    // a coordinate.
    RECT bounds{LVIR_BOUNDS, 0, 0, 0};
    if (!SendMessageW(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&bounds))) bounds = RECT{};
    // The first cell is read whatever the column count is, so a list without columns still prints
    // its item texts.
    std::string cells = ListCell(list, row, 0);
    for (int column = 1; column < columns; ++column) {
      cells += '\t';
      cells += ListCell(list, row, column);
    }
    std::printf("row %d %s %s %s\n", row, ListView_GetItemState(list, row, LVIS_SELECTED) ? "s" : "-",
                RectText(list, component, bounds).c_str(), cells.c_str());
  }
}

// Prints the items under `parent` and calls itself for each one's children. Collapsed branches are
// walked too: their items are listed with the rectangle 0,0,0,0, since the tree has no place for
// them on screen.
void PrintTreeItems(HWND tree, HWND component, HTREEITEM parent, int depth) {
  for (HTREEITEM item = TreeView_GetChild(tree, parent); item; item = TreeView_GetNextItem(tree, item, TVGN_NEXT)) {
    WCHAR text[1024] = {};
    TVITEMW info{};
    info.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_STATE | TVIF_CHILDREN;
    info.hItem = item;
    info.stateMask = TVIS_SELECTED;
    info.pszText = text;
    info.cchTextMax = 1024;
    TreeView_GetItem(tree, &info);
    // The children are counted by walking them, because cChildren only tells whether the item has
    // some, not how many.
    int children = 0;
    for (HTREEITEM child = TreeView_GetChild(tree, item); child; child = TreeView_GetNextItem(tree, child, TVGN_NEXT))
      ++children;
    // TVM_GETITEMRECT takes the item's handle in the first bytes of the rectangle it fills, hence
    // the copy. TRUE asks for the text's rectangle rather than the whole line. The message fails
    // for an item that is not visible.
    RECT bounds{};
    std::memcpy(&bounds, &item, sizeof item);  // the item goes in the rectangle
    if (!SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&bounds))) bounds = RECT{};
    // An item that claims children but holds none yet prints "+". One with three inserted children
    // prints "3", and one with neither prints "0".
    const std::string count = children == 0 && info.cChildren != 0 ? "+" : std::to_string(children);
    std::printf("item %d %s %s %s %s\n", depth, (info.state & TVIS_SELECTED) ? "s" : "-", count.c_str(),
                RectText(tree, component, bounds).c_str(), ks::ToUtf8(text).c_str());
    PrintTreeItems(tree, component, item, depth + 1);
  }
}

// Every control of `bar` and of the drop-downs under it, in order.
void ForEachBarControl(const ks::ui::CommandBar& bar, const std::function<void(ks::ui::CommandBarControl&)>& visit) {
  for (const auto& control : bar.Controls().All()) {
    visit(*control);
    if (const ks::ui::CommandBar* dropDown = control->DropDown()) ForEachBarControl(*dropDown, visit);
  }
}

// The visitor also gets the window that holds the bars, which callers need to map a control's
// bounds. The shared pointer keeps the bars alive during the visit, and Item counts from 1.
void ForEachCommandBarControl(HWND component, const std::function<void(HWND, ks::ui::CommandBarControl&)>& visit) {
  ForEachOfClass(component, ks::ui::kCommandBarsClass, [&](HWND window) {
    const std::shared_ptr<ks::ui::CommandBars> bars = ks::ui::CommandBarsOf(window);
    if (!bars) return;
    for (size_t i = 1; i <= bars->Count(); ++i)
      ForEachBarControl(*bars->Item(i), [&](ks::ui::CommandBarControl& control) { visit(window, control); });
  });
}

// The "-" for an empty parameter keeps the number of blank-separated fields before the caption
// constant.
std::string BarParameter(const ks::ui::CommandBarControl& control) {
  if (control.Type() == ks::ui::CommandBarControlType::kComboBox) return std::to_string(control.ListIndex());
  return control.Parameter().empty() ? "-" : ks::ToUtf8(control.Parameter());
}

// The newest visible modeless dialog: the newest dialog-class top-level
// window (while no modal loop runs, every dialog is modeless).
HWND NewestModelessDialog() {
  // Each match overwrites the one before and the callback returns TRUE to go on, so the last
  // window enumerated wins. "Newest" therefore depends on EnumWindows listing older windows first.
  // The lambda captures nothing, as it must convert to a plain function pointer; the result
  // travels through the LPARAM.
  HWND newest = nullptr;
  EnumWindows(
      [](HWND window, LPARAM found) -> BOOL {
        if (IsWindowVisible(window) && HasClass(window, u"#32770")) *reinterpret_cast<HWND*>(found) = window;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&newest));
  return newest;
}

std::string WindowText(HWND window) {
  WCHAR text[1024] = {};
  GetWindowTextW(window, text, 1024);
  return ks::ToUtf8(text);
}

// The walk cannot stop early, so later matches are visited and ignored. The result is the first in
// depth-first order, or null.
HWND FirstOfClass(HWND component, ks::wstring_view name) {
  HWND found = nullptr;
  ForEachOfClass(component, name, [&](HWND window) {
    if (!found) found = window;
  });
  return found;
}

std::string ItemText(HWND tree, HTREEITEM item) {
  WCHAR text[1024] = {};
  TVITEMW info{};
  info.mask = TVIF_HANDLE | TVIF_TEXT;
  info.hItem = item;
  info.pszText = text;
  info.cchTextMax = 1024;
  TreeView_GetItem(tree, &info);
  return ks::ToUtf8(text);
}

// The row whose first cell is `name`; -1 for none.
int RowNamed(HWND list, const std::string& name) {
  // The match is exact and case-sensitive; of several rows with the same name the topmost is
  // taken.
  const int rows = ListView_GetItemCount(list);
  for (int row = 0; row < rows; ++row)
    if (ListCell(list, row, 0) == name) return row;
  return -1;
}

// A point inside the row's name cell.
POINT RowPoint(HWND list, int row) {
  // The point is 30 pixels from the row's left edge at half its height: bounds 0,20 to 200,38 give
  // 30,29.
  RECT bounds{LVIR_BOUNDS, 0, 0, 0};
  SendMessageW(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&bounds));
  return POINT{bounds.left + 30, (bounds.top + bounds.bottom) / 2};
}

// The button's own flag goes with the press but not with the release, as Windows reports the state
// after each event. Any press other than WM_RBUTTONDOWN, a left double click included, counts as
// the left button. `keys` holds modifiers such as MK_CONTROL and goes with both.
void PostClick(HWND window, POINT at, UINT down, UINT up, WPARAM keys) {
  ks::ui::PostMouse(window, down, at.x, at.y, keys | (down == WM_RBUTTONDOWN ? MK_RBUTTON : MK_LBUTTON));
  ks::ui::PostMouse(window, up, at.x, at.y, keys);
}

// Returns false so that a caller can print the reason and fail in one statement.
bool NoList(const char* step) {
  std::printf("%s: the component shows no list view\n", step);
  return false;
}

}  // namespace

void PrintListViews(HWND component) {
  ForEachOfClass(component, WC_LISTVIEWW, [&](HWND list) { PrintListView(list, component); });
}

void PrintTreeViews(HWND component) {
  ForEachOfClass(component, WC_TREEVIEWW, [&](HWND tree) {
    std::printf("tree %d\n", GetDlgCtrlID(tree));
    PrintTreeItems(tree, component, TVI_ROOT, 0);
  });
}

void PrintCommandBars(HWND component) {
  ForEachCommandBarControl(component, [&](HWND window, ks::ui::CommandBarControl& control) {
    // A control that is not shown gets an empty rectangle, which RectText prints as zeros; its
    // stored bounds are not used.
    const RECT bounds = control.Shown() ? control.Bounds() : RECT{};
    std::printf("bar %d %s %s %s %s %s\n", control.Id(), RectText(window, component, bounds).c_str(),
                control.Enabled() ? "enabled" : "disabled", control.Checked() ? "checked" : "-",
                BarParameter(control).c_str(), ks::ToUtf8(control.Caption()).c_str());
  });
}

// The panes a component lays over its view are modeless dialogs among its
// windows, told apart by their controls: the task bar holds its prompt
// (1103) and repeat box (1104), the results pane its close button (1107)
// and its text in the unnamed static.
void PrintPanes(HWND component) {
  auto text = [](HWND dialog, int id) {
    WCHAR buffer[1025] = {};
    GetDlgItemTextW(dialog, id, buffer, 1025);
    return ks::ToUtf8(ks::WView(buffer));
  };
  // GetDlgItem looks only at direct children, so a pane matches by itself and the windows around
  // it do not. IsWindowVisible is false as well when a parent is hidden.
  ForEachDescendant(component, [&](HWND window) {
    const char* shown = IsWindowVisible(window) ? "shown" : "hidden";
    if (GetDlgItem(window, 1103) && GetDlgItem(window, 1104))
      std::printf("taskbar %s \"%s\"\n", shown, text(window, 1103).c_str());
    else if (GetDlgItem(window, 1107) && GetDlgItem(window, 0xFFFF))
      std::printf("results %s \"%s\"\n", shown, text(window, 0xFFFF).c_str());
  });
}

void PrintNavigationItems(HWND component) {
  ForEachOfClass(component, ks::ui::kShortcutBarClass, [&](HWND window) {
    const std::shared_ptr<ks::ui::ShortcutBar> bar = ks::ui::ShortcutBarOf(window);
    if (!bar) return;
    for (size_t i = 1; i <= bar->Count(); ++i) {
      const std::shared_ptr<ks::ui::ShortcutBarItem> item = bar->Item(i);
      if (!item) continue;
      std::printf("navitem %d %s %s %s\n", item->Id(), item->Enabled() ? "enabled" : "disabled",
                  item->Selected() ? "selected" : "-", ks::ToUtf8(item->Caption()).c_str());
    }
  });
}

// Finds the control, sets the list index if one is given, then executes it. Each check fails the
// step before Execute is reached.
bool RunBarCommand(HWND component, int id, int index) {
  std::shared_ptr<ks::ui::CommandBarControl> found;
  ForEachCommandBarControl(component, [&](HWND, ks::ui::CommandBarControl& control) {
    // The first control with the id wins, and it alone decides whether the step is refused as
    // disabled. The shared pointer keeps it alive through Execute, even if the command removes it
    // from its bar.
    if (!found && control.Id() == id) found = control.shared_from_this();
  });
  if (!found) {
    std::printf("command %d: no control of the command bars has this id\n", id);
    return false;
  }
  if (!found->Enabled()) {
    std::printf("command %d: the control is disabled\n", id);
    return false;
  }
  // The type is tested first, so SetListIndex is called on combo boxes only. A negative index
  // skips the whole test.
  if (index >= 0 && (found->Type() != ks::ui::CommandBarControlType::kComboBox || !found->SetListIndex(index))) {
    std::printf("command %d: no list entry %d\n", id, index);
    return false;
  }
  // The line is printed after Execute returns, so anything the command prints itself comes before
  // it.
  found->Execute();
  std::printf("command %d\n", id);
  return true;
}

// Turns the first "=" into a blank: "text 1152=plan.3D" becomes "text 1152 plan.3D", and "text
// 5=a=b" becomes "text 5 a=b". "click 1" passes unchanged.
std::string DialogAnswerOfStep(const std::string& action) {
  const size_t blank = action.find(' ');
  if (blank == std::string::npos || blank + 1 == action.size()) return {};
  const std::string kind = action.substr(0, blank);
  std::string rest = action.substr(blank + 1);
  const size_t equals = rest.find('=');
  const bool valued = kind == "text" || kind == "check" || kind == "select";
  // The kinds with a value must have an "=" and click and key must not. Other kinds, such as
  // "color" and "slider", are refused here although IsDialogAction knows them.
  if (valued != (equals != std::string::npos) || (kind != "click" && kind != "key" && !valued)) return {};
  if (valued) rest[equals] = ' ';
  const std::string answer = kind + " " + rest;
  return IsDialogAction(answer) ? answer : std::string();
}

bool RunModelessDialogAction(const std::string& action) {
  HWND dialog = NewestModelessDialog();
  if (!dialog) {
    std::printf("dialog %s: no modeless dialog is open\n", action.c_str());
    return false;
  }
  // A malformed action becomes an empty string, which ApplyDialogAction refuses, so this message
  // covers both a bad spelling and a missing control.
  if (!ApplyDialogAction(dialog, DialogAnswerOfStep(action))) {
    std::printf("dialog %s: the dialog has no such control or item\n", action.c_str());
    return false;
  }
  std::printf("dialog %s\n", action.c_str());
  return true;
}

// Goes down one level per name. For "Plan/Walls" it finds "Plan" among the roots, expands it, then
// finds "Walls" among its children and clicks that. An item whose text contains "/" cannot be
// named.
bool SelectTreePath(HWND component, const std::string& path) {
  HWND tree = FirstOfClass(component, WC_TREEVIEWW);
  if (!tree) {
    std::printf("tree-select %s: the component shows no tree view\n", path.c_str());
    return false;
  }
  HTREEITEM item = TVI_ROOT;
  size_t from = 0;
  for (;;) {
    const size_t slash = path.find('/', from);
    const std::string name = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
    HTREEITEM child = TreeView_GetChild(tree, item);
    while (child && ItemText(tree, child) != name) child = TreeView_GetNextItem(tree, child, TVGN_NEXT);
    if (!child) {
      std::printf("tree-select %s: no item %s\n", path.c_str(), name.c_str());
      return false;
    }
    item = child;
    if (slash == std::string::npos) break;
    // Expanded before the next name is looked up, since a tree may insert children only on
    // expansion, and since the last item needs a rectangle to be clicked. The last item itself is
    // not expanded.
    TreeView_Expand(tree, item, TVE_EXPAND);
    from = slash + 1;
  }
  RECT bounds{};
  std::memcpy(&bounds, &item, sizeof item);  // the item goes in the rectangle
  if (!SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&bounds))) {
    std::printf("tree-select %s: the item is not shown\n", path.c_str());
    return false;
  }
  PostClick(tree, POINT{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2}, WM_LBUTTONDOWN,
            WM_LBUTTONUP, 0);
  std::printf("tree-select %s\n", path.c_str());
  return true;
}

// Posts one click per name as it goes. If a later name has no row the step fails, but the clicks
// for the names before it are already posted.
bool SelectRows(HWND component, const std::string& names) {
  HWND list = FirstOfClass(component, WC_LISTVIEWW);
  if (!list) return NoList("row-select");
  size_t from = 0;
  for (bool first = true;; first = false) {
    const size_t semicolon = names.find(';', from);
    const std::string name = names.substr(from, semicolon == std::string::npos ? std::string::npos : semicolon - from);
    const int row = RowNamed(list, name);
    if (row < 0) {
      std::printf("row-select %s: no row %s\n", names.c_str(), name.c_str());
      return false;
    }
    // The plain first click replaces the old selection; Ctrl on the others adds to it.
    PostClick(list, RowPoint(list, row), WM_LBUTTONDOWN, WM_LBUTTONUP, first ? 0 : MK_CONTROL);
    if (semicolon == std::string::npos) break;
    from = semicolon + 1;
  }
  std::printf("row-select %s\n", names.c_str());
  return true;
}

bool ActivateRow(HWND component, const std::string& name) {
  HWND list = FirstOfClass(component, WC_LISTVIEWW);
  if (!list) return NoList("row-activate");
  const int row = RowNamed(list, name);
  if (row < 0) {
    std::printf("row-activate %s: no such row\n", name.c_str());
    return false;
  }
  const POINT at = RowPoint(list, row);
  // Windows delivers a double click as press, release, double-click message, release, where the
  // third message stands in for a second press. Both clicks use the same point.
  PostClick(list, at, WM_LBUTTONDOWN, WM_LBUTTONUP, 0);
  PostClick(list, at, WM_LBUTTONDBLCLK, WM_LBUTTONUP, 0);
  std::printf("row-activate %s\n", name.c_str());
  return true;
}

bool RightClickRow(HWND component, const std::string& name) {
  HWND list = FirstOfClass(component, WC_LISTVIEWW);
  if (!list) return NoList("row-rclick");
  POINT at{};
  if (name.empty()) {
    const int rows = ListView_GetItemCount(list);
    RECT client{};
    GetClientRect(list, &client);
    RECT last{LVIR_BOUNDS, 0, 0, 0};
    // Five pixels below the last row, or half the client height when the list is empty. With the
    // last row ending at 58 the click goes to 63; in a client area 60 high that lies outside, and
    // the step is refused.
    const LONG below = rows > 0 && SendMessageW(list, LVM_GETITEMRECT, rows - 1, reinterpret_cast<LPARAM>(&last))
                           ? last.bottom + 5 : client.bottom / 2;
    if (below >= client.bottom) {
      std::printf("row-rclick: the rows fill the list\n");
      return false;
    }
    at = POINT{client.right / 2, below};
  } else {
    const int row = RowNamed(list, name);
    if (row < 0) {
      std::printf("row-rclick %s: no such row\n", name.c_str());
      return false;
    }
    at = RowPoint(list, row);
  }
  PostClick(list, at, WM_RBUTTONDOWN, WM_RBUTTONUP, 0);
  std::printf("row-rclick %s\n", name.c_str());
  return true;
}

bool ClickColumn(HWND component, int column) {
  HWND list = FirstOfClass(component, WC_LISTVIEWW);
  if (!list) return NoList("column-click");
  // The column's left edge is the sum of the widths before it: with widths 100 and 60, column 1
  // starts at 100 and is clicked at x 130.
  int left = 0;
  for (int c = 0; c < column; ++c) left += static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, c, 0));
  const int width = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, column, 0));
  // An index past the last column and a column of zero width are both refused here.
  if (width <= 0) {
    std::printf("column-click %d: no such column\n", column);
    return false;
  }
  PostClick(list, POINT{left + width / 2, 5}, WM_LBUTTONDOWN, WM_LBUTTONUP, 0);
  std::printf("column-click %d\n", column);
  return true;
}

bool DumpModelessDialog() {
  HWND dialog = NewestModelessDialog();
  if (!dialog) {
    std::printf("dialog-dump: no modeless dialog is open\n");
    return false;
  }
  // Only the windows below the dialog are listed, not the dialog itself. The ids printed are those
  // the dialog actions take.
  ForEachDescendant(dialog, [](HWND control) {
    WCHAR name[64] = {};
    GetClassNameW(control, name, 64);
    std::printf("control %d %s %s\n", GetDlgCtrlID(control), ks::ToUtf8(name).c_str(), WindowText(control).c_str());
  });
  return true;
}

}  // namespace component_run
