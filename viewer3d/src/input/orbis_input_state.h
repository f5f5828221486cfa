// OrbisInputState: what the 3D control keeps between mouse and key
// messages: the buttons and modifiers, the pointer, the drag and mode
// flags, the rubber band and the splitter drags. One per control, used on
// its window thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/ui/window_types.h"
#include "viewer3d/gl/gl_color.h"
#include "viewer3d/views/ox_view_manipulator.h"

namespace orbis3d {

// The picking type that picks markups: a release then never goes to a
// hovered markup.
inline constexpr int kOrbisPickingMarkup = 4;

struct OrbisInputState {
  // Button and modifier bits (OX_MouseActionMap's), copied into the view
  // manipulator before each use.
  uint8_t buttons = 0;
  OX_ViewManipulator navigation;
  // Raised by SetMouseAction around its call of SetMouseFunction.
  bool internalCall = false;

  // The pointer: last position and where the pending press went down
  // ((-1, -1) when none is pending).
  short lastX = -1, lastY = -1;
  short downX = -1, downY = -1;
  // Releases taken as clicks (the click pick's place), the last one's
  // point with y from the bottom.
  int clicks = 0;
  short lastClickX = -1, lastClickY = -1;

  // Drags and modes.
  bool widgetDrag = false;       // the cross-section widget is dragged
  bool manipulatorDrag = false;  // the node manipulator is dragged
  bool altSectionDrag = false;   // an ALT press drags the section plane
  bool interaction = false;      // a view drag, a spin inside the window or a parked menu command
  bool doubleClickConsumed = false;
  bool menuButtonHovered = false;
  bool markupHovered = false;
  bool viewDrag = false;  // a view drag started and its release has not come

  // The rubber band: start point and last corner, y from the bottom.
  short bandStartX = 0, bandStartY = 0;
  short bandLastX = 0, bandLastY = 0;
  bool bandActive = false;
  // The box the last zoom window zoomed onto: left, right, bottom, top.
  int lastZoomBox[4] = {0, 0, 0, 0};
  // The picked-point marker's colour.
  GL_Color pointHighlight{1.0f, 0.0f, 0.0f};

  // The splitter bars being dragged, and their drawing mode during a drag.
  bool horizontalDrag = false, verticalDrag = false;
  int splitterDrawingMode = 0;

  // The picking type's bits (0 none); set through PickingType.
  int pickingType = 0;

  // The information message the credit line replaced, shown again when
  // its one-shot timer runs out.
  ks::wstring creditSavedTitle, creditSavedMessage;
  bool creditSavedShown = false;
  bool creditShown = false;
};

}  // namespace orbis3d
