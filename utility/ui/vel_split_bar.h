// A splitter bar across an owner window's client area: a vertical bar the
// user drags sideways between limits, a tracker inverted on the owner's
// window while the drag lasts, and its own drawing in GDI+. The 3D viewer
// component, the 2D viewer and the Library divide a navigation pane from
// their view with it.
//
//   VelSplitBar bar(&window);                          // position 0, no limits
//   bar.SetPosition(250);
//   bar.SetLimits(90, 12, 30, commandBarHeight);       // left, right, bottom, top: all four apply
//   // the owner's handlers:
//   void OnMouseMove(int x, int y) override { bar.OnMouseMove(x, y); }
//   void OnLButtonDown(int x, int y) override { bar.OnLButtonDown(x, y); }
//   void OnLButtonUp(int, int) override { bar.OnLButtonUp(); ... bar.GetPosition() ... }
//   void OnDraw(HDC dc) override { Gdiplus::Graphics g(dc); bar.Draw(&g); }
//
// Only a vertical bar is hit, drawn and dragged. While dragging, the
// position follows the mouse, clamped to at least minLeft (flag 1) and at
// most the owner's client width - minRight (flag 2); the tracker is the
// bar's rectangle (2 x halfWidth wide, from the top margin to the bottom
// margin) inverted with an 8 x 8 checkerboard pattern brush. The button
// release ends the drag, re-lays the owner out (as a size change does) and
// invalidates it. Everything runs on the owner's thread.
#pragma once

#include "platform/base/types.h"
#include "platform/gdi/handles.h"
#include "platform/gdiplus/color.h"
#include "platform/ui/window_types.h"

namespace Gdiplus {
class Graphics;
class Pen;
}
class VelWinBase;

class VelSplitBar {
 public:
  static constexpr int kMinLeft = 1;
  static constexpr int kMinRight = 2;
  static constexpr int kBottomMargin = 4;
  static constexpr int kTopMargin = 8;
  static constexpr Gdiplus::ARGB kFillColor = 0xFFD2D2D2;

  explicit VelSplitBar(VelWinBase* owner);
  VelSplitBar(const VelSplitBar&) = delete;
  VelSplitBar& operator=(const VelSplitBar&) = delete;
  virtual ~VelSplitBar();
  virtual void OnMouseMove(int x, int y);
  // True when the press starts a drag (or one runs already).
  virtual bool OnLButtonDown(int x, int y);
  virtual void OnLButtonUp();

  // The four limits, each flagged as applying.
  void SetLimits(int minLeft, int minRight, int bottomMargin, int topMargin);
  void SetTopMargin(int topMargin);
  void SetFlags(int flags) { m_flags = flags; }
  void SetPosition(int position) { m_position = position; }
  int GetPosition() const { return m_position; }
  bool IsDragging() const { return m_dragging; }
  int GetHalfWidth() const { return m_halfWidth; }

  bool HitTest(int x, int y) const;
  void Draw(Gdiplus::Graphics* graphics) const;

 private:
  int Top() const;
  int Bottom() const;
  RECT BarRect() const;
  // Inverts the rectangle on the owner's window with the checkerboard.
  void InvertTracker(const RECT& r);

  int m_horizontal = 0;
  int m_flags = 0;
  int m_minLeft = -1;
  int m_minRight = -1;
  int m_bottomMargin = -1;
  int m_topMargin = -1;
  int m_position = 0;
  int m_lastY = 0;
  int m_halfWidth = 3;
  Gdiplus::ARGB m_color = kFillColor;
  Gdiplus::Pen* m_lightPen;
  Gdiplus::Pen* m_darkPen;
  VelWinBase* m_owner;
  bool m_dragging = false;
  RECT m_trackerRect{};
  HBRUSH m_trackerBrush = nullptr;
};
