// OrbisLoadFlags: the two run flags a control shares with its load thread,
// scene ready and loading, each read and written under one lock, so the
// window thread sees the load thread's last write whole. A control may hold
// one and answer OrbisEventHost::SceneReady and LoadRunning from it.
//
//   flags.StartLoad();           // window thread: loading, scene not ready
//   flags.SetSceneReady(true);   // load thread, when its load ends
//   if (flags.SceneReady() && !flags.Loading()) ...
#pragma once

#include "utility/vel_critical_lock.h"
#include "utility/vel_critical_section.h"

namespace orbis3d {

class OrbisLoadFlags {
 public:
  bool SceneReady() const {
    VelCriticalLock lock(section_);
    return sceneReady_;
  }
  void SetSceneReady(bool ready) {
    VelCriticalLock lock(section_);
    sceneReady_ = ready;
  }
  bool Loading() const {
    VelCriticalLock lock(section_);
    return loading_;
  }
  void SetLoading(bool loading) {
    VelCriticalLock lock(section_);
    loading_ = loading;
  }
  // A load starts: the loading flag is set and the scene stops being ready
  // in one step, so no reader sees a ready scene with a load about to run.
  void StartLoad() {
    VelCriticalLock lock(section_);
    loading_ = true;
    sceneReady_ = false;
  }

 private:
  mutable VelCriticalSection section_;
  bool sceneReady_ = false;
  bool loading_ = false;
};

}  // namespace orbis3d
