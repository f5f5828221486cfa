// OrbisEventHost: what the control's event source needs from the control
// that owns it. The control implements it (its members run on the window
// thread) and hands it to OrbisEventSource.
//
//   class Orbis : ..., public orbis3d::OrbisEventHost {
//     IDispatch* EventControl() override { return static_cast<IOrbis*>(this); }
//     bool SceneReady() override { return loadFlags_.SceneReady(); }   // read under its lock
//     bool LoadRunning() override { return loadFlags_.Loading(); }
//     void ClearPickResults() override { pickResults_.clear(); }
//   };
#pragma once

#include "platform/com/dispatch.h"

namespace orbis3d {

class OrbisEventHost {
 public:
  // The control as the captured scene-event sink receives it (its IOrbis);
  // not AddRef'd, valid while the control lives.
  virtual IDispatch* EventControl() = 0;
  // The scene may be drawn and used (false while a load runs). The control
  // reads it under the lock the load thread writes it under.
  virtual bool SceneReady() = 0;
  // A load of this control is running (its loading flag).
  virtual bool LoadRunning() = 0;
  // Empties the control's list of pick results; called just before the
  // events that make earlier pick results stale.
  virtual void ClearPickResults() = 0;

 protected:
  ~OrbisEventHost() = default;
};

}  // namespace orbis3d
