// plover-run's --input: parsing the lines and posting their messages.
#include "examples/plover-run/input_script.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "platform/base/clock.h"
#include "platform/com/bstr.h"
#include "platform/ui/input.h"
#include "platform/ui/input_state.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "viewer2d/iplv_markup.h"

namespace plover_run {

namespace {

// Two presses this far apart in time are never one double click.
constexpr uint64_t kStepMilliseconds = 1000;

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// The control's window and what the script holds down.
struct Player {
  IPlover& control;
  IPlvDocPage& page;
  HWND window;
  uint64_t ticks = 0;  // the time the events are posted at
  WPARAM buttons = 0;
  std::vector<WPARAM> keys;  // held since the last press

  WPARAM Flags() const {
    WPARAM flags = buttons;
    for (WPARAM key : keys) {
      if (key == VK_CONTROL) flags |= MK_CONTROL;
      if (key == VK_SHIFT) flags |= MK_SHIFT;
    }
    return flags;
  }
  void Mouse(UINT message, int x, int y) {
    ks::ui::PostMouseAt(window, message, x, y, Flags(), ticks);
    Pump();
  }
  void DropKeys() {
    for (WPARAM key : keys) ks::ui::PostKeyUp(window, key);
    keys.clear();
    Pump();
  }
};

bool ModifierKey(const std::string& name, WPARAM& key) {
  if (name == "ctrl") key = VK_CONTROL;
  else if (name == "shift") key = VK_SHIFT;
  else if (name == "alt") key = VK_MENU;
  else return false;
  return true;
}

bool CharacterOf(const std::string& word, WCHAR& c) {
  if (word == "tab") c = u'\t';
  else if (word == "backspace") c = u'\b';
  else if (word == "enter") c = u'\r';
  else if (word == "escape") c = 27;
  else if (word.size() == 1) c = static_cast<WCHAR>(static_cast<unsigned char>(word[0]));
  else return false;
  return true;
}

bool AddMarkup(Player& p, const std::string& kind) {
  ks::ComPtr<IDispatch> markup;
  const std::u16string name = ks::ToUtf16(kind);
  if (FAILED(p.control.CreateMarkup(ks::Bstr(ks::wstring_view(name)), markup.Put())) || !markup) return false;
  ks::ComPtr<IPlvMarkups> markups;
  if (FAILED(p.page.get_Markups(markups.Put())) || !markups) return false;
  VARIANT v;
  v.vt = VT_DISPATCH;
  v.pdispVal = markup.Get();
  return SUCCEEDED(markups->Add(v));
}

// One line; false when it is not a line of the script.
bool Play(Player& p, const std::string& line) {
  std::istringstream words(line);
  std::string verb;
  words >> verb;
  if (verb.empty() || verb[0] == '#') return true;
  if (verb == "stop") return SUCCEEDED(p.control.Stop());
  if (verb == "mode") {
    long mode = 0;
    if (!(words >> mode)) return false;
    p.control.put_SelectionMode(static_cast<LONG>(mode));
    Pump();
    return true;
  }
  if (verb == "create") {
    std::string kind;
    if (!(words >> kind) || !AddMarkup(p, kind)) return false;
    Pump();
    return true;
  }
  if (verb == "key") {
    std::string word;
    WCHAR c = 0;
    if (!(words >> word) || !CharacterOf(word, c)) return false;
    const WCHAR text[2] = {c, 0};
    ks::ui::PostChars(p.window, ks::wstring_view(text, 1));
    Pump();
    return true;
  }
  if (verb == "wheel") {
    int notches = 0;
    if (!(words >> notches)) return false;
    RECT client{};
    GetClientRect(p.window, &client);
    ks::ui::PostWheel(p.window, client.right / 2, client.bottom / 2, notches, p.Flags());
    Pump();
    return true;
  }
  int x = 0, y = 0;
  if (!(words >> x >> y)) return false;
  if (verb == "press" || verb == "rpress") {
    std::string modifier;
    while (words >> modifier) {
      WPARAM key = 0;
      if (!ModifierKey(modifier, key)) return false;
      ks::ui::PostKeyDown(p.window, key);
      p.keys.push_back(key);
    }
    Pump();
    p.buttons |= verb == "press" ? MK_LBUTTON : MK_RBUTTON;
    p.Mouse(verb == "press" ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, x, y);
  } else if (verb == "release" || verb == "rrelease") {
    p.buttons &= ~static_cast<WPARAM>(verb == "release" ? MK_LBUTTON : MK_RBUTTON);
    p.Mouse(verb == "release" ? WM_LBUTTONUP : WM_RBUTTONUP, x, y);
    p.DropKeys();
  } else if (verb == "move") {
    p.Mouse(WM_MOUSEMOVE, x, y);
  } else if (verb == "dbl") {
    p.Mouse(WM_LBUTTONDBLCLK, x, y);
  } else {
    return false;
  }
  return words.eof() || (words >> std::ws).eof();
}

}  // namespace

bool RunInputScript(IPlover& control, IPlvDocPage& page, HWND window, const std::string& file, std::string& why) {
  std::ifstream in(file);
  if (!in) return why = file + " cannot be read", false;
  Player player{control, page, window, ks::CurrentClock().Ticks(), 0, {}};
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // Each line happens a second after the one before, so presses become
    // double clicks only where the script says dbl.
    player.ticks += kStepMilliseconds;
    if (!Play(player, line)) {
      player.DropKeys();
      return why = file + ":" + std::to_string(number) + ": not an input line: " + line, false;
    }
  }
  player.DropKeys();
  return true;
}

}  // namespace plover_run
