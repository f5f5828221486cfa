// Drawing the tree control with cairo and GDI text: the header, then the
// visible rows only (expander, check box, picture, captions, selection).
#include <cairo.h>

#include <algorithm>

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/surface_dc.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/tree_control.h"
#include "platform/ui/window.h"

namespace ks::ui {
namespace {

// Paints the part of the tree that lies in a dirty rectangle, with cairo shapes and GDI text and
// pictures going to the same device context. Paint works from back to front: background, column
// header, one pass over the shown rows, then the scroll bars. The small helpers share Paint's
// cairo context, so the source colour and line width that one of them sets stay in force for the
// next drawing call. Row positions come from top_, the index of the first row in view, and from
// the list that TreeItems::Shown returns.
void TreeColour(cairo_t* cr, COLORREF colour) {
  // A COLORREF keeps red in the low byte and blue in the third: 0x000080FF gives red 1.0, green
  // 128/255 and blue 0.
  cairo_set_source_rgb(cr, (colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, ((colour >> 16) & 0xFF) / 255.0);
}

// The right and bottom edges are exclusive, as in GDI. The fill uses up the path but leaves the
// colour set.
void TreeFill(cairo_t* cr, const RECT& r, COLORREF colour) {
  TreeColour(cr, colour);
  cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_fill(cr);
}

void TreeFrame(cairo_t* cr, double x, double y, double side, COLORREF colour) {
  TreeColour(cr, colour);
  cairo_set_line_width(cr, 1);
  // A one-pixel stroke is centred on its path, so the half-pixel shift makes it cover whole
  // pixels: x 10 and side 9 run from 10.5 to 18.5 and colour pixels 10 to 18.
  cairo_rectangle(cr, x + 0.5, y + 0.5, side - 1, side - 1);
  cairo_stroke(cr);
}

// A box with a minus, or a plus when closed.
void TreeExpander(cairo_t* cr, int x, int y, bool open) {
  constexpr int kSide = 9;
  const int left = x + (kTreeIndent - kSide) / 2, top = y + (kTreeRowHeight - kSide) / 2;
  TreeFill(cr, RECT{left, top, left + kSide, top + kSide}, GetSysColor(COLOR_WINDOW));
  TreeFrame(cr, left, top, kSide, GetSysColor(COLOR_BTNSHADOW));
  TreeColour(cr, GetSysColor(COLOR_WINDOWTEXT));
  // Integer division gives 4, and the half puts the stroke on the middle pixel row. It covers
  // pixels 2 to 6 of 0 to 8, one clear of the frame.
  cairo_move_to(cr, left + 2, top + kSide / 2 + 0.5);
  cairo_line_to(cr, left + kSide - 2, top + kSide / 2 + 0.5);
  if (!open) {
    cairo_move_to(cr, left + kSide / 2 + 0.5, top + 2);
    cairo_line_to(cr, left + kSide / 2 + 0.5, top + kSide - 2);
  }
  // Strokes the one or two bars together, at the line width of 1 that TreeFrame left behind.
  cairo_stroke(cr);
}

// A drawn check box for a control without check pictures.
void TreeCheckBox(cairo_t* cr, int x, int y, int state) {
  constexpr int kSide = 13;
  const int left = x + (kTreeIndent - kSide) / 2, top = y + (kTreeRowHeight - kSide) / 2;
  TreeFill(cr, RECT{left, top, left + kSide, top + kSide}, GetSysColor(COLOR_WINDOW));
  TreeFrame(cr, left, top, kSide, GetSysColor(COLOR_WINDOWTEXT));
  // State 2 is a grey 7-pixel square, state 1 a tick, and state 0 leaves the box empty.
  if (state == 2) {
    TreeFill(cr, RECT{left + 3, top + 3, left + kSide - 3, top + kSide - 3}, GetSysColor(COLOR_BTNSHADOW));
  } else if (state == 1) {
    TreeColour(cr, GetSysColor(COLOR_WINDOWTEXT));
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, left + 3, top + 6);
    cairo_line_to(cr, left + 5.5, top + 9);
    cairo_line_to(cr, left + 10, top + 3.5);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1);
  }
}

}  // namespace

void TreeControl::Paint(HDC dc, const RECT& dirty) {
  cairo_surface_t* surface = ks::gdi::SurfaceOf(dc);
  if (!surface || !window_) return;
  const RECT client = ContentRect();
  cairo_t* cr = cairo_create(surface);
  TreeFill(cr, dirty, GetSysColor(COLOR_WINDOW));
  // The previous font is kept so that it can be selected back before Paint returns; the return
  // above comes before any selection.
  HGDIOBJ oldFont = SelectObject(dc, font_ ? static_cast<HGDIOBJ>(font_) : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  // A tree without columns still paints one caption per row, but no header.
  const int columns = std::max(1, columns_.Count());
  if (columns_.Count()) {
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    for (int column = 0; column < columns; ++column) {
      RECT cell{ColumnLeft(column), 0, ColumnRight(column), kTreeHeaderHeight};
      TreeFill(cr, cell, GetSysColor(COLOR_BTNFACE));
      TreeColour(cr, GetSysColor(COLOR_BTNSHADOW));
      cairo_move_to(cr, cell.right - 0.5, 0);
      cairo_line_to(cr, cell.right - 0.5, kTreeHeaderHeight);
      cairo_move_to(cr, cell.left, kTreeHeaderHeight - 0.5);
      cairo_line_to(cr, cell.right, kTreeHeaderHeight - 0.5);
      cairo_stroke(cr);
      // The inset applies to the text alone, so it comes after the background and the lines.
      cell.left += 4;
      DrawTextW(dc, columns_.Column(column)->Caption().c_str(), -1, &cell,
                DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
  }
  const auto& shown = items_->Shown();
  // Skips rows above the dirty area: with top_ 10 and a dirty top three and a half rows below
  // FirstRowTop, painting starts at row 13. A dirty top inside the header gives zero or less, and
  // max brings it back to top_.
  const int first = std::max(top_, top_ + static_cast<int>(dirty.top - FirstRowTop()) / kTreeRowHeight);
  const bool focused = GetFocus() == window_;
  for (int row = first; row < static_cast<int>(shown.size()); ++row) {
    const int y = FirstRowTop() + (row - top_) * kTreeRowHeight;
    if (y >= dirty.bottom || y >= client.bottom) break;
    const TreeItems::Node& node = *shown[row];
    const TreeItems::Cell& cell = node.first;
    // Filled before the rest of the row, which is drawn on top of it.
    if (node.selected)
      TreeFill(cr, RECT{0, y, client.right, y + kTreeRowHeight},
               GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    int x = CheckLeft(node) - kTreeIndent;
    // A node marked notLoaded shows a plus while it has no children, even if its expanded flag is
    // set.
    if (node.notLoaded || !node.children.empty()) TreeExpander(cr, x, y, node.expanded && !node.children.empty());
    x += kTreeIndent;
    if (cell.check) {
      // The state is an index here, which relies on SetCellState keeping it between 0 and 2. A
      // negative picture falls back to the drawn box.
      const int picture = checkPictures_[cell.state];
      if (images_ && picture >= 0) {
        ImageList_Draw(images_, picture, dc, x, y + 1, ILD_TRANSPARENT);
      } else {
        TreeCheckBox(cr, x, y, cell.state);
      }
      // x moves on just for the parts that are present, so the caption follows the last one drawn.
      // TipText repeats this sum and must change with it.
      x += kTreeIndent;
    }
    if (images_ && cell.image >= 0) {
      ImageList_Draw(images_, cell.image, dc, x, y + 1, ILD_TRANSPARENT);
      x += kTreeIndent;
    }
    // Disabled wins over selected, so a disabled row keeps grey text on the highlight.
    SetTextColor(dc, GetSysColor(!node.enabled ? COLOR_GRAYTEXT
                                 : node.selected && focused ? COLOR_HIGHLIGHTTEXT
                                                            : COLOR_WINDOWTEXT));
    for (int column = 0; column < columns; ++column) {
      // A row may hold fewer cells than there are columns; the rest stay blank.
      if (column >= node.CellCount()) break;
      RECT text{column == 0 ? x + 2 : ColumnLeft(column) + 4, y, ColumnRight(column) - 2, y + kTreeRowHeight};
      if (text.right > text.left)
        DrawTextW(dc, node.At(column).caption.c_str(), -1, &text,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
  }
  SelectObject(dc, oldFont);
  cairo_destroy(cr);
  // Comes last, so that rows do not cover the bars.
  PaintScrollBars(window_, dc);
}

}  // namespace ks::ui
