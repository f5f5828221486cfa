// The process-wide map of the drawings' move timers.
#include "viewer2d/src/drawings/plv_move_timers.h"

#include <map>
#include <mutex>

#include "platform/ui/message_queue.h"
#include "viewer2d/src/drawings/plv_drawing.h"

namespace plover {

namespace {

std::mutex& PlvTimerLock() {
  static std::mutex lock;
  return lock;
}

std::map<UINT_PTR, PlvDrawing*>& PlvTimerMap() {
  static std::map<UINT_PTR, PlvDrawing*> timers;
  return timers;
}

// Runs when the timer's thread dispatches its message. The entry is erased and the lock released
// before the drawing is called, so MoveTimerEnded may start or stop a timer without locking the
// mutex twice.
void CALLBACK PlvMoveTimerFired(HWND, UINT, UINT_PTR id, DWORD) {
  PlvDrawing* drawing = nullptr;
  {
    std::lock_guard<std::mutex> hold(PlvTimerLock());
    auto it = PlvTimerMap().find(id);
    if (it == PlvTimerMap().end()) return;  // not ours, or its drawing is gone
    drawing = it->second;
    PlvTimerMap().erase(it);
  }
  // A Windows timer repeats until it is killed; this makes it fire once.
  KillTimer(nullptr, id);
  drawing->MoveTimerEnded();
}

}  // namespace

UINT_PTR PlvStartMoveTimer(PlvDrawing* drawing, UINT_PTR pending) {
  if (pending) PlvStopMoveTimer(pending);
  // With a null window the system chooses the id. The message is dispatched on this same thread,
  // so the callback cannot run before the entry is stored below.
  const UINT_PTR id = SetTimer(nullptr, 0, kPlvMoveTimerMilliseconds, &PlvMoveTimerFired);
  if (id) {
    std::lock_guard<std::mutex> hold(PlvTimerLock());
    PlvTimerMap()[id] = drawing;
  }
  return id;
}

void PlvStopMoveTimer(UINT_PTR id) {
  if (!id) return;
  // KillTimer does not withdraw a message already posted; erasing the entry is what makes a late
  // one find nothing.
  KillTimer(nullptr, id);
  std::lock_guard<std::mutex> hold(PlvTimerLock());
  PlvTimerMap().erase(id);
}

}  // namespace plover
