/*
 * Draws a splitter bar over the viewport and turns pointer positions into its place. The position
 * is a fraction of the viewport, counted from the left or, for a horizontal bar, from the bottom.
 * Pointer y counts from the top, so HitTest and Drag both flip it.
 */
#include "viewer3d/views/ox_splitter_bar.h"

OX_SplitterBar::OX_SplitterBar() : GL_Drawable(-1.0) {}

void OX_SplitterBar::Init(const GL_Color& dark, const GL_Color& light, int orientation) {
  m_dark = dark;
  m_light = light;
  m_orientation = orientation;
}

// Outside the limits the bar snaps to the edge instead of stopping at the limit: with a minimum of
// 0.1, a fraction of 0.05 gives 0.
void OX_SplitterBar::SetPosition(float fraction) {
  if (fraction < m_minimum) {
    m_position = 0.0f;
  } else if (fraction > m_maximum) {
    m_position = 1.0f;
  } else {
    m_position = fraction;
  }
}

bool OX_SplitterBar::HitTest(int x, int y, int width, int height) const {
  const bool horizontal = m_orientation == kHorizontal;
  const int coordinate = horizontal ? height - y : x;
  const int extent = horizontal ? height : width;
  const int p = static_cast<int>(m_position * static_cast<float>(extent));
  // The hit zone reaches one pixel past the half width. With a width of 5, an extent of 400 and a
  // position of 0.25, coordinates 97 to 103 hit.
  const int half = m_width / 2;
  return p - half - 1 <= coordinate && coordinate <= p + half + 1;
}

bool OX_SplitterBar::Drag(int x, int y, int width, int height) {
  if (m_orientation == kHorizontal) {
    // An empty viewport leaves the position alone, which avoids a division by zero.
    if (height > 0) SetPosition(1.0f - static_cast<float>(y) / static_cast<float>(height));
  } else if (width > 0) {
    SetPosition(static_cast<float>(x) / static_cast<float>(width));
  }
  return false;
}

void OX_SplitterBar::Draw(IKSGraphics* renderer) const {
  if (!m_shown || !renderer) return;
  LONG width = 0, height = 0;
  renderer->GetViewportWidth(&width);
  renderer->GetViewportHeight(&height);
  renderer->EnableScreenSpace(VARIANT_FALSE);
  // Without the depth test the scene cannot hide the bar, and without depth writes the bar leaves
  // the depth buffer as it was.
  renderer->DisableRenderState(KSG_DEPTH_TEST);
  renderer->DisableRenderState(KSG_DEPTH_MASK);
  renderer->SetLineWidth(1.0f);
  renderer->SetColor(m_light.Red(), m_light.Green(), m_light.Blue(), 1.0f);
  renderer->BeginPrimitives(KSG_LINES);
  if (m_orientation == kHorizontal) {
    const int p = static_cast<int>(static_cast<float>(height) * m_position);
    // Five neighbouring lines, two on each side of the position, form the bar.
    for (int d = -2; d <= 2; ++d) {
      const float line = static_cast<float>(p + d) + 0.001f;
      renderer->AddVertex(0.0f, line, -1.0f);
      renderer->AddVertex(static_cast<float>(width) + 0.001f, line, -1.0f);
    }
  } else {
    const int p = static_cast<int>(static_cast<float>(width) * m_position);
    for (int d = -2; d <= 2; ++d) {
      const float line = static_cast<float>(p + d) + 0.001f;
      renderer->AddVertex(line, 0.0f, -1.0f);
      renderer->AddVertex(line, static_cast<float>(height), -1.0f);
    }
  }
  renderer->EndPrimitives();
  renderer->DisableScreenSpace();
}
