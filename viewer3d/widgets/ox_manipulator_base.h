// OX_ManipulatorBase: the protocol between the 3D control and an
// interactive widget that the user drags in the view, the state every
// widget keeps and the drawing primitives the widgets share.
//
// The control, with a renderer scene begun and the active viewport set up:
//   on a move without a button   if (widget.HitTest(viewport, x, y)) widget.DrawHighlight(renderer);
//   on a press                   if (widget.IsHot()) { capture; widget.SetDragging(true); }
//   on a move with the button    widget.Drag(pickRay);   then redraw
//   on every viewport's scene    widget.Draw(renderer);
// Positions (x, y) are the renderer's screen pixels with y up. Everything
// runs on the control's window thread; scratch state lives in the widget,
// so widgets of two controls never share it.
#pragma once

#include "renderer/iks_graphics.h"
#include "utility/gp_point.h"
#include "utility/gp_unit_vector.h"
#include "viewer3d/gl/gl_camera.h"
#include "viewer3d/gl/gl_color.h"
#include "viewer3d/gl/gl_drawable.h"
#include "viewer3d/gl/gl_viewport.h"
#include "viewer3d/widgets/ox_widget_host.h"

class OX_ManipulatorBase : public GL_Drawable {
 public:
  explicit OX_ManipulatorBase(OX_WidgetHost* host) : GL_Drawable(-1.0), host_(host) {}
  ~OX_ManipulatorBase() override { SetState(0); }
  OX_ManipulatorBase(const OX_ManipulatorBase&) = delete;
  OX_ManipulatorBase& operator=(const OX_ManipulatorBase&) = delete;

  virtual void Update() = 0;
  // True when a handle lies within 6 pixels of (x, y); it becomes hot.
  virtual bool HitTest(const GL_Viewport& viewport, int x, int y) = 0;
  virtual void DrawHighlight(IKSGraphics* renderer) = 0;
  virtual void Draw(IKSGraphics* renderer) = 0;
  // One drag step along the pick ray through the pointer.
  virtual void Drag(const GL_PickRay& ray) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void SetDragging(bool dragging) = 0;
  virtual bool IsHot() const = 0;

  bool IsVisible() const { return visible_; }
  bool IsDragging() const { return dragging_; }
  void SetCamera(GL_Camera* camera) { camera_ = camera; }
  GL_Camera* Camera() const { return camera_; }
  bool PlaneDragging() const { return planeDrag_; }
  void SetPlaneDragging(bool on) { planeDrag_ = on; }

  // A square handle at `point`: two round points (9 and 7 pixels) where the
  // renderer draws smooth points, else two screen-aligned squares of
  // 2 * halfSize pixels, the second one pixel down and left.
  static void DrawHandle(IKSGraphics* renderer, const GP_Point<double>& point, const GL_Color& colour, int halfSize);
  // A tapered arrowhead from `tip` toward `base`, a tenth of the shaft per
  // unit of `size` and step.
  void DrawArrowHead(IKSGraphics* renderer, const GP_Point<double>& tip, const GP_Point<double>& base, float size);
  // An arc about `centre` from `from` to `to` in 6-degree steps, with a
  // translucent sector when `filled`. Opposite directions draw nothing.
  void DrawArc(IKSGraphics* renderer, const GP_Point<double>& centre, const GP_UnitVector<double>& from,
               const GP_UnitVector<double>& to, double radius, bool filled);

  const GL_Color& Bright() const { return bright_; }
  const GL_Color& Dark() const { return dark_; }
  const GL_Color& Fill() const { return fill_; }

 protected:
  static void Line(IKSGraphics& r, const GP_Point<double>& a, const GP_Point<double>& b);
  static void Vertex(IKSGraphics& r, const GP_Point<double>& p);
  static void Colour(IKSGraphics& r, const GL_Color& c, float alpha);

  OX_WidgetHost* host_ = nullptr;
  GL_Camera* camera_ = nullptr;
  bool planeDrag_ = false;
  bool dragging_ = false;
  bool visible_ = false;
  GL_Color bright_{1.0f, 1.0f, 0.0f};
  GL_Color dark_{0.4f, 0.4f, 0.0f};
  GL_Color fill_{1.0f, 1.0f, 0.0f};

 private:
  // The arrowhead's points between its segments (one set per widget).
  GP_Point<double> arrowPoints_[6];
};
