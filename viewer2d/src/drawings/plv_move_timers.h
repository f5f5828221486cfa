// The drawings' move timers: a drawing moved or turned stays "recently
// moved" for 700 ms (its frames may use the fast map meanwhile); a thread
// timer on the platform clock ends that. A process-wide map from timer id
// to drawing, under a lock (controls may live on two threads), lets a timer
// that fires for a drawing gone in the meantime be ignored.
//
//   UINT_PTR id = PlvStartMoveTimer(this, previousId);   // 0: none pending
//   PlvStopMoveTimer(id);                                  // the drawing going
#pragma once

#include "platform/base/types.h"

namespace plover {

class PlvDrawing;

inline constexpr unsigned kPlvMoveTimerMilliseconds = 700;

// Kills the pending timer (when not 0) and starts a new one for the drawing;
// its id.
UINT_PTR PlvStartMoveTimer(PlvDrawing* drawing, UINT_PTR pending);
// Kills the timer and forgets it.
void PlvStopMoveTimer(UINT_PTR id);

}  // namespace plover
