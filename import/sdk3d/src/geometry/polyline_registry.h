// The polyline makers of the 3D object model, kept per kernel scene graph:
// one maker per kernel part, and the count of polylines that joined a maker
// and are not finalized yet. When the last of them is finalized (or
// destroyed), every maker of that scene graph writes its polylines into the
// kernel and the scene graph's makers are forgotten. Keeping them per scene
// graph lets two imports in one process flush independently.
#pragma once

#include <map>
#include <memory>
#include <mutex>

#include "import/sdk3d/helpers/qiu_polylines_maker.h"
#include "platform/com/comptr.h"
#include "platform/com/unknown.h"

struct ISceneGraph2;

namespace sdk3d {

class PolylineRegistry {
 public:
  static PolylineRegistry& Instance();

  // The scene graph's identity (its IUnknown), the key of its makers.
  static ks::ComPtr<IUnknown> KeyOf(IUnknown* sceneGraph);

  // The maker of the part, made on first use over `sceneGraph2` (a new
  // reference the maker keeps; may be null, the maker then writes nothing).
  Qiu_PolyLinesMaker* MakerFor(IUnknown* key, ISceneGraph2* sceneGraph2, int partId);
  bool HasMakers(IUnknown* key);
  void AddPending(IUnknown* key);
  // One counted polyline leaves; the last one flushes the scene graph's makers.
  void RemovePending(IUnknown* key);
  int Pending(IUnknown* key);

 private:
  struct Scene {
    ks::ComPtr<IUnknown> key;  // keeps the scene graph alive while it has makers
    std::map<int, std::unique_ptr<Qiu_PolyLinesMaker>> makers;
    int pending = 0;
  };
  std::mutex mutex_;
  std::map<IUnknown*, Scene> scenes_;
};

}  // namespace sdk3d
