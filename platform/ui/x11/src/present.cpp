/*
 * Installs and removes one process-wide X11 presenter. Present opens it, makes it the window
 * layer's display back end and puts in an answerer that shows menus and message boxes on the
 * screen; StopPresenting takes these steps back. A mutex puts the two in turn, while the other
 * calls read an atomic pointer and do nothing, or return zero, when it is null.
 */
#include "platform/ui/x11/present.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "platform/ui/modal_script.h"
#include "platform/ui/x11/src/active_presenter.h"
#include "platform/ui/x11/src/presenter.h"
#include "platform/ui/x11/src/screen_menu.h"
#include "platform/ui/x11/src/screen_message_box.h"

namespace ks::ui::x11 {
namespace {

// A person answers: dialogs wait for real input, popup menus and message
// boxes are shown on the screen.
class ScreenAnswerer final : public ModalAnswerer {
 public:
  bool OnModalIdle(HWND) override { return false; }
  int OnMessageBox(HWND owner, ks::wstring_view text, ks::wstring_view caption, UINT type) override {
    return ShowMessageBoxOnScreen(owner, text, caption, type);
  }
  int OnPopupMenu(HMENU menu, int x, int y, HWND owner) override { return TrackMenuOnScreen(menu, x, y, owner); }
};

struct Installed {
  std::mutex lock;
  std::unique_ptr<Presenter> presenter;
  ScreenAnswerer answerer;
  ModalAnswerer* previousAnswerer = nullptr;
};

Installed& TheInstalled() {
  static Installed installed;
  return installed;
}

std::atomic<Presenter*> g_active{nullptr};

}  // namespace

Presenter* ActivePresenter() { return g_active; }

bool Present(std::string* why) {
  Installed& installed = TheInstalled();
  std::lock_guard hold(installed.lock);
  // A repeated call succeeds without a second connection. Going on would also save our own
  // answerer as the previous one, and StopPresenting could no longer restore the real one.
  if (installed.presenter) return true;
  installed.presenter = Presenter::Open(why);
  if (!installed.presenter) return false;
  g_active = installed.presenter.get();
  SetDisplayBackend(installed.presenter.get());
  installed.previousAnswerer = SetModalAnswerer(&installed.answerer);
  return true;
}

void StopPresenting() {
  Installed& installed = TheInstalled();
  std::lock_guard hold(installed.lock);
  if (!installed.presenter) return;
  // The back end and the pointer are cleared before the presenter goes, so calls that start later
  // no longer find it.
  SetDisplayBackend(nullptr);
  g_active = nullptr;
  SetModalAnswerer(installed.previousAnswerer);
  installed.presenter.reset();
}

bool Presenting() { return g_active != nullptr; }

void Sync() {
  if (Presenter* presenter = g_active) presenter->Sync();
}

unsigned long XWindowOf(HWND window) {
  Presenter* presenter = g_active;
  return presenter ? presenter->XWindowOf(window) : 0;
}

}  // namespace ks::ui::x11
