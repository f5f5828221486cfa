// Who answers modal UI when no one sits at the screen: the modal answerer.
//
// A modal dialog loop that has nothing left to handle asks the answerer to
// act on the dialog; MessageBoxW asks it for the button. Without an
// installed answerer the headless default presses Escape in dialogs and
// takes the default button of message boxes, so nothing ever waits for a
// person. Tests script the answers:
//
//   ks::ui::ModalScript script;               // installed for its lifetime
//   script.Inspect([](HWND d) { ... check the dialog ... })
//         .Click(IDYES)                       // BM_CLICK on control IDYES
//         .PressKey(VK_RETURN)                // for the next dialog
//         .AnswerMessageBox(IDNO);
//   int r = RunSomethingThatShowsDialogs();
//
// Steps run in order, one per idle turn of the innermost modal loop; a
// message box takes the next step when it is an answer; a popup menu takes
// the next ChooseMenuItem answer. When the script
// runs out, the headless default applies and the case is counted in
// Unanswered(). A display back end installs an answerer that returns false
// from OnModalIdle, so that the loop waits for real input.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/ui/window_types.h"

namespace ks::ui {

class KS_PLATFORM_API ModalAnswerer {
 public:
  virtual ~ModalAnswerer();
  // Acts on an idle modal dialog; false when it did nothing (the loop then
  // waits for messages).
  virtual bool OnModalIdle(HWND dialog) = 0;
  virtual int OnMessageBox(HWND owner, ks::wstring_view text, ks::wstring_view caption, UINT type) = 0;
  // The command chosen in a tracked popup menu; 0 (the default) chooses none.
  virtual int OnPopupMenu(HMENU menu, int x, int y, HWND owner);
};

// Null installs the headless default. Returns the one installed before.
KS_PLATFORM_API ModalAnswerer* SetModalAnswerer(ModalAnswerer* answerer);
KS_PLATFORM_API ModalAnswerer& CurrentModalAnswerer();
// The button a message box of `type` gives on Enter.
KS_PLATFORM_API int DefaultMessageBoxButton(UINT type);

class KS_PLATFORM_API ModalScript : public ModalAnswerer {
 public:
  struct ShownMessageBox {
    ks::wstring text;
    ks::wstring caption;
    UINT type;
    int answer;
  };

  ModalScript();
  ~ModalScript() override;
  ModalScript(const ModalScript&) = delete;
  ModalScript& operator=(const ModalScript&) = delete;

  // Posts WM_KEYDOWN/WM_KEYUP of the key to the dialog's focused control
  // (or the dialog).
  ModalScript& PressKey(WPARAM virtualKey);
  // Sends BM_CLICK to the dialog's control with that id.
  ModalScript& Click(int controlId);
  // Runs code on the dialog (read its state, type text, move the clock).
  ModalScript& Inspect(std::function<void(HWND dialog)> step);
  ModalScript& AnswerMessageBox(int button);
  // The command the next tracked popup menu returns (menus take these
  // answers in order, apart from the dialog steps).
  ModalScript& ChooseMenuItem(int command);

  bool OnModalIdle(HWND dialog) override;
  int OnMessageBox(HWND owner, ks::wstring_view text, ks::wstring_view caption, UINT type) override;
  int OnPopupMenu(HMENU menu, int x, int y, HWND owner) override;
  // Where each tracked menu was opened, in screen coordinates.
  const std::vector<POINT>& MenuPositions() const { return menuPositions_; }

  size_t StepsLeft() const { return steps_.size(); }
  int Unanswered() const { return unanswered_; }
  const std::vector<ShownMessageBox>& MessageBoxes() const { return boxes_; }

 private:
  struct Step {
    std::function<void(HWND)> action;  // null for a message-box answer
    int answer = 0;
  };
  std::deque<Step> steps_;
  std::vector<ShownMessageBox> boxes_;
  std::deque<int> menuChoices_;
  std::vector<POINT> menuPositions_;
  int unanswered_ = 0;
  ModalAnswerer* previous_;
};

}  // namespace ks::ui
