/*
 * Answers system colour queries from one fixed table, either as a value or as a solid brush. The
 * brushes are created together on the first brush request and then shared by later callers.
 */
#include "platform/gdi/sys_colors.h"

#include <mutex>

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/src/gdi_table.h"

namespace {

// The colours of the standard light theme.
constexpr COLORREF kColors[kSystemColorCount] = {
    RGB(200, 200, 200), RGB(0, 0, 0),       RGB(153, 180, 209), RGB(191, 205, 219),
    RGB(240, 240, 240), RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),
    RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(180, 180, 180), RGB(244, 247, 252),
    RGB(171, 171, 171), RGB(0, 120, 215),   RGB(255, 255, 255), RGB(240, 240, 240),
    RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),
    RGB(255, 255, 225), RGB(0, 0, 0),       RGB(0, 102, 204),   RGB(185, 209, 234),
    RGB(215, 228, 242), RGB(0, 120, 215),   RGB(240, 240, 240)};

}  // namespace

// 0 is also RGB(0, 0, 0), so the result does not tell a bad index from a black entry.
DWORD GetSysColor(int index) { return index >= 0 && index < kSystemColorCount ? kColors[index] : 0; }

HBRUSH GetSysColorBrush(int index) {
  static HBRUSH brushes[kSystemColorCount] = {};
  static std::once_flag once;
  std::call_once(once, [] {
    for (int i = 0; i < kSystemColorCount; ++i) {
      brushes[i] = CreateSolidBrush(kColors[i]);
      // The same handle goes out on every request for this index, so it is flagged as stock
      // instead of belonging to one caller.
      ks::gdi::Find(brushes[i])->stock = true;
    }
  });
  return index >= 0 && index < kSystemColorCount ? brushes[index] : nullptr;
}
