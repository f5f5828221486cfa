// component-run's answers to modal UI. Every message box and every message
// dialog of the utility library is printed as
//   MessageBox "CAPTION": TEXT -> ANSWER
// and answered with the next "box" answer, else its default button (a
// message dialog with OK); a popup menu takes the next "menu" answer, else
// nothing; any other dialog takes the next dialog answers, one each time
// its loop is idle, and is cancelled once none is left, as a headless run
// does.
//
//   component_run::ModalLines lines;    // installed for its lifetime
//   if (!lines.Read("answers.txt", error)) ...
//
// The answers file holds one a line, in order, as ui-run's: "menu ID",
// "box YES|NO|OK|CANCEL", and on the innermost modal dialog "click ID",
// "key NAME", "text ID TEXT", "check ID 0|1", "select ID INDEX",
// "color RRGGBB" (the colour dialog's colour, then OK) and "slider ID POS".
#pragma once

#include <deque>
#include <string>

#include "platform/ui/modal_script.h"

namespace component_run {

class ModalLines final : public ks::ui::ModalAnswerer {
 public:
  ModalLines();
  ~ModalLines() override;
  ModalLines(const ModalLines&) = delete;
  ModalLines& operator=(const ModalLines&) = delete;

  // False with `error` set (the file and line) for a file that cannot be
  // read or a line that is no answer.
  bool Read(const std::string& path, std::string& error);

  bool OnModalIdle(HWND dialog) override;
  int OnMessageBox(HWND owner, ks::wstring_view text, ks::wstring_view caption, UINT type) override;
  int OnPopupMenu(HMENU menu, int x, int y, HWND owner) override;

 private:
  // The next box answer's button, else `fallback`.
  int NextBox(int fallback);

  std::deque<std::string> menus_;
  std::deque<std::string> boxes_;
  std::deque<std::string> dialogs_;
  ks::ui::ModalAnswerer* previous_;
};

}  // namespace component_run
