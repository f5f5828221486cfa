// Drawing the shortcut bar (rows of expanded items, the strip of collapsed
// ones, the expand button) and its caption strip, with cairo and GDI text.
#include <algorithm>

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/surface_dc.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text.h"
#include "platform/ui/src/controls/shortcut_bar_internals.h"
#include "platform/ui/window.h"

namespace ks::ui {
namespace {

// Paints the bar and its caption strip onto the surface behind a device context, shapes and
// pictures through cairo and text through GDI. Positions come from the rectangles the layout
// stored in the bar and its items, so a layout must precede painting for the picture to match what
// clicks hit. Both painters begin with a full background fill, which lets the window procedures
// skip erasing.
void ShortcutColour(cairo_t* cr, COLORREF colour, double alpha = 1.0) {
  // COLORREF holds red in the low byte: 0x00FF8000 gives red 0, green 128/255, about 0.5, and blue
  // 1.
  cairo_set_source_rgba(cr, (colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, ((colour >> 16) & 0xFF) / 255.0,
                        alpha);
}

void ShortcutFill(cairo_t* cr, const RECT& r, COLORREF colour, double alpha = 1.0) {
  ShortcutColour(cr, colour, alpha);
  cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_fill(cr);
}

void ShortcutFrame(cairo_t* cr, const RECT& r, COLORREF colour) {
  ShortcutColour(cr, colour);
  cairo_set_line_width(cr, 1);
  // The half-pixel inset centres the line on pixels so it stays sharp. For left 10 and right 20
  // the path runs from 10.5 to 19.5 and covers columns 10 and 19, inside the rectangle.
  cairo_rectangle(cr, r.left + 0.5, r.top + 0.5, r.right - r.left - 1, r.bottom - r.top - 1);
  cairo_stroke(cr);
}

// The item's own icon, or its image from the bar's store; null for none
// (a made surface is destroyed by the caller: `made` tells).
cairo_surface_t* ShortcutPicture(const ShortcutBarItem& item, const ImageStore& images, bool large, bool& made,
                                 const std::vector<uint32_t>& pixels, int width, int height) {
  made = false;
  // The item's own icon wins over the store and serves both sizes, as drawing scales it to the
  // side asked for.
  if (!pixels.empty()) {
    made = true;
    return ImageSurfaceFromArgb(width, height, pixels.data());
  }
  return images.Find(item.Id(), large);
}

}  // namespace

void ShortcutBarInternals::PaintBar(ShortcutBar& bar, HDC dc) {
  cairo_surface_t* surface = ks::gdi::SurfaceOf(dc);
  if (!surface || !bar.window_) return;
  RECT client;
  GetClientRect(bar.window_, &client);
  cairo_t* cr = cairo_create(surface);
  ShortcutFill(cr, client, GetSysColor(COLOR_BTNFACE));
  SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  std::shared_ptr<ShortcutBarItem> selected = bar.selected_.lock(), hot = bar.hot_.lock();
  const int stripTop = client.bottom - kShortcutStripHeight;
  ShortcutColour(cr, GetSysColor(COLOR_BTNSHADOW));
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, 0, stripTop + 0.5);
  cairo_line_to(cr, client.right, stripTop + 0.5);
  cairo_stroke(cr);
  for (const auto& item : bar.items_) {
    const RECT r = item->bounds_;
    // Items that found no room in the strip have an empty rectangle and are skipped.
    if (r.right <= r.left) continue;
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    // Selection takes precedence over hovering, and a disabled item gets no hover tint because a
    // click would not select it.
    if (item == selected) {
      ShortcutFill(cr, r, highlight, 0.3);
      ShortcutFrame(cr, r, highlight);
    } else if (item == hot && item->Enabled()) {
      ShortcutFill(cr, r, highlight, 0.12);
    }
    bool made = false;
    const bool large = item->Expanded();
    cairo_surface_t* picture =
        ShortcutPicture(*item, *bar.images_, large, made, item->iconPixels_, item->iconWidth_, item->iconHeight_);
    const int side = large ? 24 : 16;
    if (large) {
      ShortcutColour(cr, GetSysColor(COLOR_BTNSHADOW));
      cairo_move_to(cr, 0, r.top + 0.5);
      cairo_line_to(cr, r.right, r.top + 0.5);
      cairo_stroke(cr);
      if (picture) DrawStoredImage(cr, picture, r.left + 6, r.top + (kShortcutItemHeight - side) / 2, side, item->Enabled());
      SetTextColor(dc, GetSysColor(item->Enabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
      // The picture takes 6 to 30 from the left edge, so text starting at 36 leaves the same gap
      // of 6 on both sides of it.
      RECT text{r.left + 36, r.top, r.right - 4, r.bottom};
      DrawTextW(dc, item->Caption().c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    } else if (picture) {
      DrawStoredImage(cr, picture, r.left + (r.right - r.left - side) / 2, r.top + (r.bottom - r.top - side) / 2, side,
                      item->Enabled());
    }
    // Surfaces from the store stay with the store; destroying one here would break the next paint.
    // A made surface may be null, which cairo accepts.
    if (made) cairo_surface_destroy(picture);
  }
  // The expand button: a chevron pointing down.
  const RECT e = bar.expand_;
  ShortcutColour(cr, GetSysColor(COLOR_BTNTEXT));
  // The shape is 8 wide and 4 high around the button's centre: for a centre of (50, 10) its
  // corners are (46, 8), (54, 8) and (50, 12).
  const double cx = (e.left + e.right) / 2.0, cy = (e.top + e.bottom) / 2.0;
  cairo_move_to(cr, cx - 4, cy - 2);
  cairo_line_to(cr, cx + 4, cy - 2);
  cairo_line_to(cr, cx, cy + 2);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_destroy(cr);
}

void ShortcutBarInternals::PaintCaption(ShortcutCaption& caption, HDC dc) {
  cairo_surface_t* surface = ks::gdi::SurfaceOf(dc);
  if (!surface || !caption.window_) return;
  RECT client;
  GetClientRect(caption.window_, &client);
  cairo_t* cr = cairo_create(surface);
  ShortcutFill(cr, client, GetSysColor(COLOR_BTNSHADOW));
  cairo_destroy(cr);
  HFONT font = CreateFontIndirectW(&caption.font_);
  // Without a created font the stock GUI font is used, which must not be deleted, hence the check
  // at the end.
  HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  RECT text{client.left + 6, client.top, client.right - 4, client.bottom};
  DrawTextW(dc, caption.text_.c_str(), static_cast<int>(caption.text_.size()), &text,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // The old font goes back first, because a font should not be deleted while it is selected into a
  // device context.
  SelectObject(dc, old);
  if (font) DeleteObject(font);
}

}  // namespace ks::ui
