// What the command-bar model's files share: the image store, the window's
// timers, and the operations between the model, its window, its painting
// and its drop-downs.
#pragma once

#include <cairo.h>

#include <map>
#include <memory>
#include <string>

#include "platform/ui/command_bars.h"
#include "platform/ui/src/painting/image_store.h"

namespace ks::ui {

// The window's timers.
constexpr UINT_PTR kCommandBarsUpdateTimer = 1;
constexpr UINT_PTR kCommandBarsTipTimer = 2;
constexpr UINT kCommandBarsTipDelay = 500;

// The command bars' images by command id.
struct CommandBars::Images : ImageStore {};

// A caption's text drawn once as a coverage mask (A8) in the bars' font.
struct CommandBarCaptionImage {
  cairo_surface_t* mask = nullptr;  // null for an empty caption
  int width = 0;
  int height = 0;  // the font's cell height
  CommandBarCaptionImage() = default;
  CommandBarCaptionImage(const CommandBarCaptionImage&) = delete;
  CommandBarCaptionImage& operator=(const CommandBarCaptionImage&) = delete;
  ~CommandBarCaptionImage() {
    if (mask) cairo_surface_destroy(mask);
  }
};

struct CommandBarsInternals {
  static std::shared_ptr<CommandBars> Create(HWND window);
  static std::shared_ptr<CommandBar> NewBar(CommandBars* owner, CommandBarKind kind, ks::wstring title, int id);
  static void BuildControls(CommandBarControls& controls, const std::vector<CommandBarLayoutControl>& from);

  // What changed: the look only, or the place of things too.
  static void Repaint(CommandBars& bars);
  static void Relayout(CommandBars& bars);
  // A popup bar of the bars (or a drop-down below one) is drawn only when
  // it is shown, built afresh then: what changes in it moves and repaints
  // nothing in the bars' window.
  static bool InPopupBar(const CommandBar& bar);
  // After input or a command: an Update pass once the thread is free.
  static void NoteActivity(CommandBars& bars);
  static void RaiseExecute(CommandBars& bars, CommandBarControl& control);
  // Update events for the controls of a bar (and of its drop-downs).
  static void RaiseUpdate(CommandBars& bars, CommandBar& bar, bool recursive);
  static void Detach(CommandBars& bars);

  // Drop-downs (command_bar_popups.cpp).
  static void DropDown(CommandBars& bars, CommandBarControl& control);
  // The bar as a screen menu at a screen point: the chosen control, or null.
  static std::shared_ptr<CommandBarControl> TrackBar(CommandBars& bars, CommandBar& bar, POINT at);
  static void CloseDropDownWindow(CommandBars& bars);

  // The menu bar's keyboard (command_bars_keys.cpp): true when the key was
  // used in menu keys.
  static bool MenuKey(CommandBars& bars, WPARAM key);

  // The window (command_bars_window.cpp).
  static void LayOut(CommandBars& bars);
  static LRESULT WindowProc(HWND window, UINT message, WPARAM w, LPARAM l);
  // Painting (command_bars_paint.cpp).
  static void Paint(CommandBars& bars, HDC dc);
  // The pixel sizes a control takes on a bar of that kind.
  static SIZE Measure(CommandBars& bars, const CommandBarControl& control, CommandBarKind kind);
  static int ArrowWidth(const CommandBarControl& control);
  // The control's caption as its mask (made on first use).
  static const CommandBarCaptionImage& CaptionImage(const CommandBarControl& control);
};

inline bool CommandBarsPointIn(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The menu keys of the first command bars window under the top-level
// window `root` whose menu bar shows; false for none (SC_KEYMENU).
bool StartCommandBarsMenuKeys(HWND root);

// The caption without its mnemonic marks ("&&" stays one "&").
ks::wstring CommandBarPlainCaption(const ks::wstring& caption);

}  // namespace ks::ui
