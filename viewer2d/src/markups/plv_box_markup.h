// PlvBoxMarkup: the framed-box layer of the rectangle-based markup kinds
// (text notes and shapes). The box is the markup's bounds, turned by the
// markup's angle (degrees, clockwise on the screen) about its centre. The
// layer gives the kinds nine editing handles (eight resize, one rotate),
// their drawing and strict hit test, the resize steps that keep the
// opposite side where it is on the screen, rotation with its angle snaps,
// and the rotation of a drawing surface around the kind's drawing.
//
//   class PlvTextMarkup final : public ks::ComObject<..., PlvBoxMarkup> {
//     int HandleAtWindowPoint(int x, int y) override { return BoxHandleAt(x, y); }
//     void DrawHandles() override { DrawBoxHandles(); }
//   };
//   ApplyRotation(g);  ... draw in page millimetres ...  RestoreTransform(g);
//
// Handles: 0 NW, 1 SE, 2 NE, 3 SW, 4 W, 5 E, 6 N, 7 S, 8 rotate (20 window
// pixels above the north edge), 1000 the body, -1 nothing.
#pragma once

#include <array>

#include "platform/gdiplus/matrix.h"
#include "viewer2d/src/markups/plv_markup_base.h"

namespace plover {

// Degrees from centre c to point p, clockwise on the screen (y down).
float PlvAngleBetween(float cx, float cy, float px, float py);
// The angle after one rotation step, snapped to 0, +-90 and +-180 within
// 2 degrees and brought back into (-182, 182].
float PlvSnapBoxAngle(float angle);

class PlvBoxMarkup : public PlvMarkupBase {
 public:
  static constexpr int kHandleCount = 9;
  static constexpr int kRotateHandle = 8;
  static constexpr int kBodyHandle = 1000;

  // The kind's handle test in window pixels.
  int BoxHandleAt(int x, int y);
  // The nine handles on the control's surface (page coordinates).
  void DrawBoxHandles();
  // Turns what is drawn afterwards by the angle about the box centre.
  void ApplyRotation(Gdiplus::Graphics* surface);
  void RestoreTransform(Gdiplus::Graphics* surface);
  // One drag step of the active handle to the page point (x, y).
  void DragHandle(float x, float y);
  // The resize steps; false without effect unbound or without a document.
  bool ResizeNW(Gdiplus::PointF p) { return Resize(0, p); }
  bool ResizeSE(Gdiplus::PointF p) { return Resize(1, p); }
  bool ResizeNE(Gdiplus::PointF p) { return Resize(2, p); }
  bool ResizeSW(Gdiplus::PointF p) { return Resize(3, p); }
  bool ResizeW(Gdiplus::PointF p) { return Resize(4, p); }
  bool ResizeE(Gdiplus::PointF p) { return Resize(5, p); }
  bool ResizeN(Gdiplus::PointF p) { return Resize(6, p); }
  bool ResizeS(Gdiplus::PointF p) { return Resize(7, p); }
  bool RotateByDrag(Gdiplus::PointF previous, Gdiplus::PointF current);

  const std::array<Gdiplus::PointF, kHandleCount>& HandlePoints() const { return handles_; }
  int HoveredHandle() const { return hovered_; }
  int ActiveHandle() const { return active_; }
  void SetActiveHandle(int handle) { active_ = handle; }
  void SetPreviousDragPoint(Gdiplus::PointF p) { previousDrag_ = p; }

  // The north-west handle keeps width / height at `aspect` while the lock
  // is on. No member of the automation faces or of the files sets it: it is
  // off unless C++ code turns it on.
  void SetAspectLock(bool locked, float aspect) {
    aspectLocked_ = locked;
    lockedAspect_ = aspect;
  }

 protected:
  // Bound and the control holding a document.
  bool Editing() const;
  // The hit test of the box kinds: bound, with a document, visible, and p
  // inside the bounds turned by the angle (edges included). Empty bounds
  // are laid out first.
  bool TurnedBoxHit(Gdiplus::PointF p);
  // The unturned position of a handle on the current box.
  Gdiplus::PointF UnturnedHandle(int handle, float dpm) const;

 private:
  bool Resize(int handle, Gdiplus::PointF pointer);

  std::array<Gdiplus::PointF, kHandleCount> handles_{};
  int hovered_ = -1;
  int active_ = -1;
  Gdiplus::Matrix savedTransform_;
  Gdiplus::PointF previousDrag_{0, 0};
  bool aspectLocked_ = false;
  float lockedAspect_ = 1.0f;
};

}  // namespace plover
