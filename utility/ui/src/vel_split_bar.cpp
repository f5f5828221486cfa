#include "utility/ui/vel_split_bar.h"

#include <algorithm>

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/pattern_brush.h"
#include "platform/gdiplus/brush.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/pen.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "utility/ui/vel_win_base.h"

namespace {

// The 8 x 8 checkerboard of the tracker: black and white cells of one pixel.
HBRUSH MakeCheckerboard() {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP cells = CreateCompatibleBitmap(dc, 8, 8);
  HGDIOBJ previous = SelectObject(dc, cells);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) SetPixel(dc, x, y, (x + y) % 2 ? RGB(255, 255, 255) : RGB(0, 0, 0));
  SelectObject(dc, previous);
  DeleteDC(dc);
  HBRUSH brush = CreatePatternBrush(cells);
  DeleteObject(cells);
  return brush;
}

}  // namespace

VelSplitBar::VelSplitBar(VelWinBase* owner)
    : m_lightPen(new Gdiplus::Pen(Gdiplus::Color(0xFFFFFFFF), 1.0f)),
      m_darkPen(new Gdiplus::Pen(Gdiplus::Color(0xFF8C8C91), 1.0f)),
      m_owner(owner) {}

VelSplitBar::~VelSplitBar() {
  delete m_lightPen;
  delete m_darkPen;
  if (m_trackerBrush) DeleteObject(m_trackerBrush);
}

void VelSplitBar::SetLimits(int minLeft, int minRight, int bottomMargin, int topMargin) {
  m_minLeft = minLeft;
  m_minRight = minRight;
  m_bottomMargin = bottomMargin;
  m_topMargin = topMargin;
  m_flags = kMinLeft | kMinRight | kBottomMargin | kTopMargin;
}

void VelSplitBar::SetTopMargin(int topMargin) {
  m_topMargin = topMargin;
  m_flags |= kTopMargin;
}

int VelSplitBar::Top() const { return (m_flags & kTopMargin) ? m_topMargin : 0; }

int VelSplitBar::Bottom() const {
  if (!(m_flags & kBottomMargin)) return 0;
  return (m_owner ? m_owner->GetClientHeight() : 0) - m_bottomMargin;
}

RECT VelSplitBar::BarRect() const {
  return {m_position - m_halfWidth, Top(), m_position + m_halfWidth, std::max(Bottom(), Top())};
}

bool VelSplitBar::HitTest(int x, int y) const {
  if (m_horizontal) return false;
  return x >= m_position - m_halfWidth && x <= m_position + m_halfWidth && y >= Top() && y <= Bottom();
}

void VelSplitBar::OnMouseMove(int x, int y) {
  if (!m_dragging) {
    SetCursor(LoadCursorW(nullptr, HitTest(x, y) ? IDC_SIZEWE : IDC_ARROW));
    return;
  }
  const int width = m_owner ? m_owner->GetClientWidth() : 0;
  x = std::min(x, width - ((m_flags & kMinRight) ? m_minRight : 0));
  x = std::max(x, (m_flags & kMinLeft) ? m_minLeft : 0);
  m_position = x;
  m_lastY = y;
  SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
  InvertTracker(m_trackerRect);
  m_trackerRect = BarRect();
  InvertTracker(m_trackerRect);
}

bool VelSplitBar::OnLButtonDown(int x, int y) {
  if (m_dragging) return true;
  if (!HitTest(x, y)) return false;
  m_dragging = true;
  if (m_owner) SetCapture(m_owner->GetHwnd());
  m_trackerRect = BarRect();
  InvertTracker(m_trackerRect);
  return true;
}

void VelSplitBar::OnLButtonUp() {
  if (!m_dragging) return;
  InvertTracker(m_trackerRect);
  m_dragging = false;
  ReleaseCapture();
  if (!m_owner) return;
  m_owner->OnSize();
  InvalidateRect(m_owner->GetHwnd(), nullptr, TRUE);
}

void VelSplitBar::InvertTracker(const RECT& r) {
  if (!m_owner || !m_owner->GetHwnd() || r.right <= r.left || r.bottom <= r.top) return;
  if (!m_trackerBrush) m_trackerBrush = MakeCheckerboard();
  HDC dc = GetDC(m_owner->GetHwnd());
  HGDIOBJ previous = SelectObject(dc, m_trackerBrush);
  PatBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, PATINVERT);
  SelectObject(dc, previous);
  ReleaseDC(m_owner->GetHwnd(), dc);
}

void VelSplitBar::Draw(Gdiplus::Graphics* graphics) const {
  if (!graphics || m_horizontal) return;
  const int top = Top();
  const int bottom = std::max(Bottom(), top);
  const Gdiplus::SolidBrush fill{Gdiplus::Color(m_color)};
  const auto left = static_cast<Gdiplus::REAL>(m_position - m_halfWidth);
  const auto right = static_cast<Gdiplus::REAL>(m_position + m_halfWidth);
  graphics->FillRectangle(&fill, left, static_cast<Gdiplus::REAL>(top), right - left,
                          static_cast<Gdiplus::REAL>(bottom - top));
  graphics->DrawLine(m_lightPen, left, static_cast<Gdiplus::REAL>(top), left, static_cast<Gdiplus::REAL>(bottom));
  graphics->DrawLine(m_darkPen, right, static_cast<Gdiplus::REAL>(top), right, static_cast<Gdiplus::REAL>(bottom));
}
