/*
 * Runs dialogs, modal or modeless, through one shared dialog procedure. The object travels as the
 * creation parameter and is stored in the window's user data at WM_INITDIALOG; from then on
 * DialogProc finds it there and turns messages into calls such as OnOK, OnNotify and OnActivate.
 * Selected size, timer, mouse and painting messages go on to Dispatch instead. m_hwnd and m_ended
 * record whether a dialog is still open, so that ending it and destroying the object do not act on
 * it twice.
 */
#include "utility/ui/vel_dialog_base.h"

#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {

VelDialogBase* ObjectOf(HWND dialog) {
  return reinterpret_cast<VelDialogBase*>(GetWindowLongPtrW(dialog, GWLP_USERDATA));
}

// Picks the messages DialogProc hands to Dispatch; others it does not handle itself return FALSE,
// which leaves them to the dialog manager. The mouse range covers movement and the left button's
// down, up and double click.
bool GoesToWindowBase(UINT message) {
  return message == WM_MOVE || message == WM_SIZE || message == WM_GETMINMAXINFO || message == WM_TIMER ||
         (message >= WM_MOUSEMOVE && message <= WM_LBUTTONDBLCLK) || message == WM_MOUSEHOVER ||
         message == WM_MOUSELEAVE || message == WM_DRAWITEM || message == WM_MEASUREITEM ||
         message == WM_ERASEBKGND || message == WM_CTLCOLOREDIT || message == WM_CTLCOLORBTN ||
         message == WM_CTLCOLORDLG || message == WM_CTLCOLORSTATIC;
}

}  // namespace

VelDialogBase::VelDialogBase(HINSTANCE module, UINT resourceId, VelWinBase* parent)
    : VelWinBase(parent ? parent->GetApplication() : VelApp::GetApp()),
      m_module(module),
      m_resourceId(resourceId),
      m_parentHwnd(parent ? parent->GetHwnd() : nullptr) {}

VelDialogBase::VelDialogBase(HINSTANCE module, UINT resourceId, HWND parent)
    : VelWinBase(VelApp::GetApp()), m_module(module), m_resourceId(resourceId), m_parentHwnd(parent) {}

VelDialogBase::~VelDialogBase() {
  if (!m_ended && m_hwnd) {
    if (m_modeless) {
      // Cleared first, so messages sent during DestroyWindow no longer reach an object that is
      // being destroyed.
      SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
      DestroyWindow(m_hwnd);
      m_hwnd = nullptr;
    } else {
      EndDialog(m_hwnd, IDCANCEL);
    }
  }
  m_ended = true;
}

INT_PTR CALLBACK VelDialogBase::DialogProc(HWND dialog, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_INITDIALOG) {
    auto* object = reinterpret_cast<VelDialogBase*>(l);
    if (!object) return FALSE;
    // Messages that arrive before WM_INITDIALOG find no object here and get FALSE. Handle and
    // rectangles are set before OnInitDialog so that it can use them.
    SetWindowLongPtrW(dialog, GWLP_USERDATA, l);
    object->m_hwnd = dialog;
    object->UpdateRects();
    object->OnInitDialog();
    object->NotifyModelessActive(true);
    return TRUE;
  }
  VelDialogBase* object = ObjectOf(dialog);
  if (!object || object->m_hwnd != dialog) return FALSE;
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(w) == IDOK) object->OnOK();
      else if (LOWORD(w) == IDCANCEL) object->OnCancel();
      else object->OnNotify(reinterpret_cast<HWND>(l), static_cast<SHORT>(HIWORD(w)), l);
      return TRUE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(l);
      if (header) object->OnNotify(header->hwndFrom, static_cast<int>(header->code), l);
      object->NotifyModelessActive(true);
      return TRUE;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      object->OnNotify(reinterpret_cast<HWND>(l), LOWORD(w), l);
      return TRUE;
    case WM_CLOSE:
      object->OnCancel();
      return TRUE;
    case WM_ACTIVATE:
      if (LOWORD(w) == WA_INACTIVE) {
        object->OnDeactivate();
        object->NotifyModelessActive(false);
      } else {
        object->UpdateRects();
        object->OnActivate();
        object->NotifyModelessActive(true);
      }
      // FALSE although the message was handled, so the dialog manager still does its own
      // activation work, such as restoring the focus.
      return FALSE;
    case WM_NCDESTROY:
      // The handle is dead from here on; clearing it keeps EndWith and the destructor from using
      // it.
      object->m_hwnd = nullptr;
      object->m_ended = true;
      return FALSE;
  }
  if (!GoesToWindowBase(message)) return FALSE;
  LRESULT result = 0;
  object->Dispatch(message, w, l, result);
  // The result itself must go back here: for the colour messages it is a brush handle, and a plain
  // TRUE would be mistaken for one.
  if (message == WM_ERASEBKGND || message == WM_DRAWITEM || message == WM_MEASUREITEM ||
      (message >= WM_CTLCOLOREDIT && message <= WM_CTLCOLORSTATIC))
    return static_cast<INT_PTR>(result);
  return TRUE;
}

int VelDialogBase::DoModal() {
  // Reset so that the same object can be shown again after an earlier run ended.
  m_ended = false;
  const INT_PTR result = DialogBoxParamW(m_module, MAKEINTRESOURCEW(static_cast<WORD>(m_resourceId)), m_parentHwnd,
                                         DialogProc, reinterpret_cast<LPARAM>(this));
  m_ended = true;
  m_modeless = false;
  return static_cast<int>(result);
}

int VelDialogBase::DoModalIndirect(const DLGTEMPLATE* dialogTemplate) {
  m_ended = false;
  const INT_PTR result = DialogBoxIndirectParamW(nullptr, dialogTemplate, m_parentHwnd, DialogProc,
                                                 reinterpret_cast<LPARAM>(this));
  m_ended = true;
  m_modeless = false;
  return static_cast<int>(result);
}

bool VelDialogBase::CreateModeless() {
  // The name matches the one VelApp registers, and equal names yield the same message number. This
  // and the flags are set before creation because WM_INITDIALOG, with its NotifyModelessActive
  // call, arrives inside CreateDialogParamW.
  m_modelessMessage = RegisterWindowMessageW(u"VelDialogModelessActive");
  m_modeless = true;
  m_ended = false;
  HWND dialog = CreateDialogParamW(m_module, MAKEINTRESOURCEW(static_cast<WORD>(m_resourceId)), m_parentHwnd,
                                   DialogProc, reinterpret_cast<LPARAM>(this));
  // Marks a failed creation as ended, since no WM_NCDESTROY will come to do it.
  if (!dialog) m_ended = true;
  UpdateRects();
  return dialog != nullptr;
}

bool VelDialogBase::CreateModelessIndirect(const DLGTEMPLATE* dialogTemplate) {
  m_modelessMessage = RegisterWindowMessageW(u"VelDialogModelessActive");
  m_modeless = true;
  m_ended = false;
  HWND dialog = CreateDialogIndirectParamW(nullptr, dialogTemplate, m_parentHwnd, DialogProc,
                                           reinterpret_cast<LPARAM>(this));
  if (!dialog) m_ended = true;
  UpdateRects();
  return dialog != nullptr;
}

void VelDialogBase::EndWith(int result) {
  if (m_ended || !m_hwnd) return;
  // Set before EndDialog so that a nested or repeated call returns early and the first result
  // stands.
  m_ended = true;
  EndDialog(m_hwnd, result);
}

void VelDialogBase::LayOut(const RECT& parentClient) {
  const RECT placed = m_anchor.Layout(parentClient, m_x, m_y, m_width, m_height);
  Move(placed.left, placed.top, placed.right, placed.bottom, true);
}
