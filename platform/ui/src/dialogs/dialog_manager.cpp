// Dialog creation from templates, the modal loop, EndDialog, the dialog
// keyboard and the default handling of dialog messages.
#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "platform/base/lasterror.h"
#include "platform/base/resources.h"
#include "platform/base/winerror.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/src/dialogs/dialog_template.h"
#include "platform/ui/src/windows/window_table.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

using namespace ks::ui;

namespace {

constexpr int kDotsPerInch = 96;
constexpr int kNoDefault = -1;

struct DialogInfo {
  bool modal = false;
  bool ended = false;
  INT_PTR result = 0;
  HFONT font = nullptr;
  bool ownsFont = false;
  SIZE baseUnits{8, 16};
  int defId = kNoDefault;
};

std::mutex g_mutex;
std::unordered_map<HWND, DialogInfo>& Infos() {
  static auto* infos = new std::unordered_map<HWND, DialogInfo>();
  return *infos;
}
DialogTemplateFinder& Finder() {
  static auto* finder = new DialogTemplateFinder();
  return *finder;
}
// The modal dialogs running on this thread, innermost last.
thread_local std::vector<HWND> t_modal;

template <class F>
auto WithInfo(HWND dialog, F use) {
  std::lock_guard lock(g_mutex);
  auto found = Infos().find(dialog);
  return use(found == Infos().end() ? nullptr : &found->second);
}

int MulDiv(int value, int numerator, int denominator) {
  const long long product = static_cast<long long>(value) * numerator;
  return static_cast<int>((product + (product >= 0 ? denominator / 2 : -denominator / 2)) / denominator);
}

// Base units of a font as the dialog manager computes them: the average
// width of the 52 Latin letters, and the cell height.
SIZE BaseUnits(HFONT font) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
  SIZE size{};
  TEXTMETRICW metrics{};
  SIZE units{8, 16};
  if (GetTextExtentPoint32W(dc, u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &size) &&
      GetTextMetricsW(dc, &metrics))
    units = {std::max<LONG>(1, (size.cx / 26 + 1) / 2), std::max<LONG>(1, metrics.tmHeight)};
  SelectObject(dc, old);
  DeleteDC(dc);
  return units;
}

LPCWSTR ClassOf(const NameOrOrdinal& field) {
  switch (field.ordinal) {
    case 0x0080: return u"Button";
    case 0x0081: return u"Edit";
    case 0x0082: return u"Static";
    case 0x0085: return u"ComboBox";
    case 0: return field.name.c_str();
  }
  return nullptr;
}

bool IsTabStop(HWND control) {
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE));
  return (style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

HWND FirstTabStop(HWND dialog) {
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (IsTabStop(c)) return c;
  return nullptr;
}

HWND NextTabStop(HWND dialog, HWND from) {
  std::vector<HWND> stops;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (IsTabStop(c)) stops.push_back(c);
  if (stops.empty()) return nullptr;
  auto at = std::find(stops.begin(), stops.end(), from);
  return at == stops.end() || at + 1 == stops.end() ? stops.front() : *(at + 1);
}

int DefaultId(HWND dialog) {
  const int stored = WithInfo(dialog, [](DialogInfo* info) { return info ? info->defId : kNoDefault; });
  if (stored != kNoDefault) return stored;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if ((SendMessageW(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)) return GetDlgCtrlID(c);
  return IDOK;
}

void SetDefaultId(HWND dialog, int id) {
  const int old = DefaultId(dialog);
  if (HWND button = old != id ? GetDlgItem(dialog, old) : nullptr)
    if (SendMessageW(button, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) SendMessageW(button, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  if (HWND button = GetDlgItem(dialog, id))
    if (SendMessageW(button, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON) SendMessageW(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  WithInfo(dialog, [id](DialogInfo* info) {
    if (info) info->defId = id;
    return 0;
  });
}

void PressButton(HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  if (button && !IsWindowEnabled(button)) return;
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// Initial focus: the default button when it can take focus, else the
// first tab stop.
HWND InitialFocus(HWND dialog) {
  HWND button = GetDlgItem(dialog, DefaultId(dialog));
  return button && IsTabStop(button) ? button : FirstTabStop(dialog);
}

RECT DialogUnitsToPixels(SIZE units, short x, short y, short cx, short cy) {
  const int left = MulDiv(x, units.cx, 4), top = MulDiv(y, units.cy, 8);
  return {left, top, left + MulDiv(cx, units.cx, 4), top + MulDiv(cy, units.cy, 8)};
}

HWND Create(HINSTANCE instance, const DialogTemplate& t, HWND owner, DLGPROC procedure, LPARAM param, bool modal) {
  EnsureBuiltinClasses();
  HFONT font = nullptr;
  if (t.hasFont)
    font = CreateFontW(-MulDiv(t.pointSize, kDotsPerInch, 72), 0, 0, 0, t.weight ? t.weight : FW_NORMAL, t.italic, 0,
                       0, 0, 0, 0, 0, 0, t.face.c_str());
  const SIZE units = BaseUnits(font);

  DWORD exStyle = t.exStyle | WS_EX_CONTROLPARENT;
  if (t.style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
  const DWORD style = t.style & ~WS_VISIBLE;
  RECT rect = DialogUnitsToPixels(units, t.x, t.y, t.cx, t.cy);
  AdjustWindowRectEx(&rect, style, FALSE, exStyle);
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  POINT at{rect.left, rect.top};
  if (t.style & DS_CENTER) {
    at = {(GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2};
  } else if (owner && !(style & WS_CHILD)) {
    ClientToScreen(owner, &at);
  }
  LPCWSTR windowClass = t.windowClass.name.empty() && !t.windowClass.ordinal ? WC_DIALOG : ClassOf(t.windowClass);
  HWND dialog = CreateWindowExW(exStyle, windowClass, t.caption.c_str(), style, at.x, at.y, width, height, owner,
                                nullptr, instance, nullptr);
  if (!dialog) {
    if (font) DeleteObject(font);
    return nullptr;
  }
  {
    std::lock_guard lock(g_mutex);
    DialogInfo& info = Infos()[dialog];
    info.modal = modal;
    info.font = font;
    info.ownsFont = font != nullptr;
    info.baseUnits = units;
  }
  SetWindowLongPtrW(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(procedure));

  for (const DialogItem& item : t.items) {
    LPCWSTR itemClass = ClassOf(item.windowClass);
    const RECT r = DialogUnitsToPixels(units, item.x, item.y, item.cx, item.cy);
    HWND control = itemClass ? CreateWindowExW(item.exStyle, itemClass, item.text.ordinal ? u"" : item.text.name.c_str(),
                                               item.style | WS_CHILD, r.left, r.top, r.right - r.left, r.bottom - r.top,
                                               dialog, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)),
                                               instance, item.creationData.empty() ? nullptr : (void*)item.creationData.data())
                             : nullptr;
    if (!control) {
      DestroyWindow(dialog);
      SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
      return nullptr;
    }
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (item.text.ordinal && (item.style & SS_TYPEMASK) == SS_ICON)
      SendMessageW(control, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(instance, MAKEINTRESOURCEW(item.text.ordinal))), 0);
  }
  HWND first = FirstTabStop(dialog);
  const LRESULT focusDefault = SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
  if (!IsWindow(dialog)) return nullptr;
  if (focusDefault)
    if (HWND focus = InitialFocus(dialog)) SetFocus(focus);
  if ((t.style & WS_VISIBLE) && !modal) ShowWindow(dialog, SW_SHOWNORMAL);
  if (t.style & DS_SETFOREGROUND) SetForegroundWindow(dialog);
  return dialog;
}

std::optional<DialogTemplate> Named(HINSTANCE instance, LPCWSTR name) {
  DialogTemplateFinder finder;
  {
    std::lock_guard lock(g_mutex);
    finder = Finder();
  }
  std::vector<uint8_t> bytes;
  if (finder) bytes = finder(instance, name);
  // Without a finder's answer: the module's own RT_DIALOG resource (a
  // language file's "dialog" kind registers one).
  if (bytes.empty())
    if (HRSRC found = FindResourceW(instance, name, RT_DIALOG)) {
      const auto* data = static_cast<const uint8_t*>(LockResource(LoadResource(instance, found)));
      bytes.assign(data, data + SizeofResource(instance, found));
    }
  if (bytes.empty()) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return std::nullopt;
  }
  auto parsed = ParseDialogTemplate(bytes.data(), bytes.data() + bytes.size());
  if (!parsed) SetLastError(ERROR_INVALID_DATA);
  return parsed;
}

INT_PTR RunModal(HINSTANCE instance, const DialogTemplate& t, HWND owner, DLGPROC procedure, LPARAM param) {
  if (owner) owner = GetAncestor(owner, GA_ROOT);
  const bool disableOwner = owner && IsWindowEnabled(owner);
  if (disableOwner) EnableWindow(owner, FALSE);
  HWND dialog = Create(instance, t, owner, procedure, param, true);
  if (!dialog) {
    if (disableOwner) EnableWindow(owner, TRUE);
    return -1;
  }
  t_modal.push_back(dialog);
  auto ended = [dialog] { return WithInfo(dialog, [](DialogInfo* info) { return !info || info->ended; }); };
  // A dialog that showed itself while it initialised (maximised, say)
  // keeps that show state.
  if (!ended() && !IsWindowVisible(dialog)) ShowWindow(dialog, SW_SHOWNORMAL);
  bool quit = false;
  int quitCode = 0;
  while (!ended() && IsWindow(dialog)) {
    MSG msg;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        quit = true;
        quitCode = static_cast<int>(msg.wParam);
        break;
      }
      if (!IsDialogMessageW(dialog, &msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      continue;
    }
    if (!CurrentModalAnswerer().OnModalIdle(dialog)) WaitMessage();
  }
  const INT_PTR result = WithInfo(dialog, [](DialogInfo* info) { return info && info->ended ? info->result : 0; });
  t_modal.pop_back();
  if (disableOwner) EnableWindow(owner, TRUE);
  if (IsWindow(dialog)) DestroyWindow(dialog);
  if (owner && IsWindow(owner)) SetActiveWindow(owner);
  // The quit request belongs to the loop outside the dialog.
  if (quit) PostQuitMessage(quitCode);
  return result;
}

bool ReturnsDirectly(UINT message) {
  return (message >= 0x0132 && message <= 0x0138) || message == WM_INITDIALOG || message == 0x0039 ||
         message == 0x002E || message == 0x002F || message == 0x0037;
}

}  // namespace

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND owner, DLGPROC procedure,
                                LPARAM initParam) {
  auto parsed = ParseDialogTemplate(reinterpret_cast<const uint8_t*>(dialogTemplate), nullptr);
  if (!parsed) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  return RunModal(instance, *parsed, owner, procedure, initParam);
}

INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC procedure, LPARAM initParam) {
  auto parsed = Named(instance, templateName);
  return parsed ? RunModal(instance, *parsed, owner, procedure, initParam) : -1;
}

HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND owner, DLGPROC procedure,
                                LPARAM initParam) {
  auto parsed = ParseDialogTemplate(reinterpret_cast<const uint8_t*>(dialogTemplate), nullptr);
  if (!parsed) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return Create(instance, *parsed, owner, procedure, initParam, false);
}

HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC procedure, LPARAM initParam) {
  auto parsed = Named(instance, templateName);
  return parsed ? Create(instance, *parsed, owner, procedure, initParam, false) : nullptr;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  const int modal = WithInfo(dialog, [result](DialogInfo* info) {
    if (!info) return -1;
    info->ended = true;
    info->result = result;
    return info->modal ? 1 : 0;
  });
  if (modal < 0) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  ShowWindow(dialog, SW_HIDE);
  PostMessageW(dialog, WM_NULL, 0, 0);  // wakes the modal loop
  return TRUE;
}

BOOL IsDialogMessageW(HWND dialog, MSG* msg) {
  if (!dialog || !msg || !msg->hwnd || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))) return FALSE;
  if (msg->message == WM_KEYDOWN) {
    const LRESULT code = SendMessageW(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
    if (!(code & DLGC_WANTALLKEYS)) {
      switch (msg->wParam) {
        case VK_TAB:
          if (!(code & DLGC_WANTTAB)) {
            if (HWND next = NextTabStop(dialog, GetFocus())) SetFocus(next);
            return TRUE;
          }
          break;
        case VK_RETURN: {
          const bool pushButton = msg->hwnd != dialog && (code & DLGC_UNDEFPUSHBUTTON);
          PressButton(dialog, pushButton ? GetDlgCtrlID(msg->hwnd) : LOWORD(SendMessageW(dialog, DM_GETDEFID, 0, 0)));
          return TRUE;
        }
        case VK_ESCAPE:
          PressButton(dialog, IDCANCEL);
          return TRUE;
      }
    }
  }
  TranslateMessage(msg);
  DispatchMessageW(msg);
  return TRUE;
}

LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM w, LPARAM l) {
  if (auto procedure = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(dialog, DWLP_DLGPROC))) {
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 0);
    const INT_PTR handled = procedure(dialog, message, w, l);
    if (ReturnsDirectly(message) && (handled || message == WM_INITDIALOG)) return handled;
    if (handled) return IsWindow(dialog) ? GetWindowLongPtrW(dialog, DWLP_MSGRESULT) : 0;
  }
  switch (message) {
    case DM_GETDEFID:
      return MAKELONG(static_cast<WORD>(DefaultId(dialog)), DC_HASDEFID);
    case DM_SETDEFID:
      SetDefaultId(dialog, static_cast<int>(w));
      return TRUE;
    case WM_CLOSE:
      PressButton(dialog, IDCANCEL);
      return 0;
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(dialog, &client);
      FillRect(reinterpret_cast<HDC>(w), &client, GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
    case WM_GETFONT:
      return WithInfo(dialog, [](DialogInfo* info) { return reinterpret_cast<LRESULT>(info ? info->font : nullptr); });
    case WM_ACTIVATE:
      if (LOWORD(w) != WA_INACTIVE) {
        HWND focus = GetFocus();
        if (!focus || (focus != dialog && !IsChild(dialog, focus)))
          if (HWND first = InitialFocus(dialog)) SetFocus(first);
      }
      return 0;
    case WM_NCDESTROY: {
      HFONT owned = WithInfo(dialog, [dialog](DialogInfo* info) {
        HFONT font = info && info->ownsFont ? info->font : nullptr;
        Infos().erase(dialog);
        return font;
      });
      if (owned) DeleteObject(owned);
      return 0;
    }
  }
  return DefWindowProcW(dialog, message, w, l);
}

BOOL MapDialogRect(HWND dialog, RECT* rect) {
  if (!rect) return FALSE;
  const auto units = WithInfo(dialog, [](DialogInfo* info) { return info ? std::optional<SIZE>(info->baseUnits) : std::nullopt; });
  if (!units) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  *rect = {MulDiv(rect->left, units->cx, 4), MulDiv(rect->top, units->cy, 8), MulDiv(rect->right, units->cx, 4),
           MulDiv(rect->bottom, units->cy, 8)};
  return TRUE;
}

LONG GetDialogBaseUnits() {
  static const SIZE units = BaseUnits(nullptr);
  return static_cast<LONG>(MAKELONG(static_cast<WORD>(units.cx), static_cast<WORD>(units.cy)));
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SetWindowTextW(item, text) : FALSE;
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int size) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) {
    if (text && size > 0) text[0] = 0;
    return 0;
  }
  return static_cast<UINT>(GetWindowTextW(item, text, size));
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM w, LPARAM l) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SendMessageW(item, message, w, l) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) return FALSE;
  SendMessageW(item, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) { return static_cast<UINT>(SendDlgItemMessageW(dialog, id, BM_GETCHECK, 0, 0)); }

namespace ks::ui {

void SetDialogTemplateFinder(DialogTemplateFinder finder) {
  std::lock_guard lock(g_mutex);
  Finder() = std::move(finder);
}

bool IsModalDialogRunning(HWND dialog) { return std::find(t_modal.begin(), t_modal.end(), dialog) != t_modal.end(); }

}  // namespace ks::ui
