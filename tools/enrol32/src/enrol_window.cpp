#include "tools/enrol32/src/enrol_window.h"

#include "platform/base/wstr.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace enrol32 {
namespace {

INT_PTR CALLBACK WindowProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

}  // namespace

ks::ui::DialogTemplateBuilder EnrolTemplate() {
  using ks::ui::kButtonClass;
  using ks::ui::kStaticClass;
  constexpr DWORD kLine = WS_CHILD | WS_VISIBLE | SS_CENTER;
  // The window's text names it to task lists and the display; it has no
  // caption to show it in.
  ks::ui::DialogTemplateBuilder b(WS_POPUP | DS_CENTER | DS_SETFOREGROUND, 0, 0, 0, 238, 74, u"Enrol32", 8,
                                  u"MS Shell Dlg");
  b.AddItem(kStaticClass, ks::ToUtf16(kWindowTitle), kTitleLineId, 14, 12, 210, 19, kLine);
  b.AddItem(kStaticClass, u"", kStatusLineId, 11, 37, 215, 8, kLine);
  b.AddItem(kStaticClass, u"", kErrorLineId, 11, 55, 215, 8, kLine);
  // Made last, so that it lies beneath the lines it frames.
  b.AddItem(kButtonClass, u"", kGroupBoxId, 8, 4, 222, 62, WS_CHILD | WS_VISIBLE | BS_GROUPBOX);
  return b;
}

HWND CreateEnrolWindow(HFONT* boldFont) {
  *boldFont = nullptr;
  const ks::ui::DialogTemplateBuilder b = EnrolTemplate();
  HWND window = CreateDialogIndirectParamW(nullptr, b.Template(), nullptr, WindowProc, 0);
  if (!window) return nullptr;
  LOGFONTW font{};
  const auto dialogFont = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
  if (dialogFont && GetObjectW(dialogFont, sizeof font, &font) == sizeof font) {
    font.lfHeight = -12;
    font.lfWeight = 700;
    *boldFont = CreateFontIndirectW(&font);
    if (*boldFont)
      SendDlgItemMessageW(window, kTitleLineId, WM_SETFONT, reinterpret_cast<WPARAM>(*boldFont), FALSE);
  }
  return window;
}

}  // namespace enrol32
