/*
 * Projects a world point with a float copy of the screen matrix and compares each axis with the
 * tolerance; the choice of the nearest point is left to the base class.
 */
#include "kernel/src/picking/vantre_screen_pick.h"

#include <cmath>

VantreScreenPick::VantreScreenPick(const double* screen, float xScreen, float yScreen, float diagonal,
                                   const VantreVector& eye)
    : VantreNearestHit(eye), x_(xScreen), y_(yScreen), tolerance_(9.0f / diagonal) {
  // Because of the copy, the caller's 16 doubles need not outlive this object.
  for (int i = 0; i < 16; ++i) m_[i] = static_cast<float>(screen[i]);
}

bool VantreScreenPick::UnderPick(const VantreVector& p) const {
  const float xs = p.x * m_[0] + p.y * m_[4] + p.z * m_[8] + m_[12];
  const float ys = p.x * m_[1] + p.y * m_[5] + p.z * m_[9] + m_[13];
  const float w = p.x * m_[3] + p.y * m_[7] + p.z * m_[11] + m_[15];
  const float dx = static_cast<float>(std::fabs(x_ - static_cast<double>(xs / w)));
  const float dy = static_cast<float>(std::fabs(y_ - static_cast<double>(ys / w)));
  // NaN and infinite coordinates (w = 0) fail both comparisons.
  return dx < tolerance_ && dy < tolerance_;
}
