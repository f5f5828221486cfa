/*
 * Creates a child window or takes over an existing one by replacing its window procedure, and
 * places it inside its parent through the anchor. Failures in either path surface as VelError with
 * a common message prefix. A window taken over with attach set gets its old procedure back in the
 * destructor.
 */
#include "utility/ui/vel_child_window.h"

#include "platform/base/lasterror.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "utility/vel_error.h"
#include "utility/vel_system_error.h"

namespace {

ks::wstring CannotCreate(const WCHAR* title, ks::wstring_view reason) {
  ks::wstring message = u"Cannot create window ";
  message += ks::WView(title);
  message += u"\n";
  message += reason;
  return message;
}

}  // namespace

VelChildWindow::VelChildWindow(VelApp* app, const WCHAR* title, VelWinBase* parent, bool eraseBackground) {
  Create(app, title, parent, eraseBackground);
}

VelChildWindow::VelChildWindow(VelApp* app, HWND window, VelWinBase* parent, bool attach)
    : VelWindow<VelChildWindow>(app), m_parent(parent), m_attached(attach) {
  // Checked before the window is touched, so a bad handle leaves nothing to undo.
  if (!IsWindow(window)) throw VelError(CannotCreate(u"", u"Window Error #1400: invalid window handle").c_str());
  // Must be read before the procedure is replaced below, or the destructor would have nothing to
  // restore.
  m_previousProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
  m_wrapped = window;
  Bind(window);
  SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&VelWinBase::WindowProc));
}

VelChildWindow::~VelChildWindow() {
  // A wrapped window that outlives us (also after DetachHwnd) gets its own
  // procedure back and no longer names this object.
  if (m_attached && IsWindow(m_wrapped) &&
      GetWindowLongPtrW(m_wrapped, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(static_cast<VelWinBase*>(this))) {
    SetWindowLongPtrW(m_wrapped, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previousProc));
    SetWindowLongPtrW(m_wrapped, GWLP_USERDATA, 0);
  }
}

void VelChildWindow::Create(VelApp* app, const WCHAR* title, VelWinBase* parent, bool eraseBackground) {
  m_app = app;
  VelApp::AdoptIfNone(app);
  HWND window = nullptr;
  try {
    window = CreateWindowExW(0, u"VelChildWindow", title, WS_CHILD, 0, 0, 1, 1, parent ? parent->GetHwnd() : nullptr,
                             nullptr, app ? app->GetInstance() : nullptr, nullptr);
  } catch (const VelError& inner) {
    throw VelError(CannotCreate(title, ks::WView(inner.GetMessage())).c_str());
  }
  if (!window) {
    // Read first, because building the message could make calls that overwrite the last error.
    const DWORD code = GetLastError();
    ks::wstring reason = u"Window Error #" + ks::ToUtf16(std::to_string(code)) + u": ";
    reason += ks::WView(VelFormatWin32Error(code));
    throw VelError(CannotCreate(title, reason).c_str());
  }
  Bind(window);
  // The brush belongs to the window class, so the choice reaches beyond this one window. A system
  // colour is passed as its index plus one; zero means no brush.
  SetClassLongPtrW(window, GCLP_HBRBACKGROUND, eraseBackground ? COLOR_WINDOW + 1 : 0);
  m_parent = parent;
}

bool VelChildWindow::Update(const RECT& parentClient) {
  const RECT placed = m_anchor.Layout(parentClient, m_x, m_y, m_width, m_height);
  // Layout returns width and height in right and bottom, which is why they are passed on unchanged
  // as the size.
  Move(placed.left, placed.top, placed.right, placed.bottom, true);
  return true;
}
