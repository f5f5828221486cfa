// CPlover's drawing surfaces: the surface handed to drawing code, the back
// buffer and the cached background, where an overlay frame is drawn, and
// the GDI+ version rule. The paint that runs on them is plover_paint.cpp.
#include <cmath>

#include "platform/base/wintime.h"
#include "platform/gdi/device_caps.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/ui/paint.h"
#include "viewer2d/src/control/plover.h"

namespace plover {

bool CPlover::IsNewGdiPlus(const Gdiplus::GdiplusFileVersion& v) {
  if (v.major != 5) return v.major > 5;
  if (v.minor > 1) return true;
  if (v.minor == 1) return v.build > 3101;
  return false;
}

Gdiplus::Graphics* CPlover::GetGraphics() {
  if (graphicsOverride_) return graphicsOverride_;
  if (paintGraphics_) return paintGraphics_;
  // Drawing straight on the window changes what it shows.
  shownBanner_.reset();
  if (windowGraphics_) return windowGraphics_.get();
  HWND window = ControlWindow();
  if (!window) return nullptr;
  // A creation that fails leaves none; the next call tries again.
  HDC dc = GetDC(window);
  if (!dc) return nullptr;
  auto graphics = std::make_unique<Gdiplus::Graphics>(dc);
  if (graphics->GetLastStatus() != Gdiplus::Ok) {
    ReleaseDC(window, dc);
    return nullptr;
  }
  windowDc_ = dc;
  windowGraphics_ = std::move(graphics);
  return windowGraphics_.get();
}

void CPlover::DeleteOffscreen(PlvOffscreen& frame) {
  if (frame.dc && frame.previous) SelectObject(frame.dc, frame.previous);
  if (frame.bitmap) DeleteObject(frame.bitmap);
  if (frame.dc) DeleteDC(frame.dc);
  frame = PlvOffscreen{};
}

HDC CPlover::BeginBackBuffer(const ks::DrawInfo& info) {
  DeleteOffscreen(backBuffer_);
  const SIZE size{static_cast<LONG>(camera_.WindowWidth()), static_cast<LONG>(camera_.WindowHeight())};
  if (spareBackBuffer_.dc && spareBackBuffer_.size.cx == size.cx && spareBackBuffer_.size.cy == size.cy) {
    backBuffer_ = spareBackBuffer_;
    spareBackBuffer_ = PlvOffscreen{};
    backBuffer_.previous = SelectObject(backBuffer_.dc, backBuffer_.bitmap);
    // A new bitmap starts black; what the cached frame does not cover of
    // the reused one is made so again.
    if (background_.size.cx < size.cx || background_.size.cy < size.cy)
      PatBlt(backBuffer_.dc, 0, 0, size.cx, size.cy, BLACKNESS);
    return backBuffer_.dc;
  }
  DeleteOffscreen(spareBackBuffer_);
  HDC dc = CreateCompatibleDC(info.dc);
  HBITMAP bitmap = dc ? CreateCompatibleBitmap(info.dc ? info.dc : dc, size.cx, size.cy) : nullptr;
  if (!bitmap) {
    if (dc) DeleteDC(dc);
    return nullptr;
  }
  backBuffer_.dc = dc;
  backBuffer_.bitmap = bitmap;
  backBuffer_.previous = SelectObject(dc, bitmap);
  backBuffer_.size = size;
  SetBkMode(dc, TRANSPARENT);
  return dc;
}

void CPlover::RestoreBackground(HDC dc) {
  if (!background_.dc || !dc) return;
  BitBlt(dc, 0, 0, backBuffer_.size.cx, backBuffer_.size.cy, background_.dc, 0, 0, SRCCOPY);
}

void CPlover::PresentBackBuffer(const ks::DrawInfo& info, bool release) {
  if (presentBackBuffer_ && backBuffer_.dc && info.dc)
    BitBlt(info.dc, 0, 0, backBuffer_.size.cx, backBuffer_.size.cy, backBuffer_.dc, 0, 0, SRCCOPY);
  EndBackBuffer(release);
}

void CPlover::EndBackBuffer(bool release) {
  presentBackBuffer_ = true;
  if (backBuffer_.dc && backBuffer_.previous) {
    SelectObject(backBuffer_.dc, backBuffer_.previous);
    backBuffer_.previous = nullptr;
  }
  if (release) {
    DeleteOffscreen(spareBackBuffer_);
    spareBackBuffer_ = backBuffer_;
    backBuffer_ = PlvOffscreen{};
  }
}

// A window's pixels reach the display when its paint ends, so an overlay
// frame that is to be shown can be drawn on the paint's own raster DC: the
// cached frame is then copied once instead of twice (into the back buffer,
// then onto the window), and those copies were most of an overlay frame.
// The back buffer stays the target of a frame kept from the window, of a
// metafile or printer DC (which would record the overlays instead of their
// pixels), and of a DC whose drawing area is not the window's from (0, 0).
HDC CPlover::OverlayTarget(const ks::DrawInfo& info, HDC memory) const {
  if (!presentBackBuffer_ || !info.dc || !CachedFrameFills(memory)) return memory;
  if (GetDeviceCaps(info.dc, TECHNOLOGY) != DT_RASDISPLAY) return memory;
  const SIZE size = backBuffer_.size;
  const RECTL* b = info.bounds;
  if (!b || b->left != 0 || b->top != 0 || b->right != size.cx || b->bottom != size.cy) return memory;
  return info.dc;
}

bool CPlover::CachedFrameFills(HDC memory) const {
  return background_.dc && memory == backBuffer_.dc && background_.size.cx == backBuffer_.size.cx &&
         background_.size.cy == backBuffer_.size.cy;
}

void CPlover::KeepAsBackground() {
  ++backgroundGeneration_;
  // The cached frame it replaces becomes the next paint's back buffer: a
  // frame of that size then needs no new bitmap, whose megabytes would be
  // faulted in and cleared every frame.
  if (!spareBackBuffer_.dc && background_.dc && background_.size.cx == backBuffer_.size.cx &&
      background_.size.cy == backBuffer_.size.cy) {
    if (background_.previous) SelectObject(background_.dc, background_.previous);
    background_.previous = nullptr;
    spareBackBuffer_ = background_;
  } else {
    DeleteOffscreen(background_);
  }
  background_ = backBuffer_;
  // Present left the bitmap deselected; the cached image keeps it selected.
  if (background_.dc && background_.bitmap) background_.previous = SelectObject(background_.dc, background_.bitmap);
  backBuffer_ = PlvOffscreen{};
}

void CPlover::ReleaseSurfaces() {
  windowGraphics_.reset();
  if (windowDc_) {
    if (HWND window = ControlWindow()) ReleaseDC(window, windowDc_);
    else DeleteDC(windowDc_);
    windowDc_ = nullptr;
  }
  DeleteOffscreen(backBuffer_);
  DeleteOffscreen(spareBackBuffer_);
  overlayImprint_.Clear();
}

}  // namespace plover
