#include "examples/component-run/control_steps.h"

#include <cstdio>
#include <functional>
#include <memory>

#include "examples/component-run/dialog_actions.h"
#include "platform/base/wstr.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/list_view.h"
#include "platform/ui/styles.h"
#include "platform/ui/tree_view.h"
#include "platform/ui/window.h"

namespace component_run {
namespace {

bool HasClass(HWND window, ks::wstring_view name) {
  WCHAR buffer[64] = {};
  return GetClassNameW(window, buffer, 64) > 0 && ks::wstring_view(buffer) == name;
}

// Every descendant of `parent`, depth first, in the order of their siblings.
void ForEachDescendant(HWND parent, const std::function<void(HWND)>& visit) {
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
  if (rect.right <= rect.left || rect.bottom <= rect.top) return "0,0,0,0";
  MapWindowPoints(window, component, reinterpret_cast<POINT*>(&rect), 2);
  return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right - rect.left) +
         "," + std::to_string(rect.bottom - rect.top);
}

std::string ListCell(HWND list, int row, int column) {
  WCHAR text[1024] = {};
  ListView_GetItemText(list, row, column, text, 1024);
  return ks::ToUtf8(text);
}

void PrintListView(HWND list, HWND component) {
  std::printf("list %d\n", GetDlgCtrlID(list));
  int columns = 0;
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH;
  while (SendMessageW(list, LVM_GETCOLUMNW, columns, reinterpret_cast<LPARAM>(&column))) ++columns;
  const int rows = ListView_GetItemCount(list);
  for (int row = 0; row < rows; ++row) {
    RECT bounds{LVIR_BOUNDS, 0, 0, 0};
    if (!SendMessageW(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&bounds))) bounds = RECT{};
    std::string cells = ListCell(list, row, 0);
    for (int column = 1; column < columns; ++column) cells += "\t" + ListCell(list, row, column);
    std::printf("row %d %s %s %s\n", row, ListView_GetItemState(list, row, LVIS_SELECTED) ? "s" : "-",
                RectText(list, component, bounds).c_str(), cells.c_str());
  }
}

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
    int children = 0;
    for (HTREEITEM child = TreeView_GetChild(tree, item); child; child = TreeView_GetNextItem(tree, child, TVGN_NEXT))
      ++children;
    RECT bounds{};
    *reinterpret_cast<HTREEITEM*>(&bounds) = item;
    if (!SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&bounds))) bounds = RECT{};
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

void ForEachCommandBarControl(HWND component, const std::function<void(HWND, ks::ui::CommandBarControl&)>& visit) {
  ForEachOfClass(component, ks::ui::kCommandBarsClass, [&](HWND window) {
    const std::shared_ptr<ks::ui::CommandBars> bars = ks::ui::CommandBarsOf(window);
    if (!bars) return;
    for (size_t i = 1; i <= bars->Count(); ++i)
      ForEachBarControl(*bars->Item(i), [&](ks::ui::CommandBarControl& control) { visit(window, control); });
  });
}

std::string BarParameter(const ks::ui::CommandBarControl& control) {
  if (control.Type() == ks::ui::CommandBarControlType::kComboBox) return std::to_string(control.ListIndex());
  return control.Parameter().empty() ? "-" : ks::ToUtf8(control.Parameter());
}

// The newest visible modeless dialog: the newest dialog-class top-level
// window (while no modal loop runs, every dialog is modeless).
HWND NewestModelessDialog() {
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
    const RECT bounds = control.Shown() ? control.Bounds() : RECT{};
    std::printf("bar %d %s %s %s %s %s\n", control.Id(), RectText(window, component, bounds).c_str(),
                control.Enabled() ? "enabled" : "disabled", control.Checked() ? "checked" : "-",
                BarParameter(control).c_str(), ks::ToUtf8(control.Caption()).c_str());
  });
}

bool RunBarCommand(HWND component, int id, int index) {
  std::shared_ptr<ks::ui::CommandBarControl> found;
  ForEachCommandBarControl(component, [&](HWND, ks::ui::CommandBarControl& control) {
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
  if (index >= 0 && (found->Type() != ks::ui::CommandBarControlType::kComboBox || !found->SetListIndex(index))) {
    std::printf("command %d: no list entry %d\n", id, index);
    return false;
  }
  found->Execute();
  std::printf("command %d\n", id);
  return true;
}

std::string DialogAnswerOfStep(const std::string& action) {
  const size_t blank = action.find(' ');
  if (blank == std::string::npos || blank + 1 == action.size()) return {};
  const std::string kind = action.substr(0, blank);
  std::string rest = action.substr(blank + 1);
  const size_t equals = rest.find('=');
  const bool valued = kind == "text" || kind == "check" || kind == "select";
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
  if (!ApplyDialogAction(dialog, DialogAnswerOfStep(action))) {
    std::printf("dialog %s: the dialog has no such control or item\n", action.c_str());
    return false;
  }
  std::printf("dialog %s\n", action.c_str());
  return true;
}

bool DumpModelessDialog() {
  HWND dialog = NewestModelessDialog();
  if (!dialog) {
    std::printf("dialog-dump: no modeless dialog is open\n");
    return false;
  }
  ForEachDescendant(dialog, [](HWND control) {
    WCHAR name[64] = {};
    GetClassNameW(control, name, 64);
    std::printf("control %d %s %s\n", GetDlgCtrlID(control), ks::ToUtf8(name).c_str(), WindowText(control).c_str());
  });
  return true;
}

}  // namespace component_run
