// Anchoring: keeping a window at fixed margins from edges of its parent's
// client rectangle. Child windows and dialogs share the rule.
//
//   VelAnchor anchor;
//   anchor.Add(VelAnchor::kLeft | VelAnchor::kRight, 10);
//   RECT placed = anchor.Layout(parentClient, currentRect);   // x, y, w, h in a RECT
#pragma once

#include "platform/base/types.h"

struct VelAnchor {
  static constexpr int kLeft = 1;
  static constexpr int kRight = 2;
  static constexpr int kBottom = 4;
  static constexpr int kTop = 8;

  // Adds the flags and gives each flagged edge the margin.
  void Add(int edges, int margin);
  // The new position and size (left, top, width in right, height in bottom)
  // of a window now at x, y with size width x height inside client `parent`.
  RECT Layout(const RECT& parent, int x, int y, int width, int height) const;

  int flags = 0;
  int leftMargin = 0;
  int rightMargin = 0;
  int bottomMargin = 0;
  int topMargin = 0;
};
