// The wait cursor shown while a scope's long work runs, the one before
// put back when it ends:
//
//   { ksviewer::WaitCursor wait;  ...open, save or export... }
#pragma once

#include "platform/ui/cursor_icon.h"

namespace ksviewer {

class WaitCursor {
 public:
  WaitCursor() : previous_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
  ~WaitCursor() { SetCursor(previous_); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  HCURSOR previous_;
};

}  // namespace ksviewer
