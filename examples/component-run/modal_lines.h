// component-run's answers to modal UI: every message box and every message
// dialog of the utility library is printed as
//   MessageBox "CAPTION": TEXT -> ANSWER
// and answered with its default button (a message dialog with OK); other
// dialogs are cancelled, as a headless run does.
//
//   component_run::ModalLines lines;    // installed for its lifetime
#pragma once

#include "platform/ui/modal_script.h"

namespace component_run {

class ModalLines final : public ks::ui::ModalAnswerer {
 public:
  ModalLines();
  ~ModalLines() override;
  ModalLines(const ModalLines&) = delete;
  ModalLines& operator=(const ModalLines&) = delete;

  bool OnModalIdle(HWND dialog) override;
  int OnMessageBox(HWND owner, ks::wstring_view text, ks::wstring_view caption, UINT type) override;

 private:
  ks::ui::ModalAnswerer* previous_;
};

}  // namespace component_run
