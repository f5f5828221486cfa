/*
 * Turns pointer, wheel and arrow-key input into camera moves. The action map picks the action from
 * the held buttons and modifiers, and Drag and Wheel carry it out on the camera, except that
 * dragging a cross-section goes to the attached widget. A drag has to begin with ButtonDown, which
 * sets the start point and remembers the action that ButtonUp and StartSpinFromDrag test. A result
 * of true from the wheel and key handlers means that the input was taken, even if a missing camera
 * left the view unchanged.
 */
#include "viewer3d/views/ox_view_manipulator.h"

#include <cmath>
#include <numbers>

#include "viewer3d/gl/gl_camera.h"

namespace {

// A drag of 90 pixels therefore orbits by 45 degrees.
constexpr double kOxDragDegreesPerPixel = 0.5;
constexpr double kOxDragPercentPerPixel = 0.25;
constexpr double kOxWheelStep = 5.0;
constexpr double kOxRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kOxArrowPanPercent = 0.02;
constexpr double kOxArrowDollyPercent = 10.0;
constexpr int kOxFlickThreshold = 5;

}  // namespace

// Button and modifier are table indices from 0 to 3; a rejected call leaves the table as it was.
bool OX_ViewManipulator::SetAction(int button, int modifier, int action) {
  if (button < 0 || button > 3 || modifier < 0 || modifier > 3 || action > kOxActionXSection) return false;
  m_map.table[button][modifier] = action;
  return true;
}

void OX_ViewManipulator::SetViewportSize(int width, int height) {
  // Panning divides by the size, so it never drops to 0 for an empty viewport.
  m_width = static_cast<int16_t>(width <= 0 ? 1 : width);
  m_height = static_cast<int16_t>(height <= 0 ? 1 : height);
}

int OX_ViewManipulator::ButtonDown(int x, int y) {
  ClearSpin();
  // Setting both positions to the press point keeps the first move from jumping.
  m_currentX = m_previousX = static_cast<int16_t>(x);
  m_currentY = m_previousY = static_cast<int16_t>(y);
  m_pressAction = GetAction();
  if (m_pressAction == kOxActionXSection && m_xsection) m_xsection->BeginPlaneDrag(x, y);
  return m_pressAction;
}

bool OX_ViewManipulator::MouseMove(int x, int y) {
  if (x == m_currentX && y == m_currentY) return false;
  // A current position of -1 means that none is known yet, so the first move gives a distance of
  // 0.
  m_previousX = m_currentX == -1 ? static_cast<int16_t>(x) : m_currentX;
  m_previousY = m_currentY == -1 ? static_cast<int16_t>(y) : m_currentY;
  m_currentX = static_cast<int16_t>(x);
  m_currentY = static_cast<int16_t>(y);
  const double dx = m_currentX - m_previousX;
  const double dy = m_currentY - m_previousY;
  // The action is looked up again on each move, so changing a modifier in mid-drag changes what
  // the drag does.
  return Drag(GetAction(), dx, dy);
}

bool OX_ViewManipulator::Drag(int action, double dx, double dy) {
  switch (action) {
    case kOxActionNone:
    case kOxActionMenu:
    case kOxActionEvent:
      return false;
    default:
      break;
  }
  // A locked rotation is still reported as handled, but the camera does not move.
  if (Rotating(action) && m_rotationLock) return true;
  if (action == kOxActionXSection) {
    if (m_xsection) {
      m_xsection->DragPlane(m_currentX, m_currentY);
      m_moved = true;
    }
    return true;
  }
  if (!m_camera) return true;
  switch (action) {
    case kOxActionRotate:
      m_camera->UpdateFrame();
      m_camera->OrbitX(dy * kOxDragDegreesPerPixel);
      m_camera->OrbitY(dx * kOxDragDegreesPerPixel);
      break;
    case kOxActionZoom:
      m_camera->Dolly(dy * kOxDragPercentPerPixel);
      break;
    case kOxActionPan:
      m_camera->UpdateFrame();
      // The distance is passed as a percentage of the viewport: 80 pixels in a width of 800 are 10
      // percent. Vertical movement is negated because pointer y grows downwards.
      m_camera->PanXPercent(dx * 100.0 / m_width);
      m_camera->PanYPercent(-dy * 100.0 / m_height);
      break;
    case kOxActionRotateX:
      m_camera->UpdateFrame();
      m_camera->OrbitX(dy * kOxDragDegreesPerPixel);
      m_previousX = m_currentX;
      break;
    case kOxActionRotateY:
      m_camera->UpdateFrame();
      m_camera->OrbitY(dx * kOxDragDegreesPerPixel);
      m_previousY = m_currentY;
      break;
    case kOxActionRotateZ:
      // One pixel of vertical movement rolls by one degree.
      m_camera->Roll(dy * kOxRadiansPerDegree);
      break;
    case kOxActionTruck:
      m_camera->Truck(dy * kOxDragPercentPerPixel);
      break;
    default:
      return false;  // not an action of the table
  }
  m_moved = true;
  return true;
}

// The previous position and the press action are kept, because StartSpinFromDrag measures and
// tests them.
void OX_ViewManipulator::ButtonUp(int x, int y) {
  m_currentX = static_cast<int16_t>(x);
  m_currentY = static_cast<int16_t>(y);
  m_moved = false;
  if (m_pressAction == kOxActionXSection && m_xsection) m_xsection->EndPlaneDrag(x, y);
}

bool OX_ViewManipulator::Wheel(int notches) {
  // Reads the wheel row directly, since GetAction looks only at the held buttons.
  const int action = m_map.Entry(OX_MouseActionMap::kButtonWheel, m_map.ModifierIndex());
  const double w = notches;
  switch (action) {
    case kOxActionNone:
    case kOxActionMenu:
    case kOxActionEvent:
    case kOxActionXSection:
      return false;
    default:
      break;
  }
  if (Rotating(action) && m_rotationLock) return true;
  if (!m_camera) return true;
  switch (action) {
    case kOxActionRotate:
    case kOxActionRotateX:
      m_camera->UpdateFrame();
      m_camera->OrbitX(-kOxWheelStep * w);
      m_previousX = m_currentX;
      break;
    case kOxActionRotateY:
      m_camera->UpdateFrame();
      m_camera->OrbitY(-kOxWheelStep * w);
      m_previousX = m_currentX;
      break;
    case kOxActionZoom:
      m_camera->Dolly(-kOxWheelStep * w);
      break;
    case kOxActionPan:
      m_camera->UpdateFrame();
      // Each notch pans by two pixels, expressed as a percentage of the width: 0.25 percent at
      // 800.
      m_camera->PanXPercent(-2.0 * w * 100.0 / m_width);
      break;
    case kOxActionRotateZ:
      m_camera->Roll(w * 4.0 * kOxRadiansPerDegree);
      break;
    case kOxActionTruck:
      m_camera->Truck(-kOxWheelStep * w);
      break;
    default:
      return false;
  }
  return true;
}

// Keys other than the four arrows are left to the caller. For up and down, Ctrl is tested before
// Shift and so wins when both are held; left and right look at Shift alone.
bool OX_ViewManipulator::KeyDown(int scanCode) {
  if (scanCode != kKeyUp && scanCode != kKeyDown && scanCode != kKeyLeft && scanCode != kKeyRight) return false;
  if (!m_camera) return true;
  const bool ctrl = m_map.flags & OX_MouseActionMap::kCtrl;
  const bool shift = m_map.flags & OX_MouseActionMap::kShift;
  switch (scanCode) {
    case kKeyUp:
    case kKeyDown: {
      const double sign = scanCode == kKeyUp ? 1.0 : -1.0;
      if (ctrl) m_camera->Dolly(-sign * kOxArrowDollyPercent);
      else if (shift) m_camera->PanYPercent(sign * kOxArrowPanPercent);
      else m_camera->OrbitX(sign);
      break;
    }
    default: {
      const double sign = scanCode == kKeyRight ? 1.0 : -1.0;
      if (shift) m_camera->PanXPercent(sign * kOxArrowPanPercent);
      else m_camera->OrbitY(sign);
      break;
    }
  }
  return true;
}

void OX_ViewManipulator::SetSpin(double a, double b, double c) {
  m_spin[0] = a;
  m_spin[1] = b;
  m_spin[2] = -c;
}

void OX_ViewManipulator::ClearSpin() { m_spin[0] = m_spin[1] = m_spin[2] = 0.0; }

// Starts a spin when the pointer was still moving fast at the end of a rotate drag, measured from
// the previous position.
bool OX_ViewManipulator::StartSpinFromDrag(int x, int y) {
  if (m_rotationLock || !m_spinAllowed || m_pressAction != kOxActionRotate) return false;
  const int aboutVertical = x - m_previousX;
  const int aboutHorizontal = y - m_previousY;
  // One axis has to exceed 5 pixels; a slower end stops any spin.
  if (std::abs(aboutVertical) <= kOxFlickThreshold && std::abs(aboutHorizontal) <= kOxFlickThreshold) {
    ClearSpin();
    return false;
  }
  // Horizontal movement turns about the vertical axis and the reverse. Being 12 pixels across and
  // 3 down gives 1.5 and 6, so each SpinStep orbits by 0.5 and 2.
  m_spin[0] = aboutHorizontal / 2.0;
  m_spin[1] = aboutVertical / 2.0;
  m_spin[2] = 0.0;
  return true;
}

// Advances by a third of the spin values without reducing them, so the spin goes on until it is
// cleared. False tells the caller that there is nothing to animate.
bool OX_ViewManipulator::SpinStep() {
  if (!Spinning()) return false;
  if (!m_camera) return true;
  m_camera->UpdateFrame();
  m_camera->OrbitX(m_spin[0] / 3.0);
  m_camera->OrbitY(m_spin[1] / 3.0);
  m_camera->Roll(m_spin[2] / 3.0);
  return true;
}
