// The 3D control's timers: every id is the control's number plus one of
// these offsets, so that controls in one window tree never share an id.
#pragma once

#include "platform/base/types.h"

namespace orbis3d {

enum OrbisTimerOffset : int {
  kOrbisStartUpTimer = 0,         // inside a web browser: the initialisation, 0 ms
  kOrbisSpinTimer = 1000,         // spin step, 1 ms (1500 ms while any control loads)
  kOrbisStartLoadTimer = 3000,    // start loading the `src` document, 100 ms (retry 500 ms)
  kOrbisMenuCommandTimer = 4000,  // the chosen menu command, 10 ms
  kOrbisProgressTimer = 5000,     // load progress display, 150 ms
  kOrbisPostStartTimer = 6000,    // ControlInitialized after a start without document, 100 ms
  kOrbisHoverTimer = 9500,        // the hover step of the part tooltip
  kOrbisMenuButtonTimer = 9600,   // switches the menu button off after a load, 5000 ms
  kOrbisTooltipShowTimer = 9700,  // the show step of the part tooltip, 1300 ms
  kOrbisCreditLineTimer = 9800,   // puts the message the credit line covered back, 500 ms
};

// The offsets shut-down and stopping kill.
inline constexpr int kOrbisStoppedTimers[] = {kOrbisSpinTimer,     kOrbisStartLoadTimer, kOrbisMenuCommandTimer,
                                              kOrbisProgressTimer, kOrbisPostStartTimer, kOrbisHoverTimer,
                                              kOrbisCreditLineTimer};

}  // namespace orbis3d
