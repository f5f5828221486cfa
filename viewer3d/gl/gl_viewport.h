// GL_Viewport: the rectangle of the control's window in which one camera's
// view is drawn, with its grid and ruler. The control builds it; the
// renderer's SetupWorld writes the matrices and the world window into it
// and reads the rest by field order.
//
// Rectangles are window pixels with y counted from the bottom. The viewport
// owns its camera (a GL_RelativeCamera copied from the one it is given);
// copies never share a camera.
//
//   GL_Viewport viewport(0, 0, 800, 600, &camera, 2);
//   viewport.SetRulerVisible(true);       // only above 250 x 250 pixels
//   viewport.SetWorldWindow(-w / 2, w / 2, -h / 2, h / 2, nearZ, farZ);
//   viewport.UpdateRuler();
//   viewport.UpdateGrid(background);
#pragma once

#include "utility/gp_point.h"
#include "utility/gp_unit_vector.h"
#include "utility/vel_pointer.h"
#include "viewer3d/gl/gl_camera.h"
#include "viewer3d/gl/gl_color.h"
#include "viewer3d/gl/gl_drawable.h"
#include "viewer3d/gl/gl_grid.h"
#include "viewer3d/gl/gl_ruler.h"

// A pick ray: a start point and a unit direction.
struct GL_PickRay {
  GP_UnitVector<double> direction;
  GP_Point<double> point;
};

class GL_Viewport : public GL_Drawable {
 public:
  static constexpr int kMinimumRulerSize = 251;

  GL_Viewport();
  GL_Viewport(int x, int y, int width, int height, const GL_Camera* camera, int border);
  GL_Viewport(const GL_Viewport& other);
  GL_Viewport& operator=(const GL_Viewport&) = delete;

  // Moves and resizes the viewport (and its ruler); sizes the corner
  // indicator to (min(width, height) - 50) x 0.18, 0 below 100, at most 180.
  void SetWindowRect(int x, int y, int width, int height);
  int GetClientX() const;
  int GetClientY() const;
  int GetClientWidth() const;
  int GetClientHeight() const;
  // (x, y) with y from the window top.
  bool HitsRulerCorner(int ignored, int x, int y, int windowHeight) const;
  // (x, y) window pixels from the bottom: on either ruler band.
  bool IsOnRuler(int x, int y) const;

  void SetRulerVisible(bool visible);
  void SetGridVisible(bool visible);
  void SetDepthRange(double nearZ, double farZ);
  void SetWorldWindow(double left, double right, double bottom, double top, double nearZ,
                      double farZ);
  void UpdateRuler();
  void UpdateGrid(const GL_Color& background);
  void ZoomToPixelRect(int x1, int x2, int y1, int y2);
  void SwapCameraZoom();
  void ScaleCameraZoom(double factor);
  GL_PickRay GetPickRay(double x, double y, double z) const;

  GL_Camera* GetCamera() const { return m_camera.get(); }
  void SetCamera(GL_Camera* camera) { m_camera.reset(camera); }
  GL_Grid& GetGrid() { return m_grid; }
  const GL_Grid& GetGrid() const { return m_grid; }
  GL_Ruler& GetRuler() { return m_ruler; }
  const GL_Ruler& GetRuler() const { return m_ruler; }
  double* GetModelViewMatrix() { return m_modelView; }
  double* GetProjectionMatrix() { return m_projection; }
  const double* GetModelViewMatrix() const { return m_modelView; }
  const double* GetProjectionMatrix() const { return m_projection; }
  const GL_Color& GetHighlightColor() const { return m_highlightColor; }
  const GL_Color& GetShadowColor() const { return m_shadowColor; }
  const GL_Color& GetFaceColor() const { return m_faceColor; }
  const GL_Color& GetTextColor() const { return m_textColor; }
  int GetX() const { return m_x; }
  int GetY() const { return m_y; }
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  int GetBorder() const { return m_border; }
  void SetBorder(int border) { m_border = border; }
  int GetCornerIndicatorSize() const { return m_cornerSize; }
  bool IsLocked() const { return m_locked; }
  void SetLocked(bool locked) { m_locked = locked; }
  bool IsGridShown() const { return m_gridShown; }
  bool IsRulerShown() const { return m_rulerShown; }
  double GetLeft() const { return m_left; }
  double GetRight() const { return m_right; }
  double GetBottom() const { return m_bottom; }
  double GetTop() const { return m_top; }
  double GetNear() const { return m_near; }
  double GetFar() const { return m_far; }

 private:
  float CameraOffsetX() const;
  float CameraOffsetY() const;

  double m_modelView[16] = {};
  double m_projection[16] = {};
  GL_Color m_highlightColor;
  GL_Color m_shadowColor;
  GL_Color m_faceColor;
  GL_Color m_textColor;
  int m_x = 0;
  int m_y = 0;
  int m_width = 0;
  int m_height = 0;
  double m_left = -1.0;
  double m_right = 1.0;
  double m_bottom = -1.0;
  double m_top = 1.0;
  double m_near = -1.0;
  double m_far = 1.0;
  int m_border = 0;
  int m_cornerSize = 70;
  bool m_locked = false;
  VelPointer<GL_Camera> m_camera;
  GL_Grid m_grid{15, 100};
  bool m_gridShown = false;
  GL_Ruler m_ruler{15, 100};
  bool m_rulerShown = false;
};
