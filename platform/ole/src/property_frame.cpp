/*
 * Shows a modal property frame from a dialog template built in memory and waits until it is
 * closed. The template supplies the three buttons, and the dialog procedure ends the dialog on OK
 * or Cancel. Requests that name property pages are turned down before a window appears.
 */
#include "platform/ole/property_frame.h"

#include "platform/base/wstr.h"
#include "platform/ui/button_styles.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_template_builder.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"

namespace ks::ole {
namespace {

INT_PTR CALLBACK PropertyFrameProc(HWND dialog, UINT message, WPARAM w, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  // Escape and the caption's close button arrive as IDCANCEL too, so they end the dialog here.
  if (message == WM_COMMAND && (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL)) {
    EndDialog(dialog, LOWORD(w));
    return TRUE;
  }
  return FALSE;
}

}  // namespace
}  // namespace ks::ole

HRESULT OleCreatePropertyFrame(HWND owner, UINT x, UINT y, LPCOLESTR caption, ULONG objectCount, IUnknown** objects,
                               ULONG pageCount, CLSID*, LCID, DWORD, void*) {
  if (objectCount == 0 || !objects) return E_INVALIDARG;
  if (pageCount > 0) return E_NOTIMPL;
  // The caption "Chart" gives "Chart Properties"; an empty one gives "Properties".
  const ks::wstring title = ks::wstring(ks::WView(caption)) + (caption && *caption ? u" Properties" : u"Properties");
  ks::ui::DialogTemplateBuilder frame(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, static_cast<short>(x),
                                      static_cast<short>(y), 230, 160, title, 8, u"MS Shell Dlg");
  const DWORD button = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  frame.AddItem(ks::ui::kButtonClass, u"OK", IDOK, 64, 140, 50, 14, button | BS_DEFPUSHBUTTON);
  frame.AddItem(ks::ui::kButtonClass, u"Cancel", IDCANCEL, 118, 140, 50, 14, button);
  frame.AddItem(ks::ui::kButtonClass, u"&Apply", kPropertyFrameApply, 172, 140, 50, 14, button | WS_DISABLED);
  const INT_PTR result = DialogBoxIndirectParamW(nullptr, frame.Template(), owner, ks::ole::PropertyFrameProc, 0);
  // OK and Cancel both count as success; -1 means that the dialog could not be created.
  return result == -1 ? E_FAIL : S_OK;
}
