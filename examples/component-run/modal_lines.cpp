/*
 * Answers modal message boxes, popup menus and dialogs from a script, so that a run needs nobody
 * at the screen. Read checks the answers file line by line and sorts the lines into three queues:
 * menus, boxes and dialog actions. The modal callbacks then take from the front of their queue and
 * print what was shown or could not be applied. An empty queue falls back to a default button, no
 * menu choice or a cancelled dialog.
 */
#include "examples/component-run/modal_lines.h"

#include "examples/component-run/dialog_actions.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/ui/dialog.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window.h"
#include "utility/ui/vel_message_dlg.h"

namespace component_run {
namespace {

const char* ButtonName(int answer) {
  switch (answer) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "Abort";
    case IDRETRY: return "Retry";
    case IDYES: return "Yes";
    case IDNO: return "No";
    default: return "none";
  }
}

int ButtonOfName(const std::string& name) {
  if (name == "YES") return IDYES;
  if (name == "NO") return IDNO;
  if (name == "OK") return IDOK;
  if (name == "CANCEL") return IDCANCEL;
  return 0;
}

bool IsMenuId(const std::string& text) {
  // Nine digits at most keep the id within an int, so std::stoi in OnPopupMenu cannot throw out of
  // range: 999999999 still fits.
  return !text.empty() && text.size() <= 9 && std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// Whether a line is an answer: its kind and the value its kind needs.
bool IsAnswer(const std::string& line) {
  std::istringstream words(line);
  std::string kind, first;
  words >> kind >> first;
  if (kind == "menu") return IsMenuId(first);
  if (kind == "box") return ButtonOfName(first) != 0;
  return IsDialogAction(line);
}

void Print(ks::wstring_view caption, ks::wstring_view text, int answer) {
  std::printf("MessageBox \"%s\": %s -> %s\n", ks::ToUtf8(caption).c_str(), ks::ToUtf8(text).c_str(),
              ButtonName(answer));
  std::fflush(stdout);
}

}  // namespace

// Keeps the answerer that was installed before, which the destructor puts back; nested instances
// must therefore end in the reverse order of their creation.
ModalLines::ModalLines() : previous_(ks::ui::SetModalAnswerer(this)) {}

ModalLines::~ModalLines() { ks::ui::SetModalAnswerer(previous_); }

bool ModalLines::Read(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "the answers file " + path + " cannot be read";
    return false;
  }
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Blank lines are skipped but still counted, so the number in an error matches the file.
    if (line.empty()) continue;
    if (!IsAnswer(line)) {
      error = path + ":" + std::to_string(number) + ": not an answer: " + line;
      return false;
    }
    const std::string kind = line.substr(0, line.find(' '));
    (kind == "menu" ? menus_ : kind == "box" ? boxes_ : dialogs_).push_back(line);
  }
  return true;
}

int ModalLines::NextBox(int fallback) {
  if (boxes_.empty()) return fallback;
  // "box YES" has its space at 3, so the name is "YES" and the answer IDYES.
  const std::string name = boxes_.front().substr(boxes_.front().find(' ') + 1);
  boxes_.pop_front();
  return ButtonOfName(name);
}

bool ModalLines::OnModalIdle(HWND dialog) {
  if (GetDlgItem(dialog, VelMessageDlg::kMessage)) {
    WCHAR caption[512] = {}, text[1024] = {};
    GetWindowTextW(dialog, caption, 512);
    GetDlgItemTextW(dialog, VelMessageDlg::kMessage, text, 1024);
    const int answer = NextBox(IDOK);
    Print(ks::WView(caption), ks::WView(text), answer);
    EndDialog(dialog, answer);
    return true;
  }
  if (dialogs_.empty()) {
    EndDialog(dialog, IDCANCEL);
    return true;
  }
  // Copied and removed before it is applied, so that a modal loop opened by the action would start
  // with the next line instead of this one.
  const std::string action = dialogs_.front();
  dialogs_.pop_front();
  if (!ApplyDialogAction(dialog, action)) {
    std::printf("answer %s: the dialog has no such control or item\n", action.c_str());
    std::fflush(stdout);
  }
  return true;
}

int ModalLines::OnMessageBox(HWND, ks::wstring_view text, ks::wstring_view caption, UINT type) {
  const int answer = NextBox(ks::ui::DefaultMessageBoxButton(type));
  Print(caption, text, answer);
  return answer;
}

// A tracked popup is printed as "popup" and its items' ids, then answered
// by the next "menu ID" line (none: nothing chosen).
int ModalLines::OnPopupMenu(HMENU menu, int, int, HWND) {
  std::string line = "popup";
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    const UINT id = GetMenuItemID(menu, i);
    // Separators give id 0 and items that open a submenu give -1, so neither is listed.
    if (id != 0 && id != static_cast<UINT>(-1)) line += " " + std::to_string(id);
  }
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  if (menus_.empty()) return 0;
  const int id = std::stoi(menus_.front().substr(menus_.front().find(' ') + 1));
  menus_.pop_front();
  return id;
}

}  // namespace component_run
