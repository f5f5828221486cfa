/*
 * Keeps a mutex-guarded colour table with a list of strip windows, and sends the face colour to a
 * strip when it is added and to all listed strips when that entry is set. Callers must pair
 * AddKitStrip with RemoveKitStrip.
 */
#include "platform/ui/kit/src/kit_colors.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/com/ole_color.h"
#include "platform/ui/tab_strip.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

namespace ks::ui::kit {
namespace {

struct KitColors {
  std::mutex lock;
  OLE_COLOR table[kKitColorCount];
  std::vector<HWND> strips;

  KitColors() {
    // Until set, each entry is the system colour of its index.
    for (int i = 0; i < kKitColorCount; ++i) table[i] = 0x80000000u | static_cast<OLE_COLOR>(i);
  }
};

KitColors& Colors() {
  // Allocated once and not deleted, so a late call during process exit still finds a live mutex.
  static auto* colors = new KitColors();
  return *colors;
}

void PaintFace(HWND strip, OLE_COLOR face) {
  COLORREF rgb = 0;
  // A colour that cannot be translated leaves the strip as it was.
  if (FAILED(OleTranslateColor(face, nullptr, &rgb))) return;
  SendMessageW(strip, TSM_SETFACECOLOR, rgb, 0);
}

}  // namespace

bool KitColor(int index, OLE_COLOR& colour) {
  if (index < 0 || index >= kKitColorCount) return false;
  KitColors& colors = Colors();
  std::lock_guard<std::mutex> hold(colors.lock);
  colour = colors.table[index];
  return true;
}

bool SetKitColor(int index, OLE_COLOR colour) {
  if (index < 0 || index >= kKitColorCount) return false;
  std::vector<HWND> strips;
  {
    KitColors& colors = Colors();
    std::lock_guard<std::mutex> hold(colors.lock);
    colors.table[index] = colour;
    if (index == kKitFaceColor) strips = colors.strips;
  }
  // Sent from a copy after the lock is released: SendMessageW waits for the strip, and a handler
  // that called back in here would otherwise deadlock.
  for (HWND strip : strips) PaintFace(strip, colour);
  return true;
}

void AddKitStrip(HWND strip) {
  OLE_COLOR face = 0;
  {
    KitColors& colors = Colors();
    std::lock_guard<std::mutex> hold(colors.lock);
    colors.strips.push_back(strip);
    face = colors.table[kKitFaceColor];
  }
  PaintFace(strip, face);
}

void RemoveKitStrip(HWND strip) {
  KitColors& colors = Colors();
  std::lock_guard<std::mutex> hold(colors.lock);
  std::erase(colors.strips, strip);
}

}  // namespace ks::ui::kit
