// OX_Viewport: one viewport of the 3D control: the renderer's viewport
// record (GL_Viewport, handed to the renderer by pointer), its placement in
// the window (a relative rectangle, or the splitter bars around it) and the
// view state that remembers its previous camera.
//
//   OX_Viewport viewport(0, 0, 800, 600, &camera, border);
//   viewport.SetRightSplitter(&bar);
//   viewport.Layout(800, 600);        // left of the bar
//   viewport.FitBox(min, max);        // the previous camera is kept
//   viewport.SwapPreviousCamera();    // back to it
//
// Rectangles are window pixels with y from the bottom. The splitters are
// not owned; the control owns both bars and outlives its viewports.
#pragma once

#include <cstdint>

#include "renderer/iks_graphics.h"
#include "utility/gp_point.h"
#include "viewer3d/gl/gl_camera.h"
#include "viewer3d/gl/gl_viewport.h"
#include "viewer3d/views/ox_object.h"
#include "viewer3d/views/ox_splitter_bar.h"
#include "viewer3d/views/ox_state.h"

class OX_Viewport : public OX_Object {
 public:
  OX_Viewport(int x, int y, int width, int height, const GL_Camera* camera, int border);
  OX_Viewport(int x, int y, int width, int height, int layoutValue, const GL_Camera* camera, int border);
  OX_Viewport(const OX_Viewport& other);
  OX_Viewport& operator=(const OX_Viewport&) = delete;
  ~OX_Viewport() override;

  // Relative rectangle (0, 0, 1, 1) and no splitters.
  void ResetLayout();
  // Places the viewport in a window of width x height (below the bars it names).
  void Layout(int width, int height);
  void SetRect(int x, int y, int width, int height);
  void FitBox(const GP_Point<double>& minimum, const GP_Point<double>& maximum);
  void SwapPreviousCamera();
  void CenterOn(const GP_Point<double>& point);
  // A standard view (camera view type): 1 to 10 lock the viewport; the
  // state keeps the camera it had. A number of 100 or more (a saved view)
  // changes no camera.
  void SetStandardView(int type);
  // The camera takes the values of `camera` (the state is left alone).
  void SetCamera(const GL_Camera& camera);
  // Zooms the camera onto a rectangle of window pixels (y from the bottom)
  // inside the viewport; the state keeps the camera from before.
  void ZoomWindow(int left, int right, int bottom, int top);

  // The renderer's widgets of this viewport; true when one handled the event.
  bool OnClick(IKSGraphics* renderer, int x, int y);
  bool OnRightClick(IKSGraphics* renderer, int x, int y);
  bool OnMouseMove(IKSGraphics* renderer, int x, int y);

  GL_Viewport& Record() { return m_viewport; }
  const GL_Viewport& Record() const { return m_viewport; }
  // The record as the renderer's interface takes it.
  LONG* RecordHandle() { return reinterpret_cast<LONG*>(&m_viewport); }
  GL_Camera* GetCamera() const { return m_viewport.GetCamera(); }
  OX_State& State() { return m_state; }
  const OX_State& State() const { return m_state; }

  int GetX() const { return m_viewport.GetX(); }
  int GetY() const { return m_viewport.GetY(); }
  int GetWidth() const { return m_viewport.GetWidth(); }
  int GetHeight() const { return m_viewport.GetHeight(); }
  bool IsLocked() const { return m_viewport.IsLocked(); }
  void SetLocked(bool locked) { m_viewport.SetLocked(locked); }
  bool IsActive() const { return m_active != 0; }
  void SetActive(bool active) { m_active = active ? 1 : 0; }
  // Inside the rectangle, (x, y) with y from the bottom.
  bool Contains(int x, int y) const;
  // On the band of its shown ruler, (x, y) with y from the bottom.
  bool HitTestRuler(int x, int y) const { return m_viewport.IsOnRuler(x, y); }

  int GetLayoutValue() const { return m_layoutValue; }
  int GetViewCode() const { return m_viewCode; }
  void SetViewCode(int code) { m_viewCode = code; }
  void SetRelativeRect(float x, float y, float width, float height);
  void SetTopSplitter(OX_SplitterBar* bar) { m_top = bar; }
  void SetBottomSplitter(OX_SplitterBar* bar) { m_bottom = bar; }
  void SetLeftSplitter(OX_SplitterBar* bar) { m_left = bar; }
  void SetRightSplitter(OX_SplitterBar* bar) { m_right = bar; }

 private:
  uint8_t m_kind = 1;
  uint8_t m_active = 0;
  GL_Viewport m_viewport;
  int m_layoutValue = 0;
  int m_viewCode = 0;
  OX_SplitterBar* m_top = nullptr;
  OX_SplitterBar* m_bottom = nullptr;
  OX_SplitterBar* m_left = nullptr;
  OX_SplitterBar* m_right = nullptr;
  float m_relX = 0.0f;
  float m_relY = 0.0f;
  float m_relWidth = 1.0f;
  float m_relHeight = 1.0f;
  OX_State m_state;
};
