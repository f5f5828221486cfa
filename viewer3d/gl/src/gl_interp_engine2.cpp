/*
 * Advances a value in three phases: the step is multiplied by a factor, holds at its maximum, then
 * is divided by the factor down to a minimum. Calls to Next drive the phase changes.
 */
#include "viewer3d/gl/gl_interp_engine2.h"

#include <algorithm>

GL_InterpEngine2::GL_InterpEngine2(double start, double end)
    : m_end(end), m_current(start), m_span(end - start) {
  SetStepCount(100.0);
}

void GL_InterpEngine2::SetStepCount(double n) {
  if (!(n > 0.0)) return;
  m_maxStep = m_span / n;
  m_minStep = m_maxStep * 0.1;
  m_step = m_minStep;
  m_brakingPoint = 1.0 - m_maxStep;
}

void GL_InterpEngine2::SetFactor(double factor) { m_factor = std::clamp(factor, 1.0, 3.0); }

double GL_InterpEngine2::Next() {
  m_current += m_step;
  switch (m_phase) {
    case 0:
      m_step = m_step > m_maxStep ? m_maxStep : m_step * m_factor;
      // Reserves as much distance for braking as speeding up has covered from a start of 0.
      m_brakingPoint = m_end - (m_current + m_step);
      if (m_step > m_maxStep) {
        m_step = m_maxStep;
        m_phase = 1;
      }
      break;
    case 1:
      m_step = m_maxStep;
      if (m_current > m_brakingPoint) {
        m_step = m_maxStep / m_factor;
        m_phase = 2;
      }
      break;
    default:
      // The floor stops the step dwindling towards zero short of the end.
      m_step = std::max(m_step / m_factor, m_minStep);
      break;
  }
  if (m_current > m_end) m_current = m_end;
  return m_current;
}
