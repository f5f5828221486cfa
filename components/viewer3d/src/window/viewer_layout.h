// Where the component window's parts stand, from its client size: the
// command bar across the top (its height B), the navigation bar left of
// the split bar, the 3D control's host window filling the rest, the
// browser host in browser mode, and the 30-pixel status strip with its
// four boxes (text, navigation mode, palette, background swatch). Also
// the tests a click on the strip makes (every box edge is outside) and the
// navigation mode's cycle.
//
//   const RECT host = ksviewer::ControlHostRect({1024, 768, 0, 250, false});   // {0, 0, 1024, 739}
//   switch (ksviewer::StripClickOf(x, y, 1024, 768)) { case ksviewer::StripClick::kMode: ... }
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/ui/window_types.h"

namespace ksviewer {

inline constexpr int kStatusStripHeight = 30;
inline constexpr int kBoxHeight = 20;
inline constexpr int kDefaultSplitPosition = 250;
inline constexpr int kMinSplitPosition = 90;
inline constexpr int kSplitMinRight = 12;
inline constexpr int kSplitHalfWidth = 3;

struct WindowGeometry {
  int width;         // W
  int height;        // H
  int barHeight;     // B, 0 without a command bar
  int split;         // the split position
  bool navShown;     // the navigation bar exists and is shown
};

RECT NavigationBarRect(const WindowGeometry& g);
RECT ControlHostRect(const WindowGeometry& g);
RECT BrowserHostRect(const WindowGeometry& g);
RECT StatusStripRect(const WindowGeometry& g);

struct StatusBoxes {
  RECT text, mode, palette, swatch;
};
// The boxes of a window width x height (T = height - 25).
StatusBoxes StatusBoxesOf(int width, int height);

// Strictly inside: a point on an edge is outside.
bool StrictlyInside(const RECT& r, int x, int y);

enum class StripClick { kNone, kSmoothing, kPalette, kMode };
// What a left button press at (x, y) hits on the strip of a window
// width x height: the smoothing icon (width - 15 < x <= width - 6), the
// palette or the mode box, each only strictly between T and T + 20.
StripClick StripClickOf(int x, int y, int width, int height);
// The swatch, for a double click.
bool HitsSwatch(int x, int y, int width, int height);

// The navigation mode after a click on its box: rotate (0) to pan, pan
// (1) to zoom, zoom (2) to cross section while one is enabled and else
// back to rotate (view 0) or pan (another view), cross section (3) to
// rotate or pan alike. Any other mode stays.
int NextNavigationMode(int mode, bool sectionEnabled, long viewId);
// The control's name of a mode ("ROTATE", "PAN", "ZOOM", "XSECTION").
const WCHAR* MouseActionName(int mode);

// The split position a stored "SplitbarPos" text gives: 250 for 0 (and
// for a text that is no number), at least 90 otherwise.
int SplitPositionOf(ks::wstring_view text);

}  // namespace ksviewer
