// Enrol32's progress window, dialog template 101: a caption-less pop-up of
// 238 x 74 dialog units in 8-point "MS Shell Dlg", centred on the screen,
// brought to the foreground and made hidden, with a group box round three
// centred lines: the title ("Orvane Components Registration", in a bold
// copy of the dialog's font), the status line and the error line.
//
//   HWND window = enrol32::CreateEnrolWindow(&boldFont);   // null when it cannot be made
//   ...; DestroyWindow(window); DeleteObject(boldFont);
#pragma once

#include "platform/gdi/handles.h"
#include "platform/ui/dialog_template_builder.h"
#include "platform/ui/window_types.h"

namespace enrol32 {

inline constexpr int kGroupBoxId = 1004;
inline constexpr int kTitleLineId = 1000;
inline constexpr int kStatusLineId = 1002;
inline constexpr int kErrorLineId = 1001;
inline constexpr char kWindowTitle[] = "Orvane Components Registration";

ks::ui::DialogTemplateBuilder EnrolTemplate();

// Creates the window hidden, its title line in the bold font it makes
// (`boldFont` receives it; the caller deletes it after the window).
HWND CreateEnrolWindow(HFONT* boldFont);

}  // namespace enrol32
