// One answer of component-run's answers file on a dialog, as ui-run
// spells them: "click ID", "key NAME", "text ID TEXT", "check ID 0|1",
// "select ID INDEX", "color RRGGBB" (the colour dialog's red, green and
// blue, then OK) and "slider ID POS" (the trackbar at POS, then its
// end-track notification). The control of ID is found among the dialog's
// descendants, in a shown child dialog (a page) first.
//
//   if (!component_run::ApplyDialogAction(dialog, "text 1152 plan.3D")) ... no such control
#pragma once

#include <string>

#include "platform/ui/window_types.h"

namespace component_run {

// The control of `id` among the descendants of `dialog`, the shown child
// dialogs' first; null for none.
HWND FindDialogControl(HWND dialog, int id);
// Whether `line` is one of the actions above, well formed.
bool IsDialogAction(const std::string& line);
// False for a line that is none of them, a control the dialog lacks or an
// index out of its list.
bool ApplyDialogAction(HWND dialog, const std::string& action);

}  // namespace component_run
