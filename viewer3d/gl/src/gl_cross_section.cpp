#include "viewer3d/gl/gl_cross_section.h"

GL_CrossSection::GL_CrossSection(bool enabled, const GP_Point<double>& point,
                                 const GP_UnitVector<double>& normal)
    : m_enabled(enabled ? 1 : 0), m_point(point), m_normal(normal) {}

void GL_CrossSection::Interpolate(double t, const GL_CrossSection& from, const GL_CrossSection& to) {
  m_point = from.m_point + (to.m_point - from.m_point) * t;
  const GP_Vector<double> blend = from.m_normal * (1.0 - t) + to.m_normal * t;
  // Opposite normals cancel halfway; keep the nearer end's normal rather
  // than a zero normal that would define no plane.
  if (blend.Length() > 0.0) {
    m_normal = blend;
  } else {
    m_normal = t > 0.5 ? to.m_normal : from.m_normal;
  }
  m_enabled = from.m_enabled ? to.m_enabled : (to.m_enabled && t > 0.5 ? 1 : 0);
}
