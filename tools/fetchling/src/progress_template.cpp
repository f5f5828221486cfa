/*
 * Builds the progress window's layout in memory, item by item, and returns the builder; callers
 * hand its Template() to the dialog-creation call, and find the controls again by the ids given
 * here.
 */
#include "tools/fetchling/src/progress_template.h"

#include "platform/ui/common_controls.h"
#include "platform/ui/styles.h"

namespace fetchling {

ks::ui::DialogTemplateBuilder ProgressTemplate() {
  using ks::ui::kButtonClass;
  using ks::ui::kStaticClass;
  constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
  ks::ui::DialogTemplateBuilder b(WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME | DS_CENTER | DS_SETFOREGROUND, 0,
                                  0, 0, 220, 66, u"Downloading ...", 8, u"MS Shell Dlg");
  b.AddItem(kButtonClass, u"Cancel", IDCANCEL, 157, 40, 50, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON);
  // The bar ends at 12 + 141 = 153, four units short of the button at 157.
  b.AddItem(PROGRESS_CLASSW, u"", kProgressBarId, 12, 42, 141, 12, kChild | PBS_SMOOTH);
  b.AddItem(kStaticClass, u"Start Downloading ", kStatusLineId, 12, 29, 195, 8, kChild | SS_LEFT);
  b.AddItem(kStaticClass, u"Static", kSourceLineId, 12, 17, 195, 10, kChild | SS_LEFT);
  // Frames 7 to 213 across and 5 to 59 down, so every other item must stay inside that.
  b.AddItem(kButtonClass, u"Downloading", 0xFFFF, 7, 5, 206, 54, kChild | BS_GROUPBOX);
  return b;
}

}  // namespace fetchling
