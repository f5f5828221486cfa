// The header control: items kept as records, laid out from the left and
// drawn as buttons, clicks reported with HDS_BUTTONS.
#include <algorithm>
#include <vector>

#include "platform/base/wstr.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text.h"
#include "platform/ui/header_control.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/src/controls/controls.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace ks::ui {
namespace header_detail {

constexpr int kExtraHeader = kExtraState;
constexpr int kTextMargin = 6;
constexpr int kBandPadding = 6;

struct Item {
  ks::wstring text;
  int width = 0;
  int format = HDF_LEFT;
  LPARAM data = 0;
};

using Items = std::vector<Item>;

Items* ItemsOf(HWND header) { return reinterpret_cast<Items*>(GetWindowLongPtrW(header, kExtraHeader)); }

void Apply(Item& item, const HDITEMW& info) {
  if ((info.mask & HDI_TEXT) && info.pszText && !IS_INTRESOURCE(info.pszText)) item.text = ks::wstring(ks::WView(info.pszText));
  if (info.mask & HDI_WIDTH) item.width = std::max(0, info.cxy);
  if (info.mask & HDI_FORMAT) item.format = info.fmt;
  if (info.mask & HDI_LPARAM) item.data = info.lParam;
}

LRESULT GetItem(const Items& items, WPARAM at, HDITEMW* info) {
  if (!info || at >= items.size()) return FALSE;
  const Item& item = items[at];
  if ((info->mask & HDI_TEXT) && info->pszText && info->cchTextMax > 0) {
    const size_t count = std::min(item.text.size(), static_cast<size_t>(info->cchTextMax - 1));
    std::copy_n(item.text.data(), count, info->pszText);
    info->pszText[count] = 0;
  }
  if (info->mask & HDI_WIDTH) info->cxy = item.width;
  if (info->mask & HDI_FORMAT) info->fmt = item.format;
  if (info->mask & HDI_LPARAM) info->lParam = item.data;
  return TRUE;
}

int BandHeight(HWND header) {
  HDC dc = GetDC(header);
  if (auto font = reinterpret_cast<HFONT>(GetWindowLongPtrW(header, kExtraFont))) SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  ReleaseDC(header, dc);
  return metrics.tmHeight + kBandPadding;
}

LRESULT Layout(HWND header, const HDLAYOUT* layout) {
  if (!layout || !layout->prc || !layout->pwpos) return FALSE;
  RECT& area = *layout->prc;
  const int height = std::min<int>(BandHeight(header), std::max<LONG>(0, area.bottom - area.top));
  WINDOWPOS& place = *layout->pwpos;
  place.hwnd = header;
  place.hwndInsertAfter = nullptr;
  place.x = area.left;
  place.y = area.top;
  place.cx = area.right - area.left;
  place.cy = height;
  place.flags = 0;
  area.top += height;
  return TRUE;
}

// The item under a client x, -1 past the last.
int ItemAt(const Items& items, int x) {
  int left = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    if (x >= left && x < left + items[i].width) return static_cast<int>(i);
    left += items[i].width;
  }
  return -1;
}

void Paint(HWND header) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(header, &ps);
  RECT client;
  GetClientRect(header, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  if (Items* items = ItemsOf(header)) {
    if (auto font = reinterpret_cast<HFONT>(GetWindowLongPtrW(header, kExtraFont))) SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsWindowEnabled(header) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    int left = 0;
    for (const Item& item : *items) {
      RECT cell{left, 0, left + item.width, client.bottom};
      FrameRect(dc, &cell, GetSysColorBrush(COLOR_BTNSHADOW));
      RECT text{cell.left + kTextMargin, 0, cell.right - kTextMargin, client.bottom};
      if (text.right > text.left) {
        const UINT align = item.format & HDF_CENTER ? DT_CENTER : item.format & HDF_RIGHT ? DT_RIGHT : DT_LEFT;
        const ks::wstring fitted = FitToWidth(dc, item.text, text.right - text.left);
        DrawTextW(dc, fitted.c_str(), -1, &text, align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      }
      left += item.width;
    }
  }
  EndPaint(header, &ps);
}

void Click(HWND header, LPARAM at) {
  Items* items = ItemsOf(header);
  if (!items || !IsWindowEnabled(header) || !(GetWindowLongPtrW(header, GWL_STYLE) & HDS_BUTTONS)) return;
  const int index = ItemAt(*items, GET_X_LPARAM(at));
  if (index < 0) return;
  NMHEADERW note{};
  note.hdr.hwndFrom = header;
  note.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(header));
  note.hdr.code = HDN_ITEMCLICKW;
  note.iItem = index;
  if (HWND parent = GetParent(header)) SendMessageW(parent, WM_NOTIFY, note.hdr.idFrom, reinterpret_cast<LPARAM>(&note));
}

LRESULT HandleHeader(HWND header, Items& items, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case HDM_GETITEMCOUNT: return static_cast<LRESULT>(items.size());
    case HDM_DELETEITEM:
      if (w >= items.size()) return FALSE;
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(w));
      InvalidateRect(header, nullptr, TRUE);
      return TRUE;
    case HDM_LAYOUT: return Layout(header, reinterpret_cast<const HDLAYOUT*>(l));
    case HDM_INSERTITEMW: {
      const auto* info = reinterpret_cast<const HDITEMW*>(l);
      if (!info) return -1;
      const size_t at = std::min<size_t>(w, items.size());
      Item item;
      Apply(item, *info);
      items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), item);
      InvalidateRect(header, nullptr, TRUE);
      return static_cast<LRESULT>(at);
    }
    case HDM_GETITEMW: return GetItem(items, w, reinterpret_cast<HDITEMW*>(l));
    case HDM_SETITEMW: {
      const auto* info = reinterpret_cast<const HDITEMW*>(l);
      if (!info || w >= items.size()) return FALSE;
      Apply(items[w], *info);
      InvalidateRect(header, nullptr, TRUE);
      return TRUE;
    }
  }
  return 0;
}

}  // namespace header_detail

LRESULT HeaderProc(HWND header, UINT message, WPARAM w, LPARAM l) {
  using namespace header_detail;
  switch (message) {
    case WM_NCCREATE:
      SetWindowLongPtrW(header, kExtraHeader, reinterpret_cast<LONG_PTR>(new Items));
      return DefWindowProcW(header, message, w, l);  // keeps the window text
    case WM_NCDESTROY:
      delete ItemsOf(header);
      SetWindowLongPtrW(header, kExtraHeader, 0);
      return 0;
    case WM_LBUTTONDOWN:
      Click(header, l);
      return 0;
    case WM_ENABLE:
    case WM_SIZE:
      InvalidateRect(header, nullptr, TRUE);
      return 0;
  }
  if (message >= HDM_FIRST && message <= HDM_SETITEMW)
    if (Items* items = ItemsOf(header)) return HandleHeader(header, *items, message, w, l);
  return ControlDefaultProc(header, message, w, l, Paint, true);
}

}  // namespace ks::ui
