/*
 * Asks the user before something is deleted and reports the answer; the deletion itself is left to
 * the caller. The public functions differ mainly in their string ids and pass through Ask to
 * AskWithText, which shows the box and waits.
 */
#include "ui/src/helpers/confirmations.h"

#include "platform/com/bstr.h"
#include "platform/ui/message_box.h"
#include "platform/ui/styles.h"
#include "ui/src/settings/ksui_settings.h"
#include "utility/vel_res_string.h"
#include "viewer3d/iorbis.h"

namespace ksui {

namespace {

constexpr UINT kConfirmationStyle = MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2;

bool AskWithText(HWND owner, UINT captionId, const WCHAR* text) {
  const VelResString caption(UiResourceModule(), captionId);
  // Comparing with IDYES also turns a box that couldn't be shown, where MessageBoxW returns 0,
  // into a refusal.
  return MessageBoxW(owner, text, caption.Text(), kConfirmationStyle) == IDYES;
}

bool Ask(HWND owner, UINT captionId, UINT textId) {
  const VelResString text(UiResourceModule(), textId);
  return AskWithText(owner, captionId, text.Text());
}

}  // namespace

// The id is tested first, so && skips the box for 0.
bool ConfirmDeleteMarkup(HWND owner, LONG markupId) { return markupId != 0 && Ask(owner, 41, 563); }
bool ConfirmDeleteMarkups(HWND owner) { return Ask(owner, 141, 140); }
bool ConfirmDeleteParts(HWND owner) { return Ask(owner, 54, 567); }
bool ConfirmDeleteReferenceFrame(HWND owner, LONG frameId) { return frameId != 0 && Ask(owner, 61, 660); }
bool ConfirmDeleteReferenceFrames(HWND owner) { return Ask(owner, 61, 659); }
bool ConfirmDeleteViews(HWND owner) { return Ask(owner, 63, 693); }
bool ConfirmDeleteDimensions(HWND owner) { return Ask(owner, 50, 565); }
bool ConfirmDeleteNotes(HWND owner) { return Ask(owner, 53, 566); }
bool ConfirmDeleteMarkups2D(HWND owner) { return Ask(owner, 41, 572); }
bool ConfirmDeleteMarkup2D(HWND owner) { return Ask(owner, 41, 563); }
bool ConfirmDeleteDrawings(HWND owner) { return Ask(owner, 5133, 571); }
bool ConfirmDeleteDrawing(HWND owner) { return Ask(owner, 5133, 5504); }
bool ConfirmDeleteLayer(HWND owner) { return Ask(owner, 5217, 5512); }

// Builds its own text because the pattern takes the view's name, so it calls AskWithText directly.
bool ConfirmDeleteView(HWND owner, IOrbis* control, LONG viewId) {
  if (viewId == 0) return false;
  ks::Bstr name;
  // The result isn't checked: the name only serves the text, and without a control the question is
  // still asked.
  if (control) control->ViewGetName(viewId, name.Out());
  const ks::wstring viewName(name.View());
  const VelResString pattern(UiResourceModule(), 562);
  VelResString text;
  text.FormatPattern(pattern.Text(), {viewName.c_str()});
  return AskWithText(owner, 36, text.Text());
}

}  // namespace ksui
