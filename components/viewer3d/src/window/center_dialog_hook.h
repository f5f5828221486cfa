// The hook the 3D viewer component gives its colour dialogs: on
// WM_INITDIALOG it centres the dialog on the primary screen, keeping its
// size, without repainting; it answers 0 to every message, so the dialog
// handles each itself.
//
//   CHOOSECOLORW cc{...};
//   cc.Flags |= CC_ENABLEHOOK;
//   cc.lpfnHook = ksviewer::CenterDialogHook;
#pragma once

#include "platform/base/types.h"
#include "platform/ui/window_types.h"

namespace ksviewer {

UINT_PTR CenterDialogHook(HWND dialog, UINT message, WPARAM w, LPARAM l);

}  // namespace ksviewer
