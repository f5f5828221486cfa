// OX_XSectionDrag: what the view manipulator asks of the cross-section
// widget when the cross-section action (9) drags its plane. The widget
// implements it; without one attached the action moves nothing.
#pragma once

class OX_XSectionDrag {
 public:
  virtual ~OX_XSectionDrag() = default;
  // The press at (x, y): the drag starts (both of the widget's drag flags on).
  virtual void BeginPlaneDrag(int x, int y) = 0;
  // A pointer move during the drag.
  virtual void DragPlane(int x, int y) = 0;
  // The release at (x, y): the drag ends (both flags off).
  virtual void EndPlaneDrag(int x, int y) = 0;
};
