// One answer of component-run's answers file on a modal dialog, as ui-run
// spells them: "click ID", "key NAME", "text ID TEXT", "check ID 0|1",
// "select ID INDEX", "color RRGGBB" (the colour dialog's red, green and
// blue, then OK) and "slider ID POS" (the trackbar at POS, then its
// end-track notification).
//
//   if (!component_run::ApplyDialogAction(dialog, "text 1152 plan.3D")) ... no such control
#pragma once

#include <string>

#include "platform/ui/window_types.h"

namespace component_run {

// Whether `line` is one of the actions above, well formed.
bool IsDialogAction(const std::string& line);
// False for a line that is none of them, a control the dialog lacks or an
// index out of its list.
bool ApplyDialogAction(HWND dialog, const std::string& action);

}  // namespace component_run
