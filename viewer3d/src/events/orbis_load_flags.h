// OrbisLoadFlags: the two run flags a control shares with its load thread,
// scene ready and loading. Each is atomic, so the window thread always sees
// the load thread's last write; a control may hold one and answer
// OrbisEventHost::SceneReady and LoadRunning from it.
//
//   flags.StartLoad();           // window thread: loading, scene not ready
//   flags.SetSceneReady(true);   // load thread, when its load ends
//   if (flags.SceneReady() && !flags.Loading()) ...
#pragma once

#include <atomic>

namespace orbis3d {

class OrbisLoadFlags {
 public:
  bool SceneReady() const { return sceneReady_.load(); }
  void SetSceneReady(bool ready) { sceneReady_.store(ready); }
  bool Loading() const { return loading_.load(); }
  void SetLoading(bool loading) { loading_.store(loading); }
  // A load starts. The loading flag goes first: a reader that checks scene
  // ready, then loading, never takes the starting load for an idle scene.
  void StartLoad() {
    loading_.store(true);
    sceneReady_.store(false);
  }

 private:
  std::atomic<bool> sceneReady_{false};
  std::atomic<bool> loading_{false};
};

}  // namespace orbis3d
