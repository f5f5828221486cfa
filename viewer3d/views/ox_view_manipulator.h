// OX_ViewManipulator: turns mouse drags, wheel notches, arrow keys and a
// spin into movements of the active viewport's camera, by the action table
// of its mouse action map.
//
//   OX_ViewManipulator navigation;
//   navigation.SetCamera(viewport.GetCamera());
//   navigation.SetViewportSize(width, height);
//   navigation.Map().flags = OX_MouseActionMap::kLeft;   // the control's buttons and modifiers
//   navigation.ButtonDown(x, y);
//   navigation.MouseMove(x + 12, y);     // true: the camera orbits
//   if (navigation.StartSpinFromDrag(x + 24, y)) ... SpinStep() from a timer ...
//   navigation.ButtonUp(x + 24, y);
//
// Positions are window pixels; the camera and the cross-section widget are
// not owned. While the rotation lock is set (a pan-only viewport) rotating
// actions report a move but leave the camera alone.
#pragma once

#include <cstdint>

#include "viewer3d/views/ox_mouse_action_map.h"
#include "viewer3d/views/ox_xsection_drag.h"

class GL_Camera;

class OX_ViewManipulator {
 public:
  // Extended scan codes of the arrow keys (WM_KEYDOWN lParam bits 16-24).
  static constexpr int kKeyUp = 0x148;
  static constexpr int kKeyLeft = 0x14B;
  static constexpr int kKeyRight = 0x14D;
  static constexpr int kKeyDown = 0x150;

  OX_ViewManipulator() = default;
  virtual ~OX_ViewManipulator() = default;

  void SetCamera(GL_Camera* camera) { m_camera = camera; }
  GL_Camera* GetCamera() const { return m_camera; }
  OX_MouseActionMap& Map() { return m_map; }
  const OX_MouseActionMap& Map() const { return m_map; }
  void SetFlags(uint32_t flags) { m_map.flags = flags; }
  uint32_t GetFlags() const { return m_map.flags; }

  // False when button or modifier lies outside 0..3 or the action above 9.
  bool SetAction(int button, int modifier, int action);
  int GetAction() const { return m_map.GetAction(); }
  // Values of 0 and below become 1.
  void SetViewportSize(int width, int height);
  void SetRotationLock(bool locked) { m_rotationLock = locked; }
  bool GetRotationLock() const { return m_rotationLock; }
  void SetSpinAllowed(bool allowed) { m_spinAllowed = allowed; }
  void SetXSectionDrag(OX_XSectionDrag* widget) { m_xsection = widget; }

  // A press: the spin stops, both positions become (x, y); the action it
  // starts, which the release and the flick test go by.
  int ButtonDown(int x, int y);
  // A drag step; true when the current action took the move.
  bool MouseMove(int x, int y);
  void ButtonUp(int x, int y);
  // A wheel step of `notches` under the held modifier; true when it moved.
  bool Wheel(int notches);
  // An arrow key by its extended scan code; false for other keys.
  bool KeyDown(int scanCode);

  void SetSpin(double a, double b, double c);
  void ClearSpin();
  // At the end of a rotating drag: spins when the last movement exceeded 5 pixels.
  bool StartSpinFromDrag(int x, int y);
  // One step of the spin; false when nothing spins.
  bool SpinStep();
  bool Spinning() const { return m_spin[0] != 0.0 || m_spin[1] != 0.0 || m_spin[2] != 0.0; }
  const double* SpinRates() const { return m_spin; }

  bool Moved() const { return m_moved; }
  void ClearMoved() { m_moved = false; }
  int16_t CurrentX() const { return m_currentX; }
  int16_t CurrentY() const { return m_currentY; }
  int16_t PreviousX() const { return m_previousX; }
  int16_t PreviousY() const { return m_previousY; }

 private:
  static bool Rotating(int action) {
    return action == kOxActionRotate || action == kOxActionRotateX || action == kOxActionRotateY ||
           action == kOxActionRotateZ;
  }
  bool Drag(int action, double dx, double dy);

  GL_Camera* m_camera = nullptr;
  OX_MouseActionMap m_map;
  int16_t m_currentX = -1, m_currentY = -1;
  int16_t m_previousX = -1, m_previousY = -1;
  double m_spin[3] = {0.0, 0.0, 0.0};  // about the horizontal, vertical and view axis
  bool m_moved = false;
  int16_t m_width = 1, m_height = 1;
  bool m_rotationLock = false;
  OX_XSectionDrag* m_xsection = nullptr;
  bool m_spinAllowed = true;
  // The action the last press started: the release and the flick test
  // come after the control has cleared the button's bit.
  int m_pressAction = kOxActionNone;
};
