// What the shortcut bar's files share: its image store and the operations
// between its model, its window and its painting.
#pragma once

#include "platform/ui/shortcut_bar.h"
#include "platform/ui/src/painting/image_store.h"

namespace ks::ui {

struct ShortcutBar::Images : ImageStore {};

struct ShortcutBarInternals {
  static std::shared_ptr<ShortcutBar> CreateBar(HWND window);
  static std::shared_ptr<ShortcutCaption> CreateCaption(HWND window);
  // Places the rows, the strip, the client area and the selected window.
  static void LayOut(ShortcutBar& bar);
  static void Repaint(ShortcutBar& bar);
  static void Detach(ShortcutBar& bar);
  static void PaintBar(ShortcutBar& bar, HDC dc);
  static void PaintCaption(ShortcutCaption& caption, HDC dc);
  static void ExpandButtonDown(ShortcutBar& bar);
  static LRESULT BarProc(HWND window, UINT message, WPARAM w, LPARAM l);
  static LRESULT CaptionProc(HWND window, UINT message, WPARAM w, LPARAM l);
};

}  // namespace ks::ui
