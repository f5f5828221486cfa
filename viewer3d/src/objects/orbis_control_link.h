// The link from the control's scene objects (nodes, points of picks, free
// edges, reference frames) to the control that made them. A script can
// keep such an object after the control is gone, so no object holds the
// control itself: each shares the control's one link, which the control
// clears when it shuts down. A kept object then finds no control and
// answers its defaults instead of touching freed memory.
//
//   orbis3d::OrbisControlLinkRef link = orbis3d::LinkOf(controlUnknown);
//   if (Orbis* control = link ? link->Control() : nullptr) ...
//
// Window thread only, as the objects and the control are.
#pragma once

#include <memory>

#include "platform/com/guid.h"
#include "platform/com/unknown.h"

class Orbis;

namespace orbis3d {

class OrbisControlLink {
 public:
  explicit OrbisControlLink(Orbis* control) : control_(control) {}
  // The control, or null once it has shut down.
  Orbis* Control() const { return control_; }
  void Clear() { control_ = nullptr; }

 private:
  Orbis* control_;
};
using OrbisControlLinkRef = std::shared_ptr<OrbisControlLink>;

}  // namespace orbis3d

// The control's face to the objects it binds, inside the Orbis3D module only
// (it hands out a C++ value, so it never crosses modules).
struct IOX_ControlLinkSource : IUnknown {
  virtual orbis3d::OrbisControlLinkRef STDMETHODCALLTYPE ControlLink() = 0;

 protected:
  ~IOX_ControlLinkSource() = default;
};
KS_DECLARE_IID(IOX_ControlLinkSource, "{81AABEFB-91FD-496E-8E21-2E406D9B4F8F}");

namespace orbis3d {

// The link of the control behind `control` (any of its interfaces); null
// when it is none of ours.
inline OrbisControlLinkRef LinkOf(IUnknown* control) {
  if (!control) return nullptr;
  IOX_ControlLinkSource* source = nullptr;
  if (FAILED(control->QueryInterface(ks::IidOf<IOX_ControlLinkSource>(), reinterpret_cast<void**>(&source))) ||
      !source)
    return nullptr;
  OrbisControlLinkRef link = source->ControlLink();
  source->Release();
  return link;
}

}  // namespace orbis3d
