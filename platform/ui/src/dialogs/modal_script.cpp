#include "platform/ui/modal_script.h"

#include <atomic>
#include <map>

#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace ks::ui {
namespace {

// After this many Escapes a dialog that still runs is ended with IDCANCEL,
// so an unanswerable dialog cannot hang a headless run.
constexpr int kEscapesBeforeForcing = 3;

void PressInDialog(HWND dialog, WPARAM key) {
  HWND focus = GetFocus();
  PostKey(focus && (focus == dialog || IsChild(dialog, focus)) ? focus : dialog, key);
}

// The headless default: Escape for dialogs, the default button for boxes.
class HeadlessAnswerer : public ModalAnswerer {
 public:
  bool OnModalIdle(HWND dialog) override {
    int& tries = escapes_[dialog];
    if (++tries > kEscapesBeforeForcing) {
      escapes_.erase(dialog);
      EndDialog(dialog, IDCANCEL);
    } else {
      PressInDialog(dialog, VK_ESCAPE);
    }
    return true;
  }
  int OnMessageBox(HWND, ks::wstring_view, ks::wstring_view, UINT type) override {
    return DefaultMessageBoxButton(type);
  }

 private:
  std::map<HWND, int> escapes_;
};

HeadlessAnswerer& Headless() {
  thread_local HeadlessAnswerer answerer;
  return answerer;
}

std::atomic<ModalAnswerer*> g_answerer{nullptr};

}  // namespace

ModalAnswerer::~ModalAnswerer() = default;

int ModalAnswerer::OnPopupMenu(HMENU, int, int, HWND) { return 0; }

ModalAnswerer* SetModalAnswerer(ModalAnswerer* answerer) { return g_answerer.exchange(answerer); }

ModalAnswerer& CurrentModalAnswerer() {
  ModalAnswerer* answerer = g_answerer;
  return answerer ? *answerer : Headless();
}

int DefaultMessageBoxButton(UINT type) {
  static const int kButtons[][3] = {{IDOK, 0, 0},          {IDOK, IDCANCEL, 0}, {IDABORT, IDRETRY, IDIGNORE},
                                    {IDYES, IDNO, IDCANCEL}, {IDYES, IDNO, 0},   {IDRETRY, IDCANCEL, 0}};
  const UINT set = type & MB_TYPEMASK;
  const UINT index = (type & MB_DEFMASK) >> 8;
  if (set > 5) return IDOK;
  if (index < 3 && kButtons[set][index]) return kButtons[set][index];
  return kButtons[set][0];
}

ModalScript::ModalScript() : previous_(SetModalAnswerer(this)) {}

ModalScript::~ModalScript() { SetModalAnswerer(previous_); }

ModalScript& ModalScript::PressKey(WPARAM virtualKey) {
  steps_.push_back({[virtualKey](HWND dialog) { PressInDialog(dialog, virtualKey); }});
  return *this;
}

ModalScript& ModalScript::Click(int controlId) {
  steps_.push_back({[controlId](HWND dialog) { SendDlgItemMessageW(dialog, controlId, BM_CLICK, 0, 0); }});
  return *this;
}

ModalScript& ModalScript::Inspect(std::function<void(HWND dialog)> step) {
  steps_.push_back({std::move(step)});
  return *this;
}

ModalScript& ModalScript::AnswerMessageBox(int button) {
  steps_.push_back({nullptr, button});
  return *this;
}

bool ModalScript::OnModalIdle(HWND dialog) {
  if (steps_.empty() || !steps_.front().action) {
    ++unanswered_;
    return Headless().OnModalIdle(dialog);
  }
  Step step = std::move(steps_.front());
  steps_.pop_front();
  step.action(dialog);
  return true;
}

int ModalScript::OnMessageBox(HWND, ks::wstring_view text, ks::wstring_view caption, UINT type) {
  int answer = 0;
  if (!steps_.empty() && !steps_.front().action) {
    answer = steps_.front().answer;
    steps_.pop_front();
  } else {
    ++unanswered_;
    answer = DefaultMessageBoxButton(type);
  }
  boxes_.push_back({ks::wstring(text), ks::wstring(caption), type, answer});
  return answer;
}

ModalScript& ModalScript::ChooseMenuItem(int command) {
  menuChoices_.push_back(command);
  return *this;
}

int ModalScript::OnPopupMenu(HMENU, int x, int y, HWND) {
  menuPositions_.push_back(POINT{x, y});
  if (menuChoices_.empty()) {
    ++unanswered_;
    return 0;
  }
  const int command = menuChoices_.front();
  menuChoices_.pop_front();
  return command;
}

}  // namespace ks::ui
