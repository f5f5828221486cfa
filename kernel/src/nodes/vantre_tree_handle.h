// VantreTreeHandle: a whole node tree in transit from one scene to another.
//
// ISceneGraph3::GetAssemblyRoot hands the giving scene's root out as this
// object instead of a raw pointer: a kernel of the same build takes the tree
// over through IVantreTreePrivate (AddExistingSG), and a handle released
// without being taken deletes its tree, so no caller can leak or misuse it.
// The handle also owns the corner normals of the tree's meshes, so the tree
// does not depend on the giving scene while it is in transit.
#pragma once

#include <memory>

#include "kernel/mesh/vantre_normal_table.h"
#include "kernel/src/nodes/vantre_assembly.h"
#include "platform/com/comobject.h"

struct IVantreTreePrivate : IUnknown {
  // Gives up the tree (null once taken); the caller owns the result.
  virtual VantreAssembly* STDMETHODCALLTYPE TakeTree() = 0;
  // The table the tree's meshes refer to, owned by the handle: the taker
  // moves the tree onto its own table before releasing the handle.
  virtual VantreNormalTable* STDMETHODCALLTYPE Normals() = 0;

 protected:
  ~IVantreTreePrivate() = default;
};
KS_DECLARE_IID(IVantreTreePrivate, "{6733A0BC-5581-4B5B-A065-D3A8F98EF6CC}");

class VantreTreeHandle : public ks::ComObject<VantreTreeHandle, IVantreTreePrivate> {
 public:
  // Empty until Hold: the giver first moves the tree onto Normals().
  VantreTreeHandle() = default;
  void Hold(std::unique_ptr<VantreAssembly> root) { root_ = std::move(root); }

  VantreAssembly* STDMETHODCALLTYPE TakeTree() override { return root_.release(); }
  VantreNormalTable* STDMETHODCALLTYPE Normals() override { return &normals_; }

 private:
  // Declared first so an untaken tree is destroyed before its normals.
  VantreNormalTable normals_;
  std::unique_ptr<VantreAssembly> root_;
};
