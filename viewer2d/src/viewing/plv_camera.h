// PlvCamera: the control's view of the current page. It maps page
// millimetres (y down) to window pixels:
//   window = (W/2, H/2) + s R(Angle) (p - (PosX, PosY)),   s = Dpm
// keeps that matrix and its inverse once a frame computed them, the window
// size and the extent visible in it, and a ring of the last frame rates
// that tells drawing when to fall back to cheaper output.
//
//   plover::PlvCamera camera;          // 100 x 100 window, Dpm 1
//   camera.Resize(800, 600);
//   camera.SetExtentAndFit(320, 244);
//   camera.ComputeViewMatrix();        // on a fresh surface's identity transform
//   Gdiplus::PointF page = camera.ScreenToPaper({400, 300});
//
// Every change of the zoom is clamped to [0.00005, 1e20]; every change of
// the angle is normalised (near multiples of 90 snap, beyond +-182 wraps).
// Until a matrix exists, conversions hand their input back.
#pragma once

#include <array>
#include <memory>

#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/matrix.h"
#include "viewer2d/src/viewing/plv_view_state.h"

namespace plover {

class PlvCamera {
 public:
  static constexpr float kMinDpm = 0.00005f;
  static constexpr float kMaxDpm = 1e20f;
  static constexpr double kSlowFramesPerSecond = 10.0;

  PlvCamera();
  virtual ~PlvCamera();
  PlvCamera(const PlvCamera&) = delete;
  PlvCamera& operator=(const PlvCamera&) = delete;

  // Builds the view matrix on a surface's world transform, keeps it and
  // its inverse. A set load-scale flag scales by 20 instead of Dpm, once.
  void ComputeViewMatrix(const Gdiplus::Matrix& world = Gdiplus::Matrix());
  // The same on a drawing surface's world transform, which becomes the view
  // matrix; the surface's page scale becomes 1.
  void ComputeViewMatrix(Gdiplus::Graphics& surface);
  // Sets the kept view matrix as the surface's world transform (computing
  // it first when there is none).
  void ApplyView(Gdiplus::Graphics& surface);
  const Gdiplus::Matrix* ViewMatrix() const { return view_.get(); }
  const Gdiplus::Matrix* InverseViewMatrix() const { return inverse_.get(); }

  Gdiplus::PointF PaperToScreen(Gdiplus::PointF page) const;
  Gdiplus::PointF ScreenToPaper(Gdiplus::PointF window) const;
  // Inline: hit tests convert a window point for every markup they ask.
  Gdiplus::PointF ScreenPointToPaper(int x, int y) const {
    Gdiplus::PointF p{static_cast<float>(x), static_cast<float>(y)};
    if (view_ && inverse_) inverse_->TransformPoint(p);
    return p;
  }

  void SetDpm(float zoom);
  // The Zoom member's step: c = 1 above Dpm 1, else Dpm^2; Dpm -= c * step.
  void StepZoom(float step);
  // Dpm -= Dpm * fraction.
  void ScaleZoom(float fraction);
  void SetAngle(float degrees);
  // Angle -= degrees.
  void RotateBy(float degrees);
  void SetPosition(float x, float y);
  Gdiplus::PointF GetPosition() const { return {view_state_.posX, view_state_.posY}; }
  // Moves the page so the point under `from` comes under `to`.
  void PanByDrag(int fromX, int fromY, int toX, int toY);
  // Adapts Dpm to the window's larger relative change, then keeps the size.
  void Resize(float width, float height);
  // Fits the extent in either orientation.
  void FitExtent();
  void SetExtentAndFit(float width, float height);
  // Takes a saved view (not its WIDTH and HEIGHT).
  void CopyViewState(const PlvViewState& view);

  void RecordFrameRate(double framesPerSecond);
  // True when the average of the stored non-zero, finite samples is under
  // 10 frames per second (it then holds back new samples until ClearSlow).
  bool IsSlow();
  void ClearSlow() { slow_ = false; }
  double AverageFrameRate() const { return averageFrameRate_; }

  float Dpm() const { return view_state_.dpm; }
  float Angle() const { return view_state_.angle; }
  float ExtentWidth() const { return extentWidth_; }
  float ExtentHeight() const { return extentHeight_; }
  float WindowWidth() const { return windowWidth_; }
  float WindowHeight() const { return windowHeight_; }
  PlvViewState& CurrentView() { return view_state_; }
  const PlvViewState& CurrentView() const { return view_state_; }

  double unitMultiplier = 1.0;  // millimetres per environment unit
  bool transition = false;      // the next frame is a fast one
  bool loadScale = false;
  uint32_t paperColor = 0xFFFFFFFF;

  static float ClampDpm(double zoom);
  static float NormaliseAngle(float degrees);

 private:
  void RefreshExtent();

  PlvViewState view_state_;
  float extentWidth_ = 100.0f;
  float extentHeight_ = 100.0f;
  float windowWidth_ = 100.0f;
  float windowHeight_ = 100.0f;
  std::unique_ptr<Gdiplus::Matrix> view_;
  std::unique_ptr<Gdiplus::Matrix> inverse_;
  std::array<double, 5> ring_{};
  int ringIndex_ = 0;
  double averageFrameRate_ = -1.0;
  bool slow_ = false;
};

}  // namespace plover
