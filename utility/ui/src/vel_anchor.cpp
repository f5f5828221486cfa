/*
 * Remembers which parent edges a window is tied to and computes its placement: one edge moves it,
 * two opposite edges stretch it.
 */
#include "utility/ui/vel_anchor.h"

void VelAnchor::Add(int edges, int margin) {
  flags |= edges;
  if (edges & kLeft) leftMargin = margin;
  if (edges & kRight) rightMargin = margin;
  if (edges & kBottom) bottomMargin = margin;
  if (edges & kTop) topMargin = margin;
}

RECT VelAnchor::Layout(const RECT& p, int x, int y, int w, int h) const {
  if (flags & kLeft) {
    x = leftMargin;
    if (flags & kRight) w = p.right - rightMargin - p.left - x;
  } else if (flags & kRight) {
    x = p.right - rightMargin - p.left - w;
  }
  if (flags & kTop) {
    y = topMargin;
    if (flags & kBottom) h = p.bottom - p.top - bottomMargin - y;
  } else if (flags & kBottom) {
    y = p.bottom - p.top - bottomMargin - h;
  }
  // Width and height travel in the right and bottom fields, so callers must not read them as
  // coordinates.
  return {x, y, w, h};
}
