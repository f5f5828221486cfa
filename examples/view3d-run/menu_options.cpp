/*
 * Drives the control's context menus and file dialogs without a user, by posting mouse clicks and
 * answering the modal calls they cause. A menu step posts a right click and pumps messages; the
 * popup call then reaches the registered RunAnswerer, which hands the menu to the step's one-shot
 * callback and returns its command number, 0 for none. A file path likewise waits in the answerer
 * until a dialog with a file name field idles. SetRunAnswerer must come before the steps. Other
 * menus and idle dialogs go to the fallback answerer, while message boxes get their default
 * button.
 */
#include "examples/view3d-run/menu_options.h"

#include <cstdio>
#include <map>

#include "platform/base/clock.h"
#include "platform/base/wintime.h"
#include "platform/com/comptr.h"
#include "platform/com/inplace_activation.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace view3d_run {
namespace {

// Borrowed from the caller of SetRunAnswerer and null outside a run; the public steps check it
// before RightClick uses it unchecked.
RunAnswerer* g_answerer = nullptr;
// How long a right click may take to show its menu (a sanitizer build on a
// busy machine is slow), and how long a chosen command has to run.
constexpr uint64_t kMenuWithinMs = 10000;
constexpr uint64_t kCommandRunsWithinMs = 200;

bool MenuFailed(const std::string& why) {
  std::fprintf(stderr, "view3d-run: %s\n", why.c_str());
  return false;
}

// Text beyond 255 characters is cut off.
std::string ItemText(HMENU menu, int position) {
  WCHAR text[256] = {};
  GetMenuStringW(menu, static_cast<UINT>(position), text, 256, MF_BYPOSITION);
  return ks::ToUtf8(text);
}

void PrintItems(HMENU menu, int depth) {
  const std::string indent(static_cast<size_t>(2 * depth), ' ');
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    const std::string text = ItemText(menu, i);
    // A popup's state carries its item count in the high bits: asked first.
    if (HMENU sub = GetSubMenu(menu, i)) {
      std::printf("%s> \"%s\"\n", indent.c_str(), text.c_str());
      PrintItems(sub, depth + 1);
      continue;
    }
    // Popups have left the loop by here: one with 8 items would report the 8 in the high byte,
    // which is the very bit of MF_SEPARATOR (0x0800).
    const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    if (state & MF_SEPARATOR) {
      std::printf("%s-\n", indent.c_str());
      continue;
    }
    std::printf("%s%u \"%s\"%s%s%s\n", indent.c_str(), GetMenuItemID(menu, i), text.c_str(),
                state & MF_CHECKED ? " checked" : "", state & MF_GRAYED ? " greyed" : "",
                state & MFS_DEFAULT ? " default" : "");
  }
}

// Looks at this level only and needs the exact text; a plain command with the same text is passed
// over.
HMENU PopupNamed(HMENU menu, const std::string& text) {
  for (int i = 0; i < GetMenuItemCount(menu); ++i)
    if (HMENU sub = GetSubMenu(menu, i); sub && ItemText(menu, i) == text) return sub;
  return nullptr;
}

// The two menus are told apart by content: only one with a "More" popup at its top level counts as
// full.
bool IsFullMenu(HMENU menu) { return PopupNamed(menu, "More") != nullptr; }
bool IsRulerMenu(HMENU menu) { return GetMenuItemCount(menu) > 0 && ItemText(menu, 0) == "Ruler Options"; }

// Null when the control has no in-place interface or gives no window, so callers check before they
// click.
HWND ControlWindowOf(IOrbis& control) {
  ks::ComPtr<IOleInPlaceObject> inPlace;
  HWND window = nullptr;
  if (SUCCEEDED(control.QueryInterface(ks::IidOf<IOleInPlaceObject>(), inPlace.PutVoid())) && inPlace)
    inPlace->GetWindow(&window);
  return window;
}

// Runs the thread's messages until `done` or `ms` milliseconds have passed.
void PumpFor(uint64_t ms, const std::function<bool()>& done) {
  ks::Clock& clock = ks::CurrentClock();
  const uint64_t until = clock.Ticks() + ms;
  // The limit is checked between messages only; a handler that runs a modal loop of its own can
  // hold the pump longer.
  while (clock.Ticks() < until && !done()) {
    MSG msg;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    } else {
      Sleep(1);
    }
  }
}

// A right click at client point (x, y) of the control's window; the menu
// it shows goes to `take`, which answers it. Null when none came.
HMENU RightClick(HWND window, int x, int y, const std::function<int(HMENU)>& take) {
  HMENU shown = nullptr;
  g_answerer->TakeNextMenu([&](HMENU menu) {
    shown = menu;
    return take(menu);
  });
  ks::ui::PostMouse(window, WM_RBUTTONDOWN, x, y, MK_RBUTTON);
  ks::ui::PostMouse(window, WM_RBUTTONUP, x, y);
  PumpFor(kMenuWithinMs, [&] { return shown != nullptr; });
  // The callback refers to this function's locals, so it is withdrawn before they go: a menu
  // arriving after the wait must not call it.
  g_answerer->TakeNextMenu(nullptr);
  return shown;
}

// A client rectangle starts at 0,0, so right and bottom are its size: 800 x 600 gives (400, 300).
POINT CentreOf(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return POINT{client.right / 2, client.bottom / 2};
}

// The full or short menu, whichever the control shows now made to be
// `wanted` for one click and put back after.
HMENU ContextMenu(IOrbis& control, HWND window, bool wantShort) {
  const POINT centre = CentreOf(window);
  const auto none = [](HMENU) { return 0; };
  HMENU menu = RightClick(window, centre.x, centre.y, none);
  // Returns at once when the first click brought the wanted kind: a full menu with wantShort false
  // gives true != false. A full menu with wantShort true goes on to switch, click again and switch
  // back.
  if (!menu || IsFullMenu(menu) != wantShort) return menu;
  if (wantShort) {
    control.UseShortMenu(VARIANT_TRUE);
  } else {
    control.MenuEnable(VARIANT_TRUE);
  }
  menu = RightClick(window, centre.x, centre.y, none);
  if (wantShort) {
    control.MenuEnable(VARIANT_TRUE);
  } else {
    control.UseShortMenu(VARIANT_TRUE);
  }
  return menu;
}

// The name given on the command line, then the text of the popup in the full menu.
const std::map<std::string, std::string> kPopups = {{"file", "File"},   {"more", "More"},           {"tools", "Tools"},
                                                    {"views", "Views"}, {"viewports", "Viewports"}, {"help", "Help"}};

}  // namespace

bool RunAnswerer::OnModalIdle(HWND dialog) {
  if (!filePath_.empty() && GetDlgItem(dialog, kSaveFileNameField)) {
    WCHAR title[256] = {};
    GetWindowTextW(dialog, title, 256);
    std::printf("FileDialog \"%s\": %s\n", ks::ToUtf8(title).c_str(), filePath_.c_str());
    std::fflush(stdout);
    SetDlgItemTextW(dialog, kSaveFileNameField, ks::ToUtf16(filePath_).c_str());
    // Cleared before the click, because SendMessageW returns only after the dialog has handled it;
    // a file dialog idling in the meantime would otherwise get the same path again.
    filePath_.clear();
    SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    return true;
  }
  return fallback_ && fallback_->OnModalIdle(dialog);
}

int RunAnswerer::OnMessageBox(HWND, ks::wstring_view text, ks::wstring_view caption, UINT type) {
  std::string line = ks::ToUtf8(text);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  std::printf("MessageBox \"%s\": %s\n", ks::ToUtf8(caption).c_str(), line.c_str());
  std::fflush(stdout);
  return ks::ui::DefaultMessageBoxButton(type);
}

int RunAnswerer::OnPopupMenu(HMENU menu, int x, int y, HWND owner) {
  if (takeMenu_) {
    // Taken out before it is called, so a further menu shown meanwhile goes to the fallback. The
    // explicit null is needed because a moved-from std::function may still hold something.
    const std::function<int(HMENU)> take = std::move(takeMenu_);
    takeMenu_ = nullptr;
    return take(menu);
  }
  return fallback_ ? fallback_->OnPopupMenu(menu, x, y, owner) : 0;
}

void SetRunAnswerer(RunAnswerer* answerer) { g_answerer = answerer; }

bool PrintMenu(IOrbis& control, const std::string& name) {
  HWND window = ControlWindowOf(control);
  if (!window || !g_answerer) return MenuFailed("the control has no window");
  if (name == "grid" || name == "advanced")
    return MenuFailed("the " + name + " popup belongs to no menu the control shows");
  HMENU menu = nullptr;
  if (name == "ruler" || name == "units") {
    // The ruler shows once a paint has set up a standard view's world.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT client{};
    GetClientRect(window, &client);
    // The ruler has a menu of its own, reached by a click 3 pixels from the left edge at half
    // height; IsRulerMenu then tells whether the click really met the band.
    HMENU ruler = RightClick(window, 3, client.bottom / 2, [](HMENU) { return 0; });
    if (!ruler || !IsRulerMenu(ruler))
      return MenuFailed("no ruler band at the left of the view (a standard view with the ruler shown has one)");
    menu = name == "ruler" ? ruler : PopupNamed(ruler, "Units");
  } else if (name == "full" || name == "short" || kPopups.count(name)) {
    // Every name but "short" asks for the full menu, since the popups are looked up there: "tools"
    // fetches the full menu, then its "Tools" popup.
    HMENU context = ContextMenu(control, window, name == "short");
    if (!context) return MenuFailed("no menu came from a right click");
    menu = kPopups.count(name) ? PopupNamed(context, kPopups.at(name)) : context;
    if (!menu) return MenuFailed("the full menu has no \"" + kPopups.at(name) + "\" popup");
  } else {
    return MenuFailed("no menu named " + name);
  }
  PrintItems(menu, 0);
  std::fflush(stdout);
  return true;
}

bool ChooseMenuCommand(IOrbis& control, int command) {
  HWND window = ControlWindowOf(control);
  if (!window || !g_answerer) return MenuFailed("the control has no window");
  bool choosable = false;
  const POINT centre = CentreOf(window);
  // The command is checked while the menu is up, because the callback's return value is the
  // choice. A missing command (state -1), a greyed one, a popup or a separator returns 0, which
  // chooses nothing, and is reported after the click.
  HMENU menu = RightClick(window, centre.x, centre.y, [&](HMENU shown) {
    const UINT state = GetMenuState(shown, static_cast<UINT>(command), MF_BYCOMMAND);
    choosable =
        command > 0 && state != static_cast<UINT>(-1) && !(state & (MF_GRAYED | MF_DISABLED | MF_POPUP | MF_SEPARATOR));
    return choosable ? command : 0;
  });
  if (!menu) return MenuFailed("no menu came from a right click");
  if (!choosable) return MenuFailed("the menu has no command " + std::to_string(command) + " to choose");
  std::printf("chose %d\n", command);
  std::fflush(stdout);
  // The control runs the choice from its menu-command timer.
  PumpFor(kCommandRunsWithinMs, [] { return false; });
  // True means the command was chosen; whether it succeeded is not looked at.
  return true;
}

// Only leaves the path with the answerer, so this step has to run before the one that opens the
// dialog.
bool AnswerFileDialog(const std::string& path) {
  if (!g_answerer) return MenuFailed("no answerer for the dialogs");
  g_answerer->AnswerNextFileDialog(path);
  return true;
}

}  // namespace view3d_run
