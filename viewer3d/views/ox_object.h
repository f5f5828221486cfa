// OX_Object: the base of the 3D control's numbered objects (viewports and
// view states). The number is -1 until AssignSerial takes the next value of
// a process-wide counter that starts at 100; copies keep the number.
//
//   OX_Viewport viewport(...);    // numbered -1
//   viewport.AssignSerial();      // 100, then 101, ...
#pragma once

class OX_Object {
 public:
  OX_Object() = default;
  OX_Object(const OX_Object&) = default;
  OX_Object& operator=(const OX_Object&) = default;
  virtual ~OX_Object() = default;

  virtual int GetSerial() const { return m_serial; }
  virtual void AssignSerial();

 protected:
  int m_serial = -1;
};
