// The tab strip: items kept per window, laid out in a row across the
// header, drawn with cairo; the selected item's window fills the client
// area below.
#include "platform/ui/tab_strip.h"

#include <cairo.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/wstr.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "platform/gdi/surface_dc.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/src/controls/controls.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace ks::ui {
// Named, not anonymous: the names stay apart from the other controls' in a unity build.
namespace tab_strip_detail {

constexpr int kExtraStrip = kExtraState;  // the StripState
constexpr int kIconSide = 16;
constexpr int kIconGap = 4;
constexpr COLORREF kSystemFace = 0xFF000000;

struct Item {
  ks::wstring text;
  int textWidth = 0;
  HICON icon = nullptr;
  HWND window = nullptr;
  LPARAM tag = 0;
  bool closable = false;
};

// The captions' font (the GUI font) and its line height.
HFONT CaptionFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// A memory DC with the captions' font that measures them, one per thread.
HDC CaptionMeasurer() {
  thread_local std::unique_ptr<HDC__, BOOL (*)(HDC)> dc = [] {
    HDC made = CreateCompatibleDC(nullptr);
    SelectObject(made, CaptionFont());
    return std::unique_ptr<HDC__, BOOL (*)(HDC)>(made, DeleteDC);
  }();
  return dc.get();
}

int CaptionHeight() {
  static const int height = [] {
    TEXTMETRICW metrics{};
    GetTextMetricsW(CaptionMeasurer(), &metrics);
    return static_cast<int>(metrics.tmHeight);
  }();
  return height;
}

struct StripState {
  std::vector<Item> items;
  int selected = -1;
  RECT margins[3] = {{2, 2, 2, 0}, {6, 3, 6, 3}, {0, 0, 0, 0}};
  COLORREF face = kSystemFace;
};

StripState* StateOf(HWND strip) { return reinterpret_cast<StripState*>(GetWindowLongPtrW(strip, kExtraStrip)); }

void SetText(Item& item, LPCWSTR text) {
  item.text = text ? ks::wstring(ks::WView(text)) : ks::wstring();
  SIZE size{};
  GetTextExtentPoint32W(CaptionMeasurer(), item.text.c_str(), static_cast<int>(item.text.size()), &size);
  item.textWidth = size.cx;
}

int HeaderHeight(const StripState& s) {
  const RECT& h = s.margins[TSMARGIN_HEADER];
  const RECT& b = s.margins[TSMARGIN_BUTTON];
  const int content = std::max(kIconSide, CaptionHeight());
  return static_cast<int>(h.top + h.bottom + b.top + b.bottom) + content;
}

// The tabs' rectangles, left to right.
std::vector<RECT> TabRects(const StripState& s) {
  std::vector<RECT> rects;
  const RECT& h = s.margins[TSMARGIN_HEADER];
  const RECT& b = s.margins[TSMARGIN_BUTTON];
  int x = h.left;
  const int bottom = HeaderHeight(s) - h.bottom;
  for (const Item& item : s.items) {
    const int width = static_cast<int>(b.left + b.right) + (item.icon ? kIconSide + kIconGap : 0) +
                      item.textWidth;
    rects.push_back({x, h.top, x + width, bottom});
    x += width;
  }
  return rects;
}

RECT ClientArea(HWND strip, const StripState& s) {
  RECT client;
  GetClientRect(strip, &client);
  const RECT& m = s.margins[TSMARGIN_CLIENT];
  client.top = HeaderHeight(s);
  client.left += m.left;
  client.top += m.top;
  client.right = std::max(client.left, client.right - m.right);
  client.bottom = std::max(client.top, client.bottom - m.bottom);
  return client;
}

int HitTest(const StripState& s, POINT p) {
  const std::vector<RECT> rects = TabRects(s);
  for (size_t i = 0; i < rects.size(); ++i)
    if (p.x >= rects[i].left && p.x < rects[i].right && p.y >= rects[i].top && p.y < rects[i].bottom)
      return static_cast<int>(i);
  return -1;
}

// The selected item's window fills the client area; the others hide.
void ShowSelected(HWND strip, const StripState& s) {
  const RECT area = ClientArea(strip, s);
  for (size_t i = 0; i < s.items.size(); ++i) {
    HWND window = s.items[i].window;
    if (!window || !IsWindow(window)) continue;
    if (static_cast<int>(i) != s.selected) {
      ShowWindow(window, SW_HIDE);
      continue;
    }
    POINT corners[2] = {{area.left, area.top}, {area.right, area.bottom}};
    if (HWND parent = GetParent(window); parent != strip) MapWindowPoints(strip, parent, corners, 2);
    MoveWindow(window, corners[0].x, corners[0].y, corners[1].x - corners[0].x, corners[1].y - corners[0].y, TRUE);
    ShowWindow(window, SW_SHOW);
  }
}

void Changed(HWND strip, const StripState& s) {
  ShowSelected(strip, s);
  InvalidateRect(strip, nullptr, FALSE);
}

void Notify(HWND strip, UINT code, int item, int button, int shift, POINT point) {
  NMTABSTRIP note{};
  note.hdr.hwndFrom = strip;
  note.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(strip));
  note.hdr.code = code;
  note.item = item;
  note.button = button;
  note.shift = shift;
  note.point = point;
  if (HWND parent = GetParent(strip))
    SendMessageW(parent, WM_NOTIFY, note.hdr.idFrom, reinterpret_cast<LPARAM>(&note));
}

void SetSource(cairo_t* cr, COLORREF colour) {
  cairo_set_source_rgb(cr, GetRValue(colour) / 255.0, GetGValue(colour) / 255.0, GetBValue(colour) / 255.0);
}

void DrawIcon(cairo_t* cr, HICON icon, double x, double y) {
  const CursorPicture* picture = CursorPictureOf(icon);
  if (!picture || picture->width <= 0 || picture->height <= 0) return;
  // The picture's words are straight alpha; cairo takes premultiplied.
  std::vector<uint32_t> pixels(picture->pixels.size());
  for (size_t i = 0; i < pixels.size(); ++i) {
    const uint32_t p = picture->pixels[i];
    const uint32_t a = p >> 24;
    const auto scale = [a](uint32_t c) { return (c * a + 127) / 255; };
    pixels[i] = (a << 24) | (scale((p >> 16) & 0xFF) << 16) | (scale((p >> 8) & 0xFF) << 8) | scale(p & 0xFF);
  }
  cairo_surface_t* image = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_ARGB32, picture->width, picture->height,
      picture->width * 4);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, static_cast<double>(kIconSide) / picture->width, static_cast<double>(kIconSide) / picture->height);
  cairo_set_source_surface(cr, image, 0, 0);
  // Only the icon's own square: a scaled picture's filter would bleed past it.
  cairo_rectangle(cr, 0, 0, picture->width, picture->height);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_surface_destroy(image);
}

void Paint(HWND strip) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(strip, &ps);
  StripState* s = StateOf(strip);
  cairo_surface_t* surface = s ? gdi::SurfaceOf(dc) : nullptr;
  if (!surface) {
    EndPaint(strip, &ps);
    return;
  }
  RECT client;
  GetClientRect(strip, &client);
  cairo_t* cr = cairo_create(surface);
  gdi::ApplyDeviceTransform(dc, cr);
  const int header = HeaderHeight(*s);
  SetSource(cr, s->face == kSystemFace ? GetSysColor(COLOR_BTNFACE) : s->face);
  cairo_rectangle(cr, 0, 0, client.right, header);
  cairo_fill(cr);
  SetSource(cr, GetSysColor(COLOR_WINDOW));
  cairo_rectangle(cr, 0, header, client.right, std::max<LONG>(0, client.bottom - header));
  cairo_fill(cr);
  SetSource(cr, GetSysColor(COLOR_BTNSHADOW));
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, 0, header - 0.5);
  cairo_line_to(cr, client.right, header - 0.5);
  cairo_stroke(cr);

  const std::vector<RECT> rects = TabRects(*s);
  const RECT& b = s->margins[TSMARGIN_BUTTON];
  // Where each caption goes, drawn once the shapes are done.
  std::vector<POINT> captions;
  const int line = CaptionHeight();
  for (size_t i = 0; i < rects.size(); ++i) {
    const RECT& r = rects[i];
    if (r.left >= client.right) break;
    const bool selected = static_cast<int>(i) == s->selected;
    // The selected tab joins the client area: drawn down over the line.
    const double bottom = selected ? r.bottom + 1 : r.bottom;
    SetSource(cr, selected ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_3DLIGHT));
    cairo_rectangle(cr, r.left + 0.5, r.top + 0.5, r.right - r.left - 1, bottom - r.top - 1);
    cairo_fill_preserve(cr);
    SetSource(cr, GetSysColor(COLOR_BTNSHADOW));
    cairo_stroke(cr);
    int x = r.left + b.left;
    const int contentTop = r.top + b.top;
    if (s->items[i].icon) {
      DrawIcon(cr, s->items[i].icon, x, contentTop);
      x += kIconSide + kIconGap;
    }
    captions.push_back({x, contentTop + (std::max(kIconSide, line) - line) / 2});
  }
  cairo_destroy(cr);  // flushes the shapes before GDI draws the captions
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  HGDIOBJ previous = SelectObject(dc, CaptionFont());
  for (size_t i = 0; i < captions.size(); ++i)
    TextOutW(dc, captions[i].x, captions[i].y, s->items[i].text.c_str(), static_cast<int>(s->items[i].text.size()));
  SelectObject(dc, previous);
  EndPaint(strip, &ps);
}

// What an item message names, checked; null for a bad position or record.
Item* ItemAt(StripState& s, WPARAM position) {
  return position < s.items.size() ? &s.items[position] : nullptr;
}

void Store(Item& item, const KSTABITEM& from) {
  if (from.mask & TSIF_TEXT) SetText(item, from.text);
  if (from.mask & TSIF_ICON) item.icon = from.icon;
  if (from.mask & TSIF_WINDOW) item.window = from.window;
  if (from.mask & TSIF_TAG) item.tag = from.tag;
  if (from.mask & TSIF_CLOSABLE) item.closable = from.closable != FALSE;
}

void Read(const Item& item, KSTABITEM& to) {
  if ((to.mask & TSIF_TEXT) && to.text && to.textMax > 0) {
    const size_t n = std::min(item.text.size(), static_cast<size_t>(to.textMax - 1));
    std::copy_n(item.text.data(), n, to.text);
    to.text[n] = 0;
  }
  if (to.mask & TSIF_ICON) to.icon = item.icon;
  if (to.mask & TSIF_WINDOW) to.window = item.window;
  if (to.mask & TSIF_TAG) to.tag = item.tag;
  if (to.mask & TSIF_CLOSABLE) to.closable = item.closable ? TRUE : FALSE;
}

LRESULT Select(HWND strip, StripState& s, int position) {
  if (position >= static_cast<int>(s.items.size())) return -1;
  const int previous = s.selected;
  s.selected = position < 0 ? -1 : position;
  // The item already selected stays as it is shown.
  if (s.selected != previous) Changed(strip, s);
  return previous;
}

int ButtonOf(UINT message) {
  return message == WM_LBUTTONUP ? TSB_LEFT : message == WM_RBUTTONUP ? TSB_RIGHT : TSB_MIDDLE;
}

LRESULT ItemMessage(HWND strip, StripState& s, UINT message, WPARAM w, LPARAM l) {
  auto* record = reinterpret_cast<KSTABITEM*>(l);
  switch (message) {
    case TSM_INSERTITEM: {
      if (!record) return -1;
      Item item;
      Store(item, *record);
      const size_t at = std::min(static_cast<size_t>(w), s.items.size());
      s.items.insert(s.items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
      if (s.selected >= static_cast<int>(at)) ++s.selected;
      Changed(strip, s);
      return static_cast<LRESULT>(at);
    }
    case TSM_DELETEITEM: {
      if (!ItemAt(s, w)) return FALSE;
      HWND window = s.items[w].window;
      s.items.erase(s.items.begin() + static_cast<std::ptrdiff_t>(w));
      if (s.selected == static_cast<int>(w)) {
        s.selected = -1;
        if (window && IsWindow(window)) ShowWindow(window, SW_HIDE);
      } else if (s.selected > static_cast<int>(w)) {
        --s.selected;
      }
      Changed(strip, s);
      return TRUE;
    }
    case TSM_DELETEALLITEMS:
      for (const Item& item : s.items)
        if (item.window && IsWindow(item.window)) ShowWindow(item.window, SW_HIDE);
      s.items.clear();
      s.selected = -1;
      Changed(strip, s);
      return TRUE;
    case TSM_GETITEMCOUNT:
      return static_cast<LRESULT>(s.items.size());
    case TSM_GETITEM:
      if (!record || !ItemAt(s, w)) return FALSE;
      Read(s.items[w], *record);
      return TRUE;
    case TSM_SETITEM:
      if (!record || !ItemAt(s, w)) return FALSE;
      Store(s.items[w], *record);
      Changed(strip, s);
      return TRUE;
    case TSM_MOVEITEM: {
      if (!ItemAt(s, w)) return FALSE;
      const int from = static_cast<int>(w);
      const int to = static_cast<int>(std::min(static_cast<size_t>(l), s.items.size() - 1));
      Item moved = std::move(s.items[w]);
      s.items.erase(s.items.begin() + from);
      s.items.insert(s.items.begin() + to, std::move(moved));
      // The selected item stays selected wherever it now stands.
      if (s.selected == from) s.selected = to;
      else if (from < s.selected && s.selected <= to) --s.selected;
      else if (to <= s.selected && s.selected < from) ++s.selected;
      Changed(strip, s);
      return TRUE;
    }
  }
  return 0;
}

LRESULT TabStripProc(HWND strip, UINT message, WPARAM w, LPARAM l) {
  StripState* s = StateOf(strip);
  switch (message) {
    case WM_NCCREATE:
      SetWindowLongPtrW(strip, kExtraStrip, reinterpret_cast<LONG_PTR>(new StripState()));
      return TRUE;
    case WM_NCDESTROY:
      delete s;
      SetWindowLongPtrW(strip, kExtraStrip, 0);
      return 0;
  }
  if (!s) return DefWindowProcW(strip, message, w, l);
  switch (message) {
    case TSM_INSERTITEM:
    case TSM_DELETEITEM:
    case TSM_DELETEALLITEMS:
    case TSM_GETITEMCOUNT:
    case TSM_GETITEM:
    case TSM_SETITEM:
    case TSM_MOVEITEM:
      return ItemMessage(strip, *s, message, w, l);
    case TSM_GETCURSEL:
      return s->selected;
    case TSM_SETCURSEL:
      return Select(strip, *s, static_cast<int>(static_cast<INT_PTR>(w)));
    case TSM_HITTEST: {
      const auto* p = reinterpret_cast<const POINT*>(l);
      return p ? HitTest(*s, *p) : -1;
    }
    case TSM_GETHEADERHEIGHT:
      return HeaderHeight(*s);
    case TSM_SETFACECOLOR: {
      const COLORREF previous = s->face;
      s->face = static_cast<COLORREF>(w);
      InvalidateRect(strip, nullptr, FALSE);
      return static_cast<LRESULT>(previous);
    }
    case TSM_SETMARGINS:
    case TSM_GETMARGINS: {
      auto* rect = reinterpret_cast<RECT*>(l);
      if (!rect || w > TSMARGIN_CLIENT) return FALSE;
      if (message == TSM_GETMARGINS) {
        *rect = s->margins[w];
        return TRUE;
      }
      s->margins[w] = {std::max<LONG>(0, rect->left), std::max<LONG>(0, rect->top), std::max<LONG>(0, rect->right),
                       std::max<LONG>(0, rect->bottom)};
      Changed(strip, *s);
      return TRUE;
    }
    case TSM_GETITEMRECT: {
      auto* rect = reinterpret_cast<RECT*>(l);
      if (!rect) return FALSE;
      if (static_cast<INT_PTR>(w) == -1) {
        *rect = ClientArea(strip, *s);
        return TRUE;
      }
      if (!ItemAt(*s, w)) return FALSE;
      *rect = TabRects(*s)[w];
      return TRUE;
    }
    case WM_SIZE:
      ShowSelected(strip, *s);
      InvalidateRect(strip, nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN: {
      const int hit = HitTest(*s, {GET_X_LPARAM(l), GET_Y_LPARAM(l)});
      if (hit >= 0 && hit != s->selected) {
        Select(strip, *s, hit);
        Notify(strip, TSN_SELCHANGE, hit, 0, 0, {GET_X_LPARAM(l), GET_Y_LPARAM(l)});
      }
      return 0;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      const POINT p{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
      const int shift = ((w & MK_SHIFT) ? 1 : 0) | ((w & MK_CONTROL) ? 2 : 0);
      Notify(strip, TSN_MOUSEUP, HitTest(*s, p), ButtonOf(message), shift, p);
      return 0;
    }
  }
  return ControlDefaultProc(strip, message, w, l, Paint, false);
}

}  // namespace tab_strip_detail

LRESULT TabStripProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  return tab_strip_detail::TabStripProc(window, message, w, l);
}

}  // namespace ks::ui
