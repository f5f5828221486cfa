/*
 * Binds a C++ object to a native window and turns the window's messages into calls on the object's
 * handlers. Bind stores the object in the window's user data; WindowProc reads it back, offers the
 * message to Dispatch, and handles what is left itself or passes it to the previous procedure.
 * Position and size are cached in members that UpdateRects refreshes. Modeless dialogs report
 * their activation by a message to their root owner, where WindowProc records it in the
 * application. Window classes have to be registered before a window of them is created.
 */
#include "utility/ui/vel_win_base.h"

#include <algorithm>

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "utility/vel_error.h"
#include "utility/ui/vel_dialog_base.h"

namespace {

VelWinBase* WindowObjectOf(HWND window) { return reinterpret_cast<VelWinBase*>(GetWindowLongPtrW(window, GWLP_USERDATA)); }

bool IsMouseMessage(UINT message) {
  return message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP ||
         message == WM_LBUTTONDBLCLK || message == WM_MOUSEHOVER || message == WM_MOUSELEAVE;
}

}  // namespace

// DefWindowProcW as the previous procedure marks a window of the framework's own; a different
// value makes WindowProc treat the window as a wrapped control.
VelWinBase::VelWinBase(VelApp* app) : m_app(app), m_previousProc(DefWindowProcW) { VelApp::AdoptIfNone(app); }

VelWinBase::~VelWinBase() {
  RemoveAllObservers();
  // WindowProc clears m_hwnd when it sees WM_NCDESTROY; IsWindow covers a window that went away
  // without that message reaching this object.
  if (m_hwnd && IsWindow(m_hwnd)) {
    // The derived parts are gone: the window's last messages get default
    // handling instead of reaching a half-destroyed object.
    if (WindowObjectOf(m_hwnd) == this) SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
    DestroyWindow(m_hwnd);
  }
  m_hwnd = nullptr;
  m_app = nullptr;
}

// From here on WindowProc routes the window's messages to this object, which must clear the link
// before it dies. The rects are read at once, since earlier moves and sizes went unseen.
void VelWinBase::Bind(HWND window) {
  m_hwnd = window;
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  UpdateRects();
}

LRESULT CALLBACK VelWinBase::WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  VelWinBase* object = WindowObjectOf(window);
  // Messages that arrive before Bind has stored the object, or after the destructor has cleared
  // it, get default handling.
  if (!object) return DefWindowProcW(window, message, w, l);
  // The object may be bound to another window by now. The end of the old one must not run
  // OnDestroy or clear the handle of the new one.
  if ((message == WM_DESTROY || message == WM_NCDESTROY) && object->m_hwnd && object->m_hwnd != window)
    return DefWindowProcW(window, message, w, l);
  if (message == WM_NCDESTROY) {
    // The window is gone; the object lives on without one.
    WNDPROC previous = object->m_previousProc;
    object->m_hwnd = nullptr;
    return CallWindowProcW(previous, window, message, w, l);
  }
  LRESULT result = 0;
  if (object->m_previousProc != DefWindowProcW) {
    // A wrapped window of another class (a common control) keeps working as
    // its class makes it: the object hears the message first, then the
    // window's own procedure handles it and its answer stands.
    object->Dispatch(message, w, l, result);
    // Dispatch does not claim key and character messages, so they are passed on here; the control
    // still receives them below.
    if (message == WM_KEYDOWN) object->OnKeyDown(w, LOWORD(l), HIWORD(l));
    else if (message == WM_CHAR) object->OnChar(w, l);
    return CallWindowProcW(object->m_previousProc, window, message, w, l);
  }
  if (object->Dispatch(message, w, l, result)) return result;
  switch (message) {
    case WM_PAINT: {
      VelApp* app = VelApp::GetApp();
      // Without a main application the paint request goes to the previous procedure at the end. It
      // cannot simply be dropped: the update region would stay invalid and WM_PAINT would keep
      // coming, which BeginPaint prevents on the normal path.
      if (!app || !app->IsMainApplication()) break;
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      object->OnDraw(dc);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_CLOSE:
      // A false answer from OnClose keeps the window open; the message counts as handled either
      // way, so default handling does not destroy the window after all.
      if (object->OnClose()) DestroyWindow(window);
      return 0;
    case WM_QUERYENDSESSION:
      return object->OnQueryEndSession() ? TRUE : FALSE;
    case WM_SETCURSOR:
      // TRUE ends the cursor handling, so the wait cursor stays. When the application is not busy,
      // the previous procedure picks the cursor.
      if (VelApp* app = VelApp::GetApp(); app && app->IsBusy()) {
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        return TRUE;
      }
      break;
    case WM_INITMENU:
      object->OnInitMenu(reinterpret_cast<HMENU>(w));
      return 0;
    case WM_CHAR:
      object->OnChar(w, l);
      return 0;
    case WM_DROPFILES:
      object->OnDropFiles(reinterpret_cast<HDROP>(w));
      return 0;
    case WM_KEYDOWN:
      object->OnKeyDown(w, LOWORD(l), HIWORD(l));
      return 0;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(l);
      if (header) object->OnNotify(header->hwndFrom, static_cast<int>(header->code), l);
      return 0;
    }
    case WM_COMMAND:
      // The high word is 0 for a menu item and 1 for an accelerator, and a button click also
      // carries 0, so all three become OnCommand. Another code with a control handle in l is a
      // notification; the SHORT cast keeps its sign, so 0xFFFF arrives as -1.
      if (HIWORD(w) == 0 || HIWORD(w) == 1) object->OnCommand(LOWORD(w));
      else if (l) object->OnNotify(reinterpret_cast<HWND>(l), static_cast<SHORT>(HIWORD(w)), l);
      return 0;
    default:
      // The number of this message is known only at run time, so it cannot be a case label. It is
      // the one NotifyModelessActive sends, with the dialog in l and 1 or 0 in w.
      if (VelApp* app = object->m_app ? object->m_app : VelApp::GetApp();
          app && message == app->GetModelessMessage()) {
        auto dialog = reinterpret_cast<HWND>(l);
        // A late deactivation clears the record only if it still names that dialog: when B was
        // activated after A, the message that A is inactive leaves B in place.
        if (w == 1) app->SetActiveModeless(dialog);
        else if (app->GetActiveModeless() == dialog) app->SetActiveModeless(nullptr);
      }
  }
  return CallWindowProcW(object->m_previousProc, window, message, w, l);
}

// Returns true when a handler took the message, with the answer for the sender in result.
// WindowProc returns that answer for the framework's own windows and ignores it for wrapped ones.
bool VelWinBase::Dispatch(UINT message, WPARAM w, LPARAM l, LRESULT& result) {
  result = 0;
  switch (message) {
    case WM_CREATE:
      OnCreate(m_hwnd);
      return true;
    case WM_DESTROY:
      OnDestroy();
      return true;
    case WM_MOVE:
      // Positions are signed: on a monitor left of the primary one, 0xFFF6 must read as -10 and
      // not as 65526.
      m_moveX = static_cast<SHORT>(LOWORD(l));
      m_moveY = static_cast<SHORT>(HIWORD(l));
      // Refreshed before the handler runs, so OnMove already sees the new position.
      UpdateRects();
      OnMove();
      return true;
    case WM_SIZE:
      // UpdateRects reads the client size again from the window; the values from the message stand
      // if that query fails.
      m_clientWidth = LOWORD(l);
      m_clientHeight = HIWORD(l);
      UpdateRects();
      OnSize();
      return true;
    case WM_ACTIVATE:
      if (LOWORD(w) == WA_ACTIVE || LOWORD(w) == WA_CLICKACTIVE) OnActivate();
      else OnDeactivate();
      return true;
    case WM_GETMINMAXINFO:
      OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(l));
      return true;
    case WM_TIMER:
      // Passes on the low 16 bits of the timer id, so ids have to stay below 65536.
      OnTimer(LOWORD(w));
      return true;
    case WM_DRAWITEM:
      OnDrawItem(static_cast<int>(w), reinterpret_cast<DRAWITEMSTRUCT*>(l));
      result = TRUE;
      return true;
    case WM_MEASUREITEM:
      OnMeasureItem(static_cast<int>(w), reinterpret_cast<MEASUREITEMSTRUCT*>(l));
      result = TRUE;
      return true;
    case WM_ERASEBKGND:
      result = OnEraseBkgnd(reinterpret_cast<HDC>(w)) ? TRUE : FALSE;
      return true;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG: {
      auto dc = reinterpret_cast<HDC>(w);
      auto control = reinterpret_cast<HWND>(l);
      HBRUSH brush = message == WM_CTLCOLOREDIT     ? OnCtlColorEdit(dc, control)
                     : message == WM_CTLCOLORSTATIC ? OnCtlColorStatic(dc, control)
                     : message == WM_CTLCOLORBTN    ? OnCtlColorButton(dc, control)
                                                    : OnCtlColorDialog(dc, control);
      result = reinterpret_cast<LRESULT>(brush);
      return true;
    }
  }
  if (!IsMouseMessage(message)) return false;
  // These macros keep the sign, so a captured mouse left of the client area gives a negative x.
  // WM_MOUSELEAVE carries no position and its handler takes none.
  const int x = GET_X_LPARAM(l), y = GET_Y_LPARAM(l);
  switch (message) {
    case WM_MOUSEMOVE: OnMouseMove(x, y); break;
    case WM_LBUTTONDOWN: OnLButtonDown(x, y); break;
    case WM_LBUTTONUP: OnLButtonUp(x, y); break;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(x, y); break;
    case WM_MOUSEHOVER: OnMouseHover(x, y); break;
    case WM_MOUSELEAVE: OnMouseLeave(); break;
  }
  return true;
}

// Keeps m_x and m_y in the parent's client coordinates for a child window and in screen
// coordinates otherwise, the same terms in which Move takes them. If a query fails, the old values
// stay.
void VelWinBase::UpdateRects() {
  RECT window, client;
  if (!m_hwnd || !GetWindowRect(m_hwnd, &window) || !GetClientRect(m_hwnd, &client)) return;
  POINT origin{window.left, window.top};
  if (GetWindowLongPtrW(m_hwnd, GWL_STYLE) & WS_CHILD)
    if (HWND parent = GetParent(m_hwnd)) ScreenToClient(parent, &origin);
  m_x = origin.x;
  m_y = origin.y;
  m_width = window.right - window.left;
  m_height = window.bottom - window.top;
  // A client rectangle starts at 0,0, so its right and bottom edges are the width and height.
  m_clientWidth = client.right;
  m_clientHeight = client.bottom;
}

bool VelWinBase::Show(int showCommand, bool repaint) {
  if (!m_hwnd) return false;
  ShowWindow(m_hwnd, showCommand);
  if (repaint) {
    InvalidateRect(m_hwnd, nullptr, TRUE);
    UpdateWindow(m_hwnd);
  }
  return true;
}

bool VelWinBase::Move(int x, int y, int width, int height, bool repaint) {
  if (!m_hwnd) return false;
  MoveWindow(m_hwnd, x, y, width, height, repaint ? TRUE : FALSE);
  UpdateRects();
  return true;
}

bool VelWinBase::GetPlacement(WINDOWPLACEMENT& placement) const {
  return m_hwnd && GetWindowPlacement(m_hwnd, &placement);
}

bool VelWinBase::SetPlacement(const WINDOWPLACEMENT& placement) {
  if (!m_hwnd || !SetWindowPlacement(m_hwnd, &placement)) return false;
  UpdateRects();
  return true;
}

// Grows the window to the minimum it reports itself, with the top-left corner fixed: a window 200
// wide with a minimum of 320 becomes 320 wide, and one of 400 stays. Needs a bound window; without
// one GetPlacement fails and the result is false.
bool VelWinBase::EnsureMinimumSize() {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  RECT rect;
  if (!GetPlacement(placement) || !GetWindowRect(m_hwnd, &rect)) return false;
  MINMAXINFO limits{};
  // The message reaches OnGetMinMaxInfo through Dispatch, which answers 0. The limits start
  // zeroed, so a minimum left unset does not change the size.
  if (SendMessageW(m_hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits)) != 0) return false;
  rect.right = std::max(rect.right, rect.left + limits.ptMinTrackSize.x);
  rect.bottom = std::max(rect.bottom, rect.top + limits.ptMinTrackSize.y);
  placement.rcNormalPosition = rect;
  return SetPlacement(placement);
}

// Must be paired with EndBufferedPaint before the next call: the members hold one set of handles,
// and a second Begin would lose the first.
HDC VelWinBase::BeginBufferedPaint(HDC windowDc) {
  m_memoryDc = CreateCompatibleDC(windowDc);
  // An empty client area, as in a minimized window, still gets a bitmap of 1 by 1.
  m_memoryBitmap = CreateCompatibleBitmap(windowDc, std::max(1, m_clientWidth), std::max(1, m_clientHeight));
  m_replacedBitmap = SelectObject(m_memoryDc, m_memoryBitmap);
  SetBkMode(m_memoryDc, TRANSPARENT);
  return m_memoryDc;
}

void VelWinBase::EndBufferedPaint(HDC windowDc) {
  if (!m_memoryDc) return;
  BitBlt(windowDc, 0, 0, m_clientWidth, m_clientHeight, m_memoryDc, 0, 0, SRCCOPY);
  // A bitmap cannot be deleted while it is selected, so the replaced one goes back in first.
  SelectObject(m_memoryDc, m_replacedBitmap);
  DeleteObject(m_memoryBitmap);
  DeleteDC(m_memoryDc);
  m_memoryDc = nullptr;
  m_memoryBitmap = nullptr;
  m_replacedBitmap = nullptr;
}

void VelWinBase::NotifyModelessActive(bool active) {
  VelApp* app = m_app ? m_app : VelApp::GetApp();
  // The window base keeps no virtual operation for this: its slots are the
  // listed message handlers alone, and the dialogs' own follow them.
  const auto* dialog = dynamic_cast<const VelDialogBase*>(this);
  if (!dialog || !dialog->IsModeless() || !m_hwnd || !app) return;
  // GA_ROOTOWNER climbs through parents and owners to the top window. SendMessageW returns after
  // that window has handled the message, so the record is up to date when this method ends.
  HWND root = GetAncestor(m_hwnd, GA_ROOTOWNER);
  if (root) SendMessageW(root, app->GetModelessMessage(), active ? 1 : 0, reinterpret_cast<LPARAM>(m_hwnd));
}

// Failure is reported by an exception that names the class, its text cut to 4095 characters.
void VelRegisterWindowClass(const WNDCLASSEXW& windowClass) {
  if (RegisterClassExW(&windowClass)) return;
  ks::wstring message = u"Window Class Registration Error: The Window Class ";
  message += ks::WView(windowClass.lpszClassName);
  message += u" cannot be registered";
  if (message.size() > 4095) message.resize(4095);
  throw VelError(message.c_str());
}

void VelRegisterFrameworkClasses(HINSTANCE instance) {
  for (LPCWSTR name : {u"VelFrameWindow", u"VelChildWindow"}) {
    WNDCLASSEXW existing{};
    // A class already registered is skipped, so repeated calls do no harm; registering the name
    // again would fail and throw.
    if (GetClassInfoExW(instance, name, &existing)) continue;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // Without this style the system sends no WM_LBUTTONDBLCLK, and OnLButtonDblClk would not run
    // for these windows.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = VelWinBase::WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    VelRegisterWindowClass(wc);
  }
}
