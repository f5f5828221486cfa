/*
 * Checks one-line dialog answers and carries them out through the messages that typing, choosing
 * or clicking would cause. ApplyDialogAction runs IsDialogAction first, so its own parsing can
 * rely on well-formed numbers and colours. Keys are posted and act later; the other actions are
 * sent, so the dialog has handled them on return.
 */
#include "examples/component-run/dialog_actions.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "platform/ui/combo_box.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/styles.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/trackbar.h"
#include "platform/ui/window.h"

namespace component_run {
namespace {

// Nine digits at most keep the value within a 32-bit int, so reading it later cannot overflow.
// Signs are refused.
bool IsActionNumber(const std::string& text) {
  return !text.empty() && text.size() <= 9 &&
         std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

bool IsActionColour(const std::string& text) {
  return text.size() == 6 &&
         std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// What a key answer's NAME stands for; 0 for none.
WPARAM ActionKeyOfName(const std::string& name) {
  // The names match in capitals only. Otherwise a single character is raised to upper case,
  // because the virtual keys of letters and digits equal their ASCII codes: "a" gives 65, while
  // "up" gives 0.
  static const std::pair<const char*, WPARAM> kKeys[] = {
      {"RETURN", VK_RETURN}, {"ENTER", VK_RETURN}, {"ESCAPE", VK_ESCAPE}, {"UP", VK_UP}, {"DOWN", VK_DOWN},
      {"TAB", VK_TAB},       {"SPACE", VK_SPACE}};
  for (const auto& [key, code] : kKeys)
    if (name == key) return code;
  return name.size() == 1 ? static_cast<WPARAM>(std::toupper(static_cast<unsigned char>(name[0]))) : 0;
}

// As typing or choosing would: the control's dialog hears its change.
void NotifyChange(HWND control, WORD code) {
  // Goes to the control's direct parent, which for a control on a page is the page and not the
  // outer dialog.
  SendMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
               reinterpret_cast<LPARAM>(control));
}

bool IsShownDialog(HWND window) {
  WCHAR name[16] = {};
  return IsWindowVisible(window) && GetClassNameW(window, name, 16) > 0 && ks::wstring_view(name) == u"#32770";
}

}  // namespace

// Searches shown child dialogs first, then direct children, then the insides of the remaining
// children. When a shown and a hidden page both hold id 1001, the shown page's control is
// returned.
HWND FindDialogControl(HWND dialog, int id) {
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (IsShownDialog(child))
      if (HWND found = FindDialogControl(child, id)) return found;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (GetDlgCtrlID(child) == id) return child;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (!IsShownDialog(child))
      if (HWND found = FindDialogControl(child, id)) return found;
  return nullptr;
}

namespace {

}  // namespace

// Words beyond those checked are ignored. "text 1152" without a text is valid and empties the
// control.
bool IsDialogAction(const std::string& line) {
  std::istringstream words(line);
  std::string kind, first, second;
  words >> kind >> first >> second;
  if (kind == "click" || kind == "text") return IsActionNumber(first);
  if (kind == "key") return ActionKeyOfName(first) != 0;
  if (kind == "check" || kind == "select" || kind == "slider") return IsActionNumber(first) && IsActionNumber(second);
  if (kind == "color") return IsActionColour(first);
  return false;
}

bool ApplyDialogAction(HWND dialog, const std::string& action) {
  if (!IsDialogAction(action)) return false;
  std::istringstream words(action);
  std::string kind;
  words >> kind;
  if (kind == "key") {
    std::string name;
    words >> name;
    // A key needs no control, so it is posted before any id is read.
    return ks::ui::PostKey(nullptr, ActionKeyOfName(name)) != FALSE;
  }
  if (kind == "color") {
    std::string hex;
    words >> hex;
    const unsigned long rgb = std::stoul(hex, nullptr, 16);
    const int edits[] = {kColorRedEdit, kColorGreenEdit, kColorBlueEdit};
    for (int channel = 0; channel < 3; ++channel) {
      // Shifts of 16, 8 and 0 pick red, green and blue: "FF8000" writes 255, 128 and 0. Each edit
      // is notified before OK is clicked, so the dialog can take up the values.
      SetDlgItemTextW(dialog, edits[channel], ks::ToUtf16(std::to_string((rgb >> (16 - 8 * channel)) & 0xFF)).c_str());
      NotifyChange(GetDlgItem(dialog, edits[channel]), EN_CHANGE);
    }
    SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    return true;
  }
  int id = 0;
  words >> id;
  HWND control = FindDialogControl(dialog, id);
  if (!control) return false;
  if (kind == "click") {
    SendMessageW(control, BM_CLICK, 0, 0);
  } else if (kind == "text") {
    std::string text;
    // Skips the blanks after the id, then takes the rest of the line, inner blanks included.
    std::getline(words >> std::ws, text);
    SetWindowTextW(control, ks::ToUtf16(text).c_str());
    NotifyChange(control, EN_CHANGE);
  } else if (kind == "check") {
    int value = 0;
    words >> value;
    // BM_SETCHECK changes the box without telling its parent, so no click handler runs.
    SendMessageW(control, BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
  } else if (kind == "slider") {
    int position = 0;
    words >> position;
    SendMessageW(control, TBM_SETPOS, TRUE, position);
    // TBM_SETPOS sends no notification, so this one follows. Its position word is 0; a handler
    // must ask the trackbar for the position.
    SendMessageW(GetParent(control), WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(control));
  } else {
    // Only "select" is left here. CB_SETCURSEL does not send CBN_SELCHANGE itself, and an index
    // outside the list fails without notifying.
    int index = 0;
    words >> index;
    if (SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0) == CB_ERR) return false;
    NotifyChange(control, CBN_SELCHANGE);
  }
  return true;
}

}  // namespace component_run
