// CPlover's paint: one of five kinds of frame (overlays over the cached
// frame while something is dragged, created or shown on a banner; else a
// full frame, fast while the view moves), the overlays (guide line, rubber
// band, pick marker, border) and timer 1000, which draws one full-quality
// frame 500 ms after the last fast one. A redraw of the control's own that
// would paint the progress banner's frame the window already shows paints
// nothing.
#include <algorithm>
#include <cmath>

#include "platform/base/wintime.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "viewer2d/src/control/plover.h"

namespace plover {

namespace {

// Turns each paint request into one frame drawn off screen or over the cached one. OnDraw picks
// the kind: OverlayFrame restores the cached background and draws only what changes, while
// FullFrame renders the page and keeps the result for later overlay frames. paintGraphics_ points
// at the frame's Graphics while it is being drawn and is cleared before that object goes out of
// scope. camera_.transition marks a fast frame; OnDraw reads it afterwards to start the timer for
// the full-quality one, then clears it.
constexpr Gdiplus::ARGB kPlvFrameBackground = 0xFF708090u;
constexpr Gdiplus::ARGB kPlvRed = 0xFFFF0000u;

void PlvOverlayQuality(Gdiplus::Graphics& g) {
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
  g.SetCompositingQuality(Gdiplus::CompositingQualityHighQuality);
}

// Trades looks for speed in frames that the timer later replaces with a full-quality one.
void PlvFastQuality(Gdiplus::Graphics& g) {
  g.SetSmoothingMode(Gdiplus::SmoothingModeHighSpeed);
  g.SetInterpolationMode(Gdiplus::InterpolationModeLowQuality);
  g.SetCompositingQuality(Gdiplus::CompositingQualityHighSpeed);
}

void PlvFullQuality(Gdiplus::Graphics& g) {
  g.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
  g.SetInterpolationMode(Gdiplus::InterpolationModeBilinear);
  g.SetCompositingQuality(Gdiplus::CompositingQualityHighQuality);
}

// The world transform reset for the life of the guard, then put back.
class PlvWindowPixels {
 public:
  explicit PlvWindowPixels(Gdiplus::Graphics& g) : g_(g) {
    g_.GetTransform(&saved_);
    g_.ResetTransform();
  }
  ~PlvWindowPixels() { g_.SetTransform(&saved_); }
  // A copy would put the transform back a second time, perhaps in the middle of other drawing.
  PlvWindowPixels(const PlvWindowPixels&) = delete;
  PlvWindowPixels& operator=(const PlvWindowPixels&) = delete;

 private:
  Gdiplus::Graphics& g_;
  Gdiplus::Matrix saved_;
};

}  // namespace

HRESULT CPlover::OnDraw(ks::DrawInfo& info) {
  // skipNextPaint_ is used up by a single paint, also by one that freeze_ would have dropped
  // anyway; freeze_ holds until it is cleared elsewhere.
  if (freeze_ || skipNextPaint_) {
    skipNextPaint_ = false;
    return S_OK;
  }
  const std::optional<PlvBannerFrame> banner = NextBannerFrame();
  // Only the control's own redraws may be dropped. Any other paint may be needed because the
  // window has lost its pixels, so it is drawn even if the banner is unchanged.
  if (banner && redrawingNow_ && banner == shownBanner_) {
    camera_.transition = false;  // as the banner frame would leave it
    return S_OK;
  }
  HDC memory = BeginBackBuffer(info);
  if (!memory) return S_OK;
  // A frame kept from the window shows nothing new there.
  shownBanner_ = presentBackBuffer_ ? banner : std::nullopt;
  ++frames_;
  // The first match wins: an overlay request goes before a drag, a drag before a markup edit, and
  // all of them before a banner.
  if (overlayOnly_) {
    OverlayFrame(info, memory, PlvFrameKind::kOverlays);
    overlayOnly_ = false;
  } else if (drawingEditor_.Changed()) {
    OverlayFrame(info, memory, PlvFrameKind::kDrawingDrag);
  } else if (markupEditor_.Changed()) {
    OverlayFrame(info, memory, PlvFrameKind::kMarkupEdit);
  } else if (errorBanner_.Visible() || progressBanner_.Visible()) {
    OverlayFrame(info, memory, PlvFrameKind::kBanner);
    overlayOnly_ = false;
  } else {
    FullFrame(info, memory);
  }
  // Still set only after a fast full frame, as OverlayFrame clears it. SetTimer with the same id
  // restarts the wait, so a moving view keeps pushing the full-quality frame back.
  if (camera_.transition) {
    lastFastFrame_ = static_cast<uint32_t>(GetTickCount64());
    if (HWND window = ControlWindow()) SetTimer(window, kFullFrameTimer, kFullFrameMilliseconds, nullptr);
  }
  camera_.transition = false;
  return S_OK;
}

std::optional<CPlover::PlvBannerFrame> CPlover::NextBannerFrame() const {
  // A frame is described only if the progress banner alone would be drawn over the background. The
  // guide line and pick marker rule it out because the values below do not cover them, and two
  // different frames would compare equal.
  if (overlayOnly_ || drawingEditor_.Changed() || markupEditor_.Changed() || !progressBanner_.Visible() ||
      errorBanner_.Visible() || errorBanner_.HasReport() || guideLine_.shown || pickMarker_.shown)
    return std::nullopt;
  return PlvBannerFrame{progressBanner_.title,     progressBanner_.stepText, progressBanner_.Progress(),
                        progressBanner_.Height(),  camera_.WindowWidth(),    camera_.WindowHeight(),
                        backgroundGeneration_};
}

void CPlover::DrawSelectedDrawing(HDC cachedFrameBeneath) {
  IPlvDrawing* drawing = drawingEditor_.GetCurrent();
  if (!drawing) return;
  // Only a drawing in overlay is rendered here; its editing marks below are drawn for any current
  // drawing.
  if (drawingEditor_.Overlay()) {
    if (cachedFrameBeneath) overlayImprint_.Arm(cachedFrameBeneath, backBuffer_.size, backgroundGeneration_);
    drawing->Render();
    overlayImprint_.Disarm();
  }
  drawing->RenderEdit();
}

void CPlover::OverlayFrame(const ks::DrawInfo& info, HDC memory, PlvFrameKind kind) {
  const ULONGLONG t0 = GetTickCount64();
  const HDC target = OverlayTarget(info, memory);
  RestoreBackground(target);
  // The selected drawing is the first thing drawn over the cached frame.
  const HDC cachedFrameBeneath = CachedFrameFills(memory) ? target : nullptr;
  {
    // The inner block destroys the Graphics before the buffer is presented, so that GDI+ has
    // finished its drawing by then.
    Gdiplus::Graphics surface(target);
    paintGraphics_ = &surface;
    PlvOverlayQuality(surface);
    // Overlay frames never count as fast ones, so they start no timer.
    camera_.transition = false;
    switch (kind) {
      case PlvFrameKind::kOverlays:
        camera_.ApplyView(surface);
        DrawSelectedDrawing(cachedFrameBeneath);
        DrawGuideLine();
        DrawRubberBand();
        if (pickMarker_.shown) DrawPickMarker();
        ruler_.Draw();
        DrawBorder();
        break;
      case PlvFrameKind::kDrawingDrag:
        camera_.ApplyView(surface);
        DrawSelectedDrawing(cachedFrameBeneath);
        DrawGuideLine();
        if (pickMarker_.shown) DrawPickMarker();
        DrawBorder();
        // Among the overlay kinds, only a drag feeds the camera's frame rate.
        RecordFrameTime(t0);
        break;
      case PlvFrameKind::kMarkupEdit:
        camera_.ApplyView(surface);
        if (IPlvMarkup* markup = markupEditor_.GetCurrent()) {
          if (markupEditor_.Overlay()) markup->Render();
          markup->RenderEdit();
        }
        ruler_.Draw();
        DrawBorder();
        break;
      case PlvFrameKind::kBanner:
        // The banner is drawn before ApplyView and so in window pixels; the guide line and the
        // marker need the page's transform. An error report goes before progress.
        if (errorBanner_.HasReport())
          errorBanner_.Draw(surface);
        else if (progressBanner_.Visible())
          progressBanner_.Draw(surface);
        camera_.ApplyView(surface);
        DrawGuideLine();
        if (pickMarker_.shown) DrawPickMarker();
        break;
    }
    paintGraphics_ = nullptr;
  }
  // If OverlayTarget chose another surface, the frame is already there and the back buffer holds
  // nothing to copy.
  if (target == memory)
    PresentBackBuffer(info, true);
  else
    EndBackBuffer(true);
}

void CPlover::FullFrame(const ks::DrawInfo& info, HDC memory) {
  {
    Gdiplus::Graphics surface(memory);
    paintGraphics_ = &surface;
    const ULONGLONG t0 = GetTickCount64();
    // A moving navigator makes the frame fast even if nobody asked for it. Setting the flag also
    // makes the page leave out its grid.
    if (camera_.transition || navigator_.Changed()) {
      PlvFastQuality(surface);
      camera_.transition = true;
    } else {
      camera_.ClearSlow();
      PlvFullQuality(surface);
      camera_.transition = false;
    }
    surface.SetTextRenderingHint(Gdiplus::TextRenderingHintSystemDefault);
    surface.Clear(Gdiplus::Color(kPlvFrameBackground));
    // The view transform every conversion uses is fixed by each frame.
    camera_.ComputeViewMatrix(surface);
    if (GetCurrentPage()) RenderPage(currentPage_);
    if (IPlvMarkup* markup = markupEditor_.GetCurrent(); markup && markupEditor_.Overlay()) markup->RenderEdit();
    if (IPlvDrawing* drawing = drawingEditor_.GetCurrent(); drawing && drawingEditor_.Overlay())
      drawing->RenderEdit();
    DrawGuideLine();
    DrawRubberBand();
    if (pickMarker_.shown) DrawPickMarker();
    ruler_.Draw();
    DrawBorder();
    RecordFrameTime(t0);
    paintGraphics_ = nullptr;
  }
  PresentBackBuffer(info, false);
  // Comes last, so that overlay frames can start from this finished picture instead of rendering
  // the page again.
  KeepAsBackground();
}

void CPlover::RecordFrameTime(ULONGLONG t0) {
  const ULONGLONG t1 = GetTickCount64();
  // The tick count is coarse, so a quick frame may measure 0 ms; it is skipped rather than divided
  // by. A frame of 40 ms is recorded as 25 per second.
  if (t1 > t0) camera_.RecordFrameRate(1.0 / (static_cast<double>(t1 - t0) / 1000.0));
}

void CPlover::OnFullFrameTimer(HWND window) {
  // If the last fast frame was at 0xFFFFFF00 and now is 0x100, the difference is 0x200, or 512 ms,
  // which is enough. On an early return the timer keeps running and asks again.
  const auto now = static_cast<uint32_t>(GetTickCount64());
  // Unsigned, so that the count wrapping around does not stall the timer.
  if (static_cast<uint32_t>(now - lastFastFrame_) < kFullFrameMilliseconds) return;
  KillTimer(window, kFullFrameTimer);
  RedrawNow();
}

// ---- overlays

void CPlover::DrawGuideLine() {
  Gdiplus::Graphics* g = GetGraphics();
  if (!guideLine_.shown || !g) return;
  const Gdiplus::PointF p1{guideLine_.x1, guideLine_.y1}, p2{guideLine_.x2, guideLine_.y2};
  Gdiplus::Pen red(Gdiplus::Color(kPlvRed), 1);
  // Types 1 and 2 bend the line halfway. For type 1 from (0, 0) to (10, 20), it runs to (0, 10),
  // across to (10, 10) and on to (10, 20), with the outer parts thinner. Other types give a
  // straight line.
  if (guideLine_.type == 1 || guideLine_.type == 2) {
    const bool vertical = guideLine_.type == 1;
    const float my = (p1.Y + p2.Y) * 0.5f, mx = (p1.X + p2.X) * 0.5f;
    const Gdiplus::PointF a = vertical ? Gdiplus::PointF{p1.X, my} : Gdiplus::PointF{mx, p1.Y};
    const Gdiplus::PointF b = vertical ? Gdiplus::PointF{p2.X, my} : Gdiplus::PointF{mx, p2.Y};
    red.SetWidth(0.5f);
    g->DrawLine(&red, p1.X, p1.Y, a.X, a.Y);
    g->DrawLine(&red, p2.X, p2.Y, b.X, b.Y);
    red.SetWidth(1);
    g->DrawLine(&red, a.X, a.Y, b.X, b.Y);
  } else {
    g->DrawLine(&red, p1.X, p1.Y, p2.X, p2.Y);
  }
  // The line above is in page units. From here on, window pixels keep the end squares 8 pixels
  // wide at any zoom, so the ends are converted first.
  PlvWindowPixels pixels(*g);
  red.SetWidth(1.25f);
  Gdiplus::SolidBrush yellow{Gdiplus::Color(0xFFFFFF00u)};
  const Gdiplus::PointF s[2] = {camera_.PaperToScreen(p1), camera_.PaperToScreen(p2)};
  for (const Gdiplus::PointF& e : s) g->FillRectangle(&yellow, e.X - 4, e.Y - 4, 8.0f, 8.0f);
  // A second loop, so that neither fill covers the other square's outline when the two overlap.
  for (const Gdiplus::PointF& e : s) g->DrawRectangle(&red, e.X - 4, e.Y - 4, 8.0f, 8.0f);
}

void CPlover::DrawRubberBand() {
  Gdiplus::Graphics* g = GetGraphics();
  if (selectionMode_ != 3 || !g) return;
  const PlvBandRectangle band = BandRectangle();
  const float x = band.x0, y = band.y0, w = band.x1 - band.x0, h = band.y1 - band.y0;
  // The alpha of 0x60, about 38 percent, lets the page show through the band.
  Gdiplus::SolidBrush fill{Gdiplus::Color(0x60FF0089u)};
  Gdiplus::Pen red(Gdiplus::Color(kPlvRed), 1.5f / camera_.Dpm());
  g->FillRectangle(&fill, x, y, w, h);
  g->DrawRectangle(&red, x, y, w, h);
}

void CPlover::DrawPickMarker() {
  Gdiplus::Graphics* g = GetGraphics();
  if (!g) return;
  PlvWindowPixels pixels(*g);
  // Converted by hand because the guard has reset the transform, which keeps the circle 8 pixels
  // wide.
  const Gdiplus::PointF s = camera_.PaperToScreen({pickMarker_.x, pickMarker_.y});
  Gdiplus::Pen red(Gdiplus::Color(kPlvRed), 1.75f);
  g->DrawEllipse(&red, s.X - 4, s.Y - 4, 8.0f, 8.0f);
  picker_.DrawPickedPoints(*g, camera_);
}

void CPlover::DrawBorder() {
  Gdiplus::Graphics* g = GetGraphics();
  const LONG b = borderWidth_;
  if (b < 1 || !g) return;
  RECT client{};
  GetClientRect(ControlWindow(), &client);
  const LONG w = client.right, h = client.bottom;
  PlvWindowPixels pixels(*g);
  const auto f = [](LONG v) { return static_cast<float>(v); };
  // The strips overlap at the corners and the later one wins: the light bottom and right strips
  // take the bottom left and top right corners. With a width of 200 and a border of 2, the right
  // strip starts at 198.
  g->FillRectangle(&darkBorder_, 0.0f, 0.0f, f(b), f(h));
  g->FillRectangle(&darkBorder_, 0.0f, 0.0f, f(w), f(b));
  g->FillRectangle(&lightBorder_, 0.0f, f(h - b), f(w), f(b));
  g->FillRectangle(&lightBorder_, f(w - b), 0.0f, f(b), f(h));
}

}  // namespace plover
