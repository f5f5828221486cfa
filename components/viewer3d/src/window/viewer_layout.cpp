/*
 * Plain arithmetic on sizes, points and modes, with no window touched and no state kept. The
 * strip's painting and its click tests both take their boxes from StatusBoxesOf, so a change there
 * moves the two together.
 */
#include "components/viewer3d/src/window/viewer_layout.h"

#include <cstdlib>
#include <string>

namespace ksviewer {

// With height 768, no command bar and split 250 this is {0, 0, 247, 739}. The control then starts
// at 253, which leaves six pixels for the split bar.
RECT NavigationBarRect(const WindowGeometry& g) {
  return {0, g.barHeight, g.split - kSplitHalfWidth, g.height - kStatusStripHeight + 1};
}

RECT ControlHostRect(const WindowGeometry& g) {
  const int left = g.navShown ? g.split + kSplitHalfWidth : 0;
  return {left, g.barHeight, g.width, g.height - kStatusStripHeight + 1};
}

RECT BrowserHostRect(const WindowGeometry& g) { return {0, 0, g.width, g.height - kStatusStripHeight + 1}; }

RECT StatusStripRect(const WindowGeometry& g) { return {0, g.height - kStatusStripHeight, g.width, g.height}; }

// For 1024 x 768 the boxes run from y 743 to 763, and in x: text 5 to 729, mode 734 to 864,
// palette 869 to 969, swatch 974 to 1004.
StatusBoxes StatusBoxesOf(int width, int height) {
  const int top = height - 25, bottom = top + kBoxHeight;
  return {{5, top, 5 + width - 300, bottom},
          {width - 290, top, width - 290 + 130, bottom},
          {width - 155, top, width - 155 + 100, bottom},
          {width - 50, top, width - 50 + 30, bottom}};
}

bool StrictlyInside(const RECT& r, int x, int y) { return x > r.left && x < r.right && y > r.top && y < r.bottom; }

StripClick StripClickOf(int x, int y, int width, int height) {
  const int top = height - 25;
  if (y <= top || y >= top + kBoxHeight) return StripClick::kNone;
  const StatusBoxes boxes = StatusBoxesOf(width, height);
  // At width 1024 this takes x from 1010 to 1018, right of the swatch box.
  if (x > width - 15 && x <= width - 6) return StripClick::kSmoothing;
  if (StrictlyInside(boxes.palette, x, y)) return StripClick::kPalette;
  if (StrictlyInside(boxes.mode, x, y)) return StripClick::kMode;
  return StripClick::kNone;
}

bool HitsSwatch(int x, int y, int width, int height) {
  return StrictlyInside(StatusBoxesOf(width, height).swatch, x, y);
}

int NextNavigationMode(int mode, bool sectionEnabled, long viewId) {
  switch (mode) {
    case 0: return 1;
    case 1: return 2;
    case 2: return sectionEnabled ? 3 : (viewId == 0 ? 0 : 1);
    case 3: return viewId == 0 ? 0 : 1;
    // Answering the same mode tells the caller that nothing changed.
    default: return mode;
  }
}

const WCHAR* MouseActionName(int mode) {
  switch (mode) {
    case 1: return u"PAN";
    case 2: return u"ZOOM";
    case 3: return u"XSECTION";
    default: return u"ROTATE";
  }
}

int SplitPositionOf(ks::wstring_view text) {
  // As "%d" reads it: an optional sign and the digits that follow.
  std::string digits;
  size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) digits += static_cast<char>(text[i++]);
  // The limit of 10 characters counts the sign. "120px" gives 120, "40" and "-7" give 90, and
  // "abc" leaves no digits, hence 0 and the default 250.
  while (i < text.size() && text[i] >= u'0' && text[i] <= u'9' && digits.size() < 10)
    digits += static_cast<char>(text[i++]);
  const long n = std::strtol(digits.c_str(), nullptr, 10);
  if (n == 0) return kDefaultSplitPosition;
  return n >= kMinSplitPosition ? static_cast<int>(n) : kMinSplitPosition;
}

}  // namespace ksviewer
