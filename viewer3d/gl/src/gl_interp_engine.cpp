/*
 * Advances a value from start to end with steps that grow, hold at a maximum and shrink near the
 * end; each Next call moves one step.
 */
#include "viewer3d/gl/gl_interp_engine.h"

#include <algorithm>
#include <iterator>

GL_InterpEngine::GL_InterpEngine(double start, double end)
    : m_end(end),
      m_current(start),
      m_span(end - start),
      m_minStep(m_span / 600.0),
      m_maxStep(40.0 * m_span / 600.0),
      m_step(m_span / 600.0) {}

double GL_InterpEngine::Next() {
  const double oldStep = m_step;
  m_current += m_step;
  if (m_current < m_maxStep) {
    // From 0 to 600 the values run 1, 2, 4, 8, 16, 32, 64, then rise by 40.
    m_step = m_current;  // accelerate: the steps double
  } else if (m_current > m_end - m_maxStep - oldStep) {
    // Halving the remainder alone would only creep towards the end; the minimum step makes the
    // value reach it.
    m_step = std::max((m_end - m_current) / 2.0, m_minStep);  // brake
  } else {
    m_step = m_maxStep;
  }
  if (m_current > m_end) m_current = m_end;
  return m_current;
}

void GL_InterpEngine::SetTransitionSpeed(int speed) {
  static const double kFractions[] = {0.0005, 1.0 / 1500.0, 0.001, 0.00125, 0.0025, 0.01, 0.02};
  // Speeds -2 to 4 index the table; others change nothing.
  const int index = speed + 2;
  if (index < 0 || index >= static_cast<int>(std::size(kFractions))) return;
  const double f = kFractions[index];
  m_step = m_span * f;
  m_minStep = m_span * f;
  m_maxStep = 40.0 * m_span * f;
}
