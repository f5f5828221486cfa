// The control windows: creation of a window of a system class bound to its
// object, and the list and tree helpers over the controls' messages.
#include "components/library/src/vel_control.h"

#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "utility/vel_error.h"

namespace ksdrep {
namespace {

HWND CreateControlWindow(VelApp* app, const WCHAR* className, const WCHAR* kindName, VelWinBase* parent,
                         DWORD style, DWORD exStyle) {
  HWND window = CreateWindowExW(exStyle, className, kindName, style | WS_CHILD, 0, 0, 100, 100,
                                parent ? parent->GetHwnd() : nullptr, nullptr, app ? app->GetInstance() : nullptr,
                                nullptr);
  if (!window) {
    ks::wstring message = u"Cannot create window ";
    message += ks::WView(kindName);
    throw VelError(message.c_str());
  }
  return window;
}

// The position of the last message in the window's client coordinates.
POINT CursorInClient(HWND window) {
  const DWORD at = GetMessagePos();
  POINT point{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
  ScreenToClient(window, &point);
  return point;
}

}  // namespace

WCHAR* SharedItemText() {
  static WCHAR buffer[kSharedTextLength];
  return buffer;
}

VelControl::VelControl(VelApp* app, const WCHAR* className, const WCHAR* kindName, VelWinBase* parent, DWORD style,
                       DWORD exStyle)
    : VelChildWindow(app, CreateControlWindow(app, className, kindName, parent, style, exStyle), parent, true),
      m_kindName(ks::WView(kindName)) {}

VelControl::VelControl(VelApp* app, HWND window, VelWinBase* parent)
    : VelChildWindow(app, window, parent, true), m_kindName(u"VelControl") {}

VelListControl::VelListControl(VelApp* app, VelWinBase* parent, DWORD style)
    : VelControl(app, WC_LISTVIEWW, u"VelListControl", parent, style, WS_EX_CLIENTEDGE) {}

VelListControl::VelListControl(VelApp* app, HWND window, VelWinBase* parent) : VelControl(app, window, parent) {}

void VelListControl::DrawItem(DRAWITEMSTRUCT* draw) {
  if (!draw) return;
  ListView_GetItemText(GetHwnd(), static_cast<int>(draw->itemID), 0, m_drawText, 256);
  FillRect(draw->hDC, &draw->rcItem, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  TextOutW(draw->hDC, draw->rcItem.left, draw->rcItem.top, m_drawText,
           static_cast<int>(ks::WView(m_drawText).size()));
}

int VelListControl::InsertRow(const WCHAR* text, LPARAM data, int image) {
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = 65535;
  item.pszText = const_cast<LPWSTR>(text);
  item.cchTextMax = static_cast<int>(ks::WView(text).size());
  item.lParam = data;
  if (image >= 0) {
    item.mask |= LVIF_IMAGE;
    item.iImage = image;
  }
  return ListView_InsertItem(GetHwnd(), &item);
}

VelListControl::HeldRedraw::HeldRedraw(VelListControl* list) : m_list(list ? list->GetHwnd() : nullptr) {
  if (m_list) SendMessageW(m_list, WM_SETREDRAW, FALSE, 0);
}

VelListControl::HeldRedraw::~HeldRedraw() {
  if (m_list) SendMessageW(m_list, WM_SETREDRAW, TRUE, 0);
}

BOOL VelListControl::SetCell(int row, int column, const WCHAR* text) {
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.iItem = row;
  item.iSubItem = column;
  item.pszText = const_cast<LPWSTR>(text);
  return ListView_SetItem(GetHwnd(), &item);
}

BOOL VelListControl::GetRow(int row, LVITEMW* item) {
  if (!item) return FALSE;
  *item = LVITEMW{};
  item->mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
  item->iItem = row;
  item->stateMask = LVIS_SELECTED;
  item->pszText = SharedItemText();
  item->cchTextMax = kSharedTextLength;
  return ListView_GetItem(GetHwnd(), item);
}

int VelListControl::RowAtCursor() {
  LVHITTESTINFO hit{};
  hit.pt = CursorInClient(GetHwnd());
  const int row = static_cast<int>(SendMessageW(GetHwnd(), LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  return row >= 0 && (hit.flags & (LVHT_ONITEMICON | LVHT_ONITEMLABEL)) ? row : -1;
}

VelTreeControl::VelTreeControl(VelApp* app, VelWinBase* parent, DWORD style)
    : VelControl(app, WC_TREEVIEWW, u"VelTreeControl", parent, style, WS_EX_CLIENTEDGE) {
  SendMessageW(GetHwnd(), TVM_SETBKCOLOR, 0, static_cast<LPARAM>(GetSysColor(COLOR_WINDOW)));
  if (style & TVS_HASLINES) {
    const LONG_PTR now = GetWindowLongPtrW(GetHwnd(), GWL_STYLE);
    SetWindowLongPtrW(GetHwnd(), GWL_STYLE, now & ~static_cast<LONG_PTR>(TVS_HASLINES));
    SetWindowLongPtrW(GetHwnd(), GWL_STYLE, now | TVS_HASLINES);
  }
}

HTREEITEM VelTreeControl::InsertItem(const WCHAR* text, HTREEITEM parentItem, int image, int selectedImage,
                                     LPARAM data) {
  TVINSERTSTRUCTW insert{};
  insert.hParent = parentItem;
  insert.hInsertAfter = parentItem;  // no child of itself: the new item comes last
  insert.item.mask = TVIF_TEXT | TVIF_PARAM;
  insert.item.pszText = const_cast<LPWSTR>(text);
  insert.item.cchTextMax = static_cast<int>(ks::WView(text).size());
  insert.item.lParam = data;
  if (image >= 0) {
    insert.item.mask |= TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.iImage = image;
    insert.item.iSelectedImage = selectedImage;
  }
  return TreeView_InsertItem(GetHwnd(), &insert);
}

BOOL VelTreeControl::GetItem(HTREEITEM item, TVITEMW* out) {
  if (!out) return FALSE;
  *out = TVITEMW{};
  out->mask = TVIF_TEXT | TVIF_PARAM | TVIF_STATE;
  out->hItem = item;
  out->stateMask = 0xFFFF;
  out->pszText = SharedItemText();
  out->cchTextMax = kSharedTextLength;
  return TreeView_GetItem(GetHwnd(), out);
}

HTREEITEM VelTreeControl::ItemAtCursor() {
  TVHITTESTINFO hit{};
  hit.pt = CursorInClient(GetHwnd());
  HTREEITEM item = TreeView_HitTest(GetHwnd(), &hit);
  return item && (hit.flags & TVHT_ONITEM) ? item : nullptr;
}

void VelTreeControl::DeleteChildren(HTREEITEM item) {
  while (HTREEITEM child = TreeView_GetChild(GetHwnd(), item))
    if (!TreeView_DeleteItem(GetHwnd(), child)) break;
}

bool VelTreeControl::SetHasChildren(HTREEITEM item, bool hasChildren) {
  TVITEMW change{};
  change.mask = TVIF_CHILDREN;
  change.hItem = item;
  change.cChildren = hasChildren ? 1 : 0;
  return TreeView_SetItem(GetHwnd(), &change) != FALSE;
}

VelHeaderControl::VelHeaderControl(VelApp* app, VelWinBase* parent, DWORD style)
    : VelControl(app, WC_HEADERW, u"VelHeaderControl", parent, style, WS_EX_CLIENTEDGE) {
  HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
  if (!font) font = GetStockObject(SYSTEM_FONT);
  SendMessageW(GetHwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

}  // namespace ksdrep
