// Drawing the docked bars with cairo: the rows, grippers and separators,
// each control's face (lit under the pointer, pressed, checked, greyed),
// its image, its caption (GDI text in the dialog font) and its arrow.
#include <algorithm>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/surface_dc.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text.h"
#include "platform/ui/src/menus/command_bars_internals.h"
#include "platform/ui/window.h"

namespace ks::ui {
namespace {

// Draws the docked command bars onto the surface behind a GDI DC. CommandBarsInternals::Paint
// makes sure the layout is valid, then walks the visible bars from top to bottom and hands each
// visible control to PaintControl, which draws its face, icon, caption and arrow. Captions are
// cached masks coloured at paint time, while a combo box's text is drawn straight through GDI. The
// helpers share one cairo context, so colour and line width set by one call carry over to the
// next.
void SetBarsColour(cairo_t* cr, COLORREF colour, double alpha = 1.0) {
  cairo_set_source_rgba(cr, (colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, ((colour >> 16) & 0xFF) / 255.0,
                        alpha);
}

void FillBarsRect(cairo_t* cr, const RECT& r, COLORREF colour, double alpha = 1.0) {
  SetBarsColour(cr, colour, alpha);
  cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_fill(cr);
}

void FrameBarsRect(cairo_t* cr, const RECT& r, COLORREF colour) {
  SetBarsColour(cr, colour);
  cairo_set_line_width(cr, 1);
  // The half-pixel offset centres the 1-wide line on pixels. On whole coordinates it would blur
  // across two. The size less 1 keeps the frame inside the rectangle.
  cairo_rectangle(cr, r.left + 0.5, r.top + 0.5, r.right - r.left - 1, r.bottom - r.top - 1);
  cairo_stroke(cr);
}

// A small downward triangle centred at (x, y).
void DrawBarsArrow(cairo_t* cr, double x, double y, COLORREF colour) {
  SetBarsColour(cr, colour);
  cairo_move_to(cr, x - 3, y - 1.5);
  cairo_line_to(cr, x + 3, y - 1.5);
  cairo_line_to(cr, x, y + 1.5);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void DrawBarsText(HDC dc, const ks::wstring& caption, RECT area, bool enabled, UINT format) {
  SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &area, format | DT_SINGLELINE | DT_VCENTER);
}

// The caption's mask in the text colour at the left of `area`, centred
// from top to bottom.
void DrawBarsCaption(cairo_t* cr, const CommandBarControl& control, const RECT& area, bool centre) {
  const CommandBarCaptionImage& image = CommandBarsInternals::CaptionImage(control);
  // An empty caption has no mask, and there is then nothing to draw.
  if (!image.mask) return;
  const int x = centre ? area.left + (area.right - area.left - image.width) / 2 : area.left;
  // The mask holds coverage alone, so the same cached image serves enabled and greyed captions.
  SetBarsColour(cr, GetSysColor(control.Enabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  cairo_mask_surface(cr, image.mask, x, area.top + (area.bottom - area.top - image.height) / 2);
}

struct BarsPaint {
  CommandBars& bars;
  HDC dc;
  cairo_t* cr;
  const CommandBars::Images& images;
  bool large;
};

void PaintFace(const BarsPaint& p, const CommandBarControl& control, const RECT& r) {
  const bool lit = p.bars.HotControl().get() == &control || control.Focused();
  const bool pressed = p.bars.PressedControl().get() == &control || p.bars.DroppedControl().get() == &control;
  // A disabled control gets no face, even when it is checked or under the pointer.
  if (!control.Enabled()) return;
  if (pressed || control.Checked()) {
    // Pressed, or with its menu dropped, outranks checked, and both outrank lit: the tints are
    // 0.45, 0.25 and 0.15.
    FillBarsRect(p.cr, r, GetSysColor(COLOR_HIGHLIGHT), pressed ? 0.45 : 0.25);
    FrameBarsRect(p.cr, r, GetSysColor(COLOR_HIGHLIGHT));
  } else if (lit) {
    FillBarsRect(p.cr, r, GetSysColor(COLOR_HIGHLIGHT), 0.15);
    FrameBarsRect(p.cr, r, GetSysColor(COLOR_HIGHLIGHT));
  }
}

void PaintComboBox(const BarsPaint& p, const CommandBarControl& control, const RECT& r) {
  FillBarsRect(p.cr, r, GetSysColor(control.Enabled() ? COLOR_WINDOW : COLOR_BTNFACE));
  const bool lit = p.bars.HotControl().get() == &control || p.bars.DroppedControl().get() == &control;
  FrameBarsRect(p.cr, r, GetSysColor(lit && control.Enabled() ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW));
  // Stops one pixel short of the right, top and bottom edges, so the frame just drawn stays
  // visible.
  const RECT button{r.right - 14, r.top + 1, r.right - 1, r.bottom - 1};
  FillBarsRect(p.cr, button, GetSysColor(COLOR_BTNFACE));
  DrawBarsArrow(p.cr, (button.left + button.right) / 2.0, (r.top + r.bottom) / 2.0,
                GetSysColor(control.Enabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  RECT text{r.left + 3, r.top, button.left - 2, r.bottom};
  DrawBarsText(p.dc, control.Text(), text, control.Enabled(), DT_LEFT | DT_NOPREFIX);
}

void PaintControl(const BarsPaint& p, const CommandBarControl& control, CommandBarKind kind) {
  const RECT r = control.Bounds();
  if (control.Type() == CommandBarControlType::kComboBox) return PaintComboBox(p, control, r);
  if (control.Type() == CommandBarControlType::kCustom) return;  // its own window shows there
  PaintFace(p, control, r);
  if (kind == CommandBarKind::kMenuBar) {
    DrawBarsCaption(p.cr, control, r, true);
    return;
  }
  const int arrow = CommandBarsInternals::ArrowWidth(control);
  const int side = p.large ? kLargeIconSize : kSmallIconSize;
  cairo_surface_t* image = p.images.Find(control.ImageId(), p.large);
  const int style = control.Style();
  // Style 0 shows the icon, or the caption if there is no image; 1 shows the caption alone; 2 acts
  // like 0; 3 shows both. A control without an image therefore falls back to its caption in each
  // of these styles.
  const bool showIcon = image && (style == 0 || style == 2 || style == 3);
  const bool showCaption = !control.Caption().empty() && (style == 1 || style == 3 || (style == 0 && !image) ||
                                                          (style == 2 && !image));
  int x = r.left + 4;
  if (showIcon) {
    DrawStoredImage(p.cr, image, x, r.top + (r.bottom - r.top - side) / 2, side, control.Enabled());
    x += side + 4;
  }
  // The caption starts after the icon if one was drawn, and its area ends where the arrow begins.
  if (showCaption) DrawBarsCaption(p.cr, control, RECT{x, r.top, r.right - arrow, r.bottom}, false);
  if (arrow) {
    const COLORREF ink = GetSysColor(control.Enabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    if (control.Type() == CommandBarControlType::kSplitButtonPopup) {
      SetBarsColour(p.cr, GetSysColor(COLOR_BTNSHADOW));
      // Separates the button part from the arrow part. The stroke relies on the line width of 1
      // that Paint has already set.
      cairo_move_to(p.cr, r.right - arrow + 0.5, r.top + 3);
      cairo_line_to(p.cr, r.right - arrow + 0.5, r.bottom - 3);
      cairo_stroke(p.cr);
    }
    DrawBarsArrow(p.cr, r.right - arrow / 2.0, (r.top + r.bottom) / 2.0, ink);
  }
}

void PaintGripper(cairo_t* cr, int x, int top, int bottom) {
  SetBarsColour(cr, GetSysColor(COLOR_BTNSHADOW));
  // Dots 2 pixels square, 4 apart, at least 4 from each end: from 0 to 26 they start at y = 4, 8,
  // 12, 16 and 20. They gather in one path and are filled together after the loop.
  for (int y = top + 4; y + 2 <= bottom - 4; y += 4) {
    cairo_rectangle(cr, x + 3, y, 2, 2);
  }
  cairo_fill(cr);
}

}  // namespace

const CommandBarCaptionImage& CommandBarsInternals::CaptionImage(const CommandBarControl& control) {
  // Measuring and drawing happen once per control. The result is reused until captionImage_ is
  // emptied, so a change of caption has to empty it.
  if (control.captionImage_) return *control.captionImage_;
  // One font face, loaded at first use, serves the captions of every control.
  static const std::shared_ptr<const ks::gdi::FontFace> face = [] {
    LOGFONTW font{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    return ks::gdi::FontFace::Shared(font, nullptr);
  }();
  auto image = std::make_shared<CommandBarCaptionImage>();
  const ks::wstring plain = CommandBarPlainCaption(control.Caption());
  if (face && !plain.empty()) {
    const ks::gdi::TextExtent extent = face->Measure(plain);
    image->width = extent.width;
    // A line is at least as tall as the face, which keeps captions with short letters on the same
    // level as the others.
    image->height = std::max(extent.height, face->Height());
    if (extent.width > 0 && extent.height > 0) {
      std::vector<uint8_t> coverage(static_cast<size_t>(extent.width) * extent.height, 0);
      face->Draw(plain, coverage.data(), extent.width, extent.height, 0, 0);
      image->mask = cairo_image_surface_create(CAIRO_FORMAT_A8, extent.width, extent.height);
      cairo_surface_flush(image->mask);
      unsigned char* rows = cairo_image_surface_get_data(image->mask);
      // Cairo pads its rows while coverage is packed tightly, so rows are copied one by one: a
      // width of 30 may have a stride of 32.
      const int stride = cairo_image_surface_get_stride(image->mask);
      for (int row = 0; row < extent.height; ++row)
        std::copy_n(coverage.data() + static_cast<size_t>(row) * extent.width, extent.width, rows + row * stride);
      // Cairo must be told that its pixels were written directly, just as it had to be flushed
      // before its data was touched.
      cairo_surface_mark_dirty(image->mask);
    }
  }
  // Stored even when there is no mask, so empty captions are not worked out again. The control's
  // pointer keeps the returned reference alive.
  control.captionImage_ = image;
  return *image;
}

void CommandBarsInternals::Paint(CommandBars& bars, HDC dc) {
  RECT client{0, 0, 0, 0};
  if (bars.window_) GetClientRect(bars.window_, &client);
  // Control bounds come from the layout, so it must be up to date before anything is drawn.
  if (!bars.layoutValid_) LayOut(bars);
  cairo_surface_t* surface = ks::gdi::SurfaceOf(dc);
  if (!surface) return;
  cairo_t* cr = cairo_create(surface);
  // Gives cairo the DC's coordinates, so that shapes and GDI text line up.
  ks::gdi::ApplyDeviceTransform(dc, cr);
  FillBarsRect(cr, client, GetSysColor(COLOR_BTNFACE));
  SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  const BarsPaint p{bars, dc, cr, *bars.images_, bars.options_.largeIcons};
  int y = 0;
  for (const auto& bar : bars.bars_) {
    if (bar->Kind() == CommandBarKind::kPopup || !bar->Visible()) continue;
    // These heights place the row lines and grippers, while controls are drawn at their own bounds
    // without adding y. They must match the heights the layout used.
    const int row = bar->Kind() == CommandBarKind::kMenuBar
                        ? kMenuBarHeight
                        : (bars.options_.largeIcons ? kLargeToolBarHeight : kSmallToolBarHeight);
    SetBarsColour(cr, GetSysColor(COLOR_BTNSHADOW));
    cairo_move_to(cr, client.left, y + row - 0.5);
    cairo_line_to(cr, client.right, y + row - 0.5);
    // Cairo's default width is 2. The group separators and split-button lines drawn later in this
    // row depend on the value set here.
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    if (bar->ShowGripper()) PaintGripper(cr, 2, y, y + row);
    bool first = true;
    for (const auto& control : bar->Controls().All()) {
      if (!control->Visible()) continue;
      const RECT r = control->Bounds();
      // A group separator goes in the gap left of its control. The first visible control gets
      // none, as there is nothing before it to divide from.
      if (control->BeginGroup() && !first) {
        SetBarsColour(cr, GetSysColor(COLOR_BTNSHADOW));
        cairo_move_to(cr, r.left - 3.5, r.top + 2);
        cairo_line_to(cr, r.left - 3.5, r.bottom - 2);
        cairo_stroke(cr);
      }
      first = false;
      PaintControl(p, *control, bar->Kind());
    }
    // Skipped bars never reach this line, so hidden bars and pop-ups take up no height.
    y += row;
  }
  cairo_destroy(cr);
}

}  // namespace ks::ui
