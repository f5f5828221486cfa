// view3d-run's menu and dialog options, run in the order given among the
// script options (script_options.h):
//
//   --menu NAME         prints a menu as the control shows it (brought up to
//                       date first): full, short, file, more, tools, views,
//                       viewports, help (through a right click at the view's
//                       centre), ruler and units (a right click on the left
//                       ruler band: a standard view with the ruler shown);
//                       grid and advanced belong to no menu the control shows
//   --choose ID         a right click at the view's centre answered with ID,
//                       then the command the control parked runs; prints
//                       "chose ID"
//   --answer-file PATH  the next file dialog takes PATH and OK
//
// A menu prints one item a line, two spaces of indent per level:
//   110 "Rotate" checked          ID, text and the words checked, greyed, default
//   -                             a separator
//   > "Views"                     a popup, its items below it
//
// RunAnswerer answers the modal UI of the whole run: it prints each message
// box ("MessageBox "CAPTION": TEXT", answered with its default button),
// takes the menus and dialogs these options ask for, and hands the rest to
// the answerer installed before it (the headless default, or the screen
// with --window).
#pragma once

#include <functional>
#include <string>

#include "platform/ui/modal_script.h"
#include "viewer3d/iorbis.h"

namespace view3d_run {

class RunAnswerer final : public ks::ui::ModalAnswerer {
 public:
  explicit RunAnswerer(ks::ui::ModalAnswerer* fallback) : fallback_(fallback) {}

  bool OnModalIdle(HWND dialog) override;
  int OnMessageBox(HWND owner, ks::wstring_view text, ks::wstring_view caption, UINT type) override;
  int OnPopupMenu(HMENU menu, int x, int y, HWND owner) override;

  // The next popup menu goes to `take` (which answers it) instead.
  void TakeNextMenu(std::function<int(HMENU)> take) { takeMenu_ = std::move(take); }
  bool MenuPending() const { return static_cast<bool>(takeMenu_); }
  void AnswerNextFileDialog(std::string path) { filePath_ = std::move(path); }

 private:
  ks::ui::ModalAnswerer* fallback_;
  std::function<int(HMENU)> takeMenu_;
  std::string filePath_;
};

// The answerer main installed, which the options below use.
void SetRunAnswerer(RunAnswerer* answerer);

// Each prints its result; false (with the reason printed) when it failed.
bool PrintMenu(IOrbis& control, const std::string& name);
bool ChooseMenuCommand(IOrbis& control, int command);
bool AnswerFileDialog(const std::string& path);

}  // namespace view3d_run
