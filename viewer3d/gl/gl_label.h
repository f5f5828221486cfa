// GL_Label: a screen-aligned bevelled box anchored at a 3D point, drawn by
// the renderer over the scene (GL_BitmapLabel and GL_TextLabel fill it).
//
// The tag holds the device context the label renders its text with. The
// renderer writes the window position and depth offset each time it draws
// the label, then refreshes the frame colours with UpdateColors.
//
//   GL_TextLabel label(hdc);
//   label.SetAnchor(point);
//   label.SetText(u"12.5 mm");
//   if (label.HitTest(x, y, 0x00FF)) ...   // inside the box
#pragma once

#include "platform/gdi/handles.h"
#include "utility/gp_point.h"
#include "utility/vel_pointer.h"
#include "viewer3d/gl/gl_color.h"
#include "viewer3d/gl/gl_drawable.h"
#include "viewer3d/gl/gl_image.h"

class GL_Label : public GL_Drawable {
 public:
  static constexpr int kMinimumBoxHeight = 18;
  static constexpr int kCornerMarkFlag = 4;

  GL_Label(HDC context, float red, float green, float blue);
  GL_Label(const GL_Label&) = delete;
  GL_Label& operator=(const GL_Label&) = delete;

  // Fill := colour; light := colour x 1.4 and dark := colour x 0.6, capped at 1.
  void SetColor(const GL_Color& colour);
  void UpdateColors();
  // Loads the icon from a bitmap resource once; later calls keep it.
  void SetIcon(int resourceId, const WCHAR* module);
  void SetAnchor(const GP_Point<double>& anchor) { m_anchor = anchor; }
  GP_Point<double> GetAnchor() const { return m_anchor; }
  void SetWindowPosition(const GP_Point<double>& position) { m_windowPosition = position; }
  void SetDepthOffset(double offset) { m_depthOffset = offset; }
  void SetOffset(int x, int y);
  void SetBoxWidth(int width) { m_boxWidth = width; }
  // Raised to 18 when smaller.
  void SetBoxHeight(int height);
  void SetHighlighted(bool highlighted) { m_highlighted = highlighted; }
  void SetRaised(bool raised) { m_raised = raised; }
  void SetProjectedDepth(bool projected) { m_projectedDepth = projected; }
  void SetFlags(int flags) { m_flags = flags; }
  void SetAnchored(bool anchored) { m_anchored = anchored ? 1 : 0; }
  void ShowIcon(bool shown) { m_iconShown = shown ? 1 : 0; }

  bool IsHighlighted() const { return m_highlighted; }
  bool IsRaised() const { return m_raised; }
  // Mode low byte: strictly inside the box less the frame; high byte: on
  // the frame band. Mode 0 never hits.
  bool HitTest(int x, int y, int mode) const;

  GL_Image* GetIcon() const { return m_icon.get(); }
  const GP_Point<double>& GetWindowPosition() const { return m_windowPosition; }
  double GetDepthOffset() const { return m_depthOffset; }
  int GetBoxWidth() const { return m_boxWidth; }
  int GetBoxHeight() const { return m_boxHeight; }
  int GetOffsetX() const { return m_offsetX; }
  int GetOffsetY() const { return m_offsetY; }
  bool HasProjectedDepth() const { return m_projectedDepth; }
  const GL_Color& GetFillColor() const { return m_fillColor; }
  const GL_Color& GetLightColor() const { return m_lightColor; }
  const GL_Color& GetDarkColor() const { return m_darkColor; }
  const GL_Color& GetHighlightColor() const { return m_highlightColor; }
  const GL_Color& GetCurrentFill() const { return m_currentFill; }
  const GL_Color& GetCurrentTopLeft() const { return m_currentTopLeft; }
  const GL_Color& GetCurrentBottomRight() const { return m_currentBottomRight; }
  bool IsIconShown() const { return m_iconShown != 0; }
  int GetFlags() const { return m_flags; }
  bool IsAnchored() const { return m_anchored != 0; }
  HDC GetContext() const { return reinterpret_cast<HDC>(m_tag); }

 protected:
  VelPointer<GL_Image> m_icon;
  GP_Point<double> m_anchor;
  GP_Point<double> m_windowPosition;
  double m_depthOffset = 0.0;
  int m_boxWidth = 20;
  int m_boxHeight = 10;
  int m_offsetX = 0;
  int m_offsetY = 0;
  bool m_projectedDepth = true;
  bool m_highlighted = false;
  bool m_raised = true;
  GL_Color m_fillColor;
  GL_Color m_lightColor;
  GL_Color m_darkColor;
  GL_Color m_highlightColor{1.0f, 0.0f, 0.0f};
  GL_Color m_currentFill;
  GL_Color m_currentTopLeft;
  GL_Color m_currentBottomRight;
  int m_iconShown = 0;
  int m_flags = 3;
  int m_anchored = 1;
};
