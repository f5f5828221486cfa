// VantreTreeHandle: a whole node tree in transit from one scene to another.
//
// ISceneGraph3::GetAssemblyRoot hands the giving scene's root out as this
// object instead of a raw pointer: a kernel of the same build takes the tree
// over through IVantreTreePrivate (AddExistingSG), and a handle released
// without being taken deletes its tree, so no caller can leak or misuse it.
#pragma once

#include <memory>

#include "kernel/vantre_assembly.h"
#include "platform/com/comobject.h"

struct IVantreTreePrivate : IUnknown {
  // Gives up the tree (null once taken); the caller owns the result.
  virtual VantreAssembly* STDMETHODCALLTYPE TakeTree() = 0;

 protected:
  ~IVantreTreePrivate() = default;
};
KS_DECLARE_IID(IVantreTreePrivate, "{6733A0BC-5581-4B5B-A065-D3A8F98EF6CC}");

class VantreTreeHandle : public ks::ComObject<VantreTreeHandle, IVantreTreePrivate> {
 public:
  explicit VantreTreeHandle(std::unique_ptr<VantreAssembly> root) : root_(std::move(root)) {}

  VantreAssembly* STDMETHODCALLTYPE TakeTree() override { return root_.release(); }

 private:
  std::unique_ptr<VantreAssembly> root_;
};
