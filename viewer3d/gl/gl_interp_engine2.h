// GL_InterpEngine2: the parameter sequence of an animated node movement.
//
// Three phases: accelerating (the step grows by `factor` each call),
// cruising at the maximum step, braking (the step shrinks by `factor`, never
// below the minimum step). The last value is exactly `end`.
//
//   GL_InterpEngine2 engine(0.0, 1.0);   // 100 steps, factor 2
//   while (!engine.IsDone()) { double t = engine.Next(); ... }
#pragma once

class GL_InterpEngine2 {
 public:
  GL_InterpEngine2(double start, double end);
  virtual ~GL_InterpEngine2() = default;

  double Next();
  // Maximum step := span / n; a count that is not positive is ignored.
  void SetStepCount(double n);
  // Kept within 1 to 3.
  void SetFactor(double factor);
  bool IsDone() const { return m_current >= m_end; }

  int GetPhase() const { return m_phase; }
  double GetCurrent() const { return m_current; }
  double GetMaximumStep() const { return m_maxStep; }
  double GetMinimumStep() const { return m_minStep; }
  double GetStep() const { return m_step; }
  double GetFactor() const { return m_factor; }

 private:
  int m_phase = 0;  // 0 accelerating, 1 cruising, 2 braking
  double m_end;
  double m_current;
  double m_span;
  double m_minStep = 0.0;
  double m_maxStep = 0.0;
  double m_step = 0.0;
  double m_factor = 2.0;
  double m_brakingPoint = 0.0;
};
