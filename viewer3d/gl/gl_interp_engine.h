// GL_InterpEngine: the parameter sequence of an animated view transition.
//
// Values run from start to end with small steps at first (doubling), large
// steps in the middle and halving steps before the end, so a transition
// starts and stops softly. The last value is exactly `end`.
//
//   GL_InterpEngine engine(0.0, 1.0);
//   engine.SetTransitionSpeed(speed);   // optional, the control's setting
//   while (engine.GetCurrent() < engine.GetEnd()) {
//     double t = engine.Next();
//     ... interpolate the two view states with t and redraw ...
//   }
#pragma once

class GL_InterpEngine {
 public:
  GL_InterpEngine(double start, double end);
  virtual ~GL_InterpEngine() = default;

  double Next();
  // Re-tunes the steps for the control's transition speed (-2 slowest .. 4
  // fastest); other speeds keep the constructor's steps.
  void SetTransitionSpeed(int speed);

  double GetCurrent() const { return m_current; }
  double GetEnd() const { return m_end; }

 private:
  double m_end;
  double m_current;
  double m_span;
  double m_minStep;
  double m_maxStep;
  double m_step;
};
