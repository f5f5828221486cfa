// ui-run's printing steps on the viewer control: the print options made
// by ProgID ("Orvane.UI.PrintOptions") and shown over the host window, the
// control's print options printed, and the print preview.
//
//   ui_run::ShowPrintOptions(control, window);   // "print-options clicked true|false"
//   ui_run::PrintSettings(control);              // "print type T dpi D ..." and a "comment" line a row
//
// Each prints what went wrong and answers false on a failure.
#pragma once

#include <functional>

#include "platform/com/com.h"
#include "platform/ui/window_types.h"

namespace ui_run {

bool ShowPrintOptions(IDispatch& control, HWND window);
// 3D: "print type T dpi D width W height H aspect A fit F units U"; 2D:
// "print type T dpi D bw B fit F scale S" (booleans as 1 or 0); then
// "comment NAME SHOW LOCATION JUSTIFICATION" for each comment row.
bool PrintSettings(IDispatch& control);
// "print-preview shown" once the preview closed; `whileShown`, when given,
// runs whenever the preview's loop is idle.
bool ShowPrintPreview(IDispatch& control, HWND window, const std::function<void()>& whileShown = {});

}  // namespace ui_run
