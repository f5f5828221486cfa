// The wait cursor (or another one) for a scope; the cursor before it comes
// back when the scope ends.
//
//   { WaitCursor busy;  ...long work... }
#pragma once

#include "platform/ui/cursor_icon.h"

namespace kestrane {

class WaitCursor {
 public:
  explicit WaitCursor(LPCWSTR cursor = IDC_WAIT) : m_previous(SetCursor(LoadCursorW(nullptr, cursor))) {}
  ~WaitCursor() { SetCursor(m_previous); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  HCURSOR m_previous;
};

}  // namespace kestrane
