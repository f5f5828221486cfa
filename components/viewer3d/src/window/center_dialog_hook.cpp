/*
 * Works out a dialog's centred position from its outer frame, once, as the dialog initializes.
 */
#include "components/viewer3d/src/window/center_dialog_hook.h"

#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace ksviewer {

UINT_PTR CenterDialogHook(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return 0;
  RECT frame{};
  if (!GetWindowRect(dialog, &frame)) return 0;
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  // On a 1920-pixel-wide screen a 400-pixel dialog gets left 960 - 200 = 760. SWP_NOSIZE makes the
  // two zero sizes ignored.
  SetWindowPos(dialog, nullptr, GetSystemMetrics(SM_CXSCREEN) / 2 - width / 2,
               GetSystemMetrics(SM_CYSCREEN) / 2 - height / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
  return 0;
}

}  // namespace ksviewer
