// GL_CrossSection: the value of a section plane (enabled flag, point, unit
// normal) that view states store and interpolate during transitions.
//
//   GL_CrossSection between;
//   between.Interpolate(0.25, from, to);
#pragma once

#include "utility/gp_point.h"
#include "utility/gp_unit_vector.h"

class GL_CrossSection {
 public:
  GL_CrossSection() = default;
  GL_CrossSection(bool enabled, const GP_Point<double>& point, const GP_UnitVector<double>& normal);
  GL_CrossSection(const GL_CrossSection&) = default;
  GL_CrossSection& operator=(const GL_CrossSection&) = default;
  virtual ~GL_CrossSection() = default;

  GP_Point<double> GetPoint() const { return m_point; }
  GP_UnitVector<double> GetNormal() const { return m_normal; }
  bool IsEnabled() const { return m_enabled != 0; }
  void SetPoint(const GP_Point<double>& point) { m_point = point; }
  void SetNormal(const GP_UnitVector<double>& normal) { m_normal = normal; }
  void SetEnabled(bool enabled) { m_enabled = enabled ? 1 : 0; }

  // Point moves linearly, the normal is the normalised blend, and the plane
  // is enabled as `to` is when `from` is enabled, else only for t > 0.5.
  void Interpolate(double t, const GL_CrossSection& from, const GL_CrossSection& to);

 private:
  int m_enabled = 0;
  GP_Point<double> m_point{0.0, 0.0, 0.0};
  GP_UnitVector<double> m_normal{0.0, 0.0, 1.0};
};
