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
// The objects live on the control's window thread, where they copy and drop
// their references with plain counts (a walk of the tree makes and drops one
// per node); together they hold one share of the link beside the control's,
// and only those two shares are counted with locked instructions, as the
// control may be released on another thread.
#pragma once

#include <atomic>
#include <utility>

#include "platform/com/guid.h"
#include "platform/com/unknown.h"

class Orbis;

namespace orbis3d {

class OrbisControlLink {
 public:
  // The control, or null once it has shut down.
  Orbis* Control() const { return control_; }
  void Clear() { control_ = nullptr; }

 private:
  friend class OrbisControlLinkRef;
  friend class OrbisControlLinkOwner;
  explicit OrbisControlLink(Orbis* control) : control_(control) {}
  void ReleaseShare() {
    if (shares_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }

  Orbis* control_;
  std::atomic<int> shares_{1};  // the control's, and the objects' while any holds the link
  int objects_ = 0;             // the objects' references (window thread)
};

// A scene object's reference to the link (window thread only).
class OrbisControlLinkRef {
 public:
  OrbisControlLinkRef() = default;
  explicit OrbisControlLinkRef(OrbisControlLink* link) : link_(link) { Take(); }
  OrbisControlLinkRef(const OrbisControlLinkRef& other) : link_(other.link_) { Take(); }
  OrbisControlLinkRef(OrbisControlLinkRef&& other) noexcept : link_(std::exchange(other.link_, nullptr)) {}
  OrbisControlLinkRef& operator=(OrbisControlLinkRef other) noexcept {
    std::swap(link_, other.link_);
    return *this;
  }
  ~OrbisControlLinkRef() { Drop(); }

  void reset() {
    Drop();
    link_ = nullptr;
  }
  explicit operator bool() const { return link_ != nullptr; }
  OrbisControlLink* operator->() const { return link_; }

 private:
  void Take() {
    if (link_ && link_->objects_++ == 0) link_->shares_.fetch_add(1, std::memory_order_relaxed);
  }
  void Drop() {
    if (link_ && --link_->objects_ == 0) link_->ReleaseShare();
  }

  OrbisControlLink* link_ = nullptr;
};

// The control's own reference: a link of its own from construction on, a
// new one for each new scene (the old one cleared first).
class OrbisControlLinkOwner {
 public:
  explicit OrbisControlLinkOwner(Orbis* control) : link_(new OrbisControlLink(control)) {}
  ~OrbisControlLinkOwner() { link_->ReleaseShare(); }
  OrbisControlLinkOwner(const OrbisControlLinkOwner&) = delete;
  OrbisControlLinkOwner& operator=(const OrbisControlLinkOwner&) = delete;

  OrbisControlLink* operator->() const { return link_; }
  void Renew(Orbis* control) {
    link_->ReleaseShare();
    link_ = new OrbisControlLink(control);
  }
  // A reference for a scene object (window thread).
  OrbisControlLinkRef Share() const { return OrbisControlLinkRef(link_); }

 private:
  OrbisControlLink* link_;
};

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
  if (!control) return {};
  IOX_ControlLinkSource* source = nullptr;
  if (FAILED(control->QueryInterface(ks::IidOf<IOX_ControlLinkSource>(), reinterpret_cast<void**>(&source))) ||
      !source)
    return {};
  OrbisControlLinkRef link = source->ControlLink();
  source->Release();
  return link;
}

}  // namespace orbis3d
