// Dialog template 101, the download's progress window: caption
// "Downloading ...", 220 x 66 dialog units in 8-point "MS Shell Dlg", a
// visible pop-up with a caption and no system menu, centred and brought to
// the foreground; a Cancel button, a smooth progress bar (0 to 100), the
// status line, the source line and a group box framing them.
#pragma once

#include "platform/ui/dialog_template_builder.h"

namespace fetchling {

inline constexpr UINT kProgressTemplate = 101;
inline constexpr int kProgressBarId = 1001;
inline constexpr int kStatusLineId = 1007;
inline constexpr int kSourceLineId = 1009;

ks::ui::DialogTemplateBuilder ProgressTemplate();

}  // namespace fetchling
