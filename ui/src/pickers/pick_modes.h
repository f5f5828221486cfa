// The pick modes of the 3D dialogs: each collects one geometric input from
// clicks into the 3D control and writes it straight into its target, the
// control's section plane (the cross-section family) or the reference frame
// being edited (the reference-frame family).
//
//   ksui::XSectionTwoPointPick pick;
//   pick.SetControl(control);
//   pick.Begin();                     // section off, picking type "Points"
//   // on each Pick event of the control:
//   if (pick.OnPick()) { ... }        // the normal is written, the section back on
//
//   ksui::FrameAxisEdgePick xAxis(ksui::FrameAxis::kX);
//   xAxis.SetFrame(frame);  xAxis.SetControl(control);  xAxis.Begin();
//
// OnPick answers true once the mode's job is done. A pick of the wrong kind
// (no point, no edge end, no frame, the edited frame itself) changes nothing
// and answers false. A failing call into the control is raised as
// VelComError; what was written before it stays. Directions and axes are
// normalised unless they are zero, which is passed on as (0, 0, 0).
#pragma once

#include <array>

#include "platform/com/comptr.h"
#include "viewer3d/iks_reference_frame.h"
#include "viewer3d/iorbis.h"

namespace ksui {

using Vec3 = std::array<double, 3>;

Vec3 Subtract(const Vec3& a, const Vec3& b);
Vec3 Cross(const Vec3& a, const Vec3& b);
// a / |a| when |a| > 0, else a unchanged (zero stays zero).
Vec3 Normalized(const Vec3& a);

class PickMode {
 public:
  virtual ~PickMode() = default;
  // Prepares the control for this mode; always false ("not finished").
  virtual bool Begin() = 0;
  // After each Pick event: true when the mode has finished.
  virtual bool OnPick() = 0;
};

// The cross-section family: the control alone.
class XSectionPickMode : public PickMode {
 public:
  void SetControl(IOrbis* control) { control_ = control; }
  IOrbis* Control() const { return control_.Get(); }
  bool Begin() override;

 protected:
  explicit XSectionPickMode(const WCHAR* pickingType) : pickingType_(pickingType) {}
  // Section and handler on again, picking ended.
  void Finish();

  ks::ComPtr<IOrbis> control_;

 private:
  const WCHAR* pickingType_;
};

// The picked point becomes the plane's point.
class XSectionPointPick final : public XSectionPickMode {
 public:
  XSectionPointPick() : XSectionPickMode(u"Points") {}
  bool OnPick() override;
};

// The picked frame's origin becomes the plane's point.
class XSectionFrameOriginPick final : public XSectionPickMode {
 public:
  XSectionFrameOriginPick() : XSectionPickMode(u"ReferenceFrame") {}
  bool OnPick() override;
};

// The normal runs from the second picked point towards the first.
class XSectionTwoPointPick final : public XSectionPickMode {
 public:
  XSectionTwoPointPick() : XSectionPickMode(u"Points") {}
  bool Begin() override;
  bool OnPick() override;
  int Counter() const { return counter_; }

 private:
  std::array<Vec3, 2> points_{};
  int counter_ = 0;
};

// The normal runs from the picked straight edge's start to its end.
class XSectionEdgePick final : public XSectionPickMode {
 public:
  XSectionEdgePick() : XSectionPickMode(u"StraightEdges") {}
  bool OnPick() override;
};

// The normal is the picked axis (X, Y or Z marker) of a frame.
class XSectionFrameAxisPick final : public XSectionPickMode {
 public:
  XSectionFrameAxisPick() : XSectionPickMode(u"ReferenceFrame") {}
  bool OnPick() override;
};

enum class FrameAxis { kX = 1, kY = 2, kZ = 3 };

// The reference-frame family: the edited frame and the control.
class FramePickMode : public PickMode {
 public:
  void SetFrame(IKS_ReferenceFrame* frame) { frame_ = frame; }
  void SetControl(IOrbis* control) { control_ = control; }
  IKS_ReferenceFrame* Frame() const { return frame_.Get(); }
  bool Begin() override;

 protected:
  explicit FramePickMode(const WCHAR* pickingType) : pickingType_(pickingType) {}
  void SetOriginTo(const Vec3& point);
  // The frame's own vector object of `axis`, filled and handed back, then
  // the control's markups relative to frames updated.
  void SetAxisTo(FrameAxis axis, const Vec3& vector);
  void EndPicking();

  ks::ComPtr<IKS_ReferenceFrame> frame_;
  ks::ComPtr<IOrbis> control_;

 private:
  const WCHAR* pickingType_;
};

class FrameOriginPointPick final : public FramePickMode {
 public:
  FrameOriginPointPick() : FramePickMode(u"Points") {}
  bool OnPick() override;
};

// The origin goes to the centre of the picked arc.
class FrameOriginArcPick final : public FramePickMode {
 public:
  FrameOriginArcPick() : FramePickMode(u"Arc") {}
  bool OnPick() override;
};

class FrameAxisPickMode : public FramePickMode {
 public:
  FrameAxis Axis() const { return axis_; }

 protected:
  FrameAxisPickMode(const WCHAR* pickingType, FrameAxis axis) : FramePickMode(pickingType), axis_(axis) {}
  FrameAxis axis_;
};

// Two (N = 2: P0 - P1) or three (N = 3: (P0 - P1) x (P2 - P1)) points.
template <int N>
class FrameAxisPointsPick final : public FrameAxisPickMode {
 public:
  explicit FrameAxisPointsPick(FrameAxis axis) : FrameAxisPickMode(u"Points", axis) {}
  bool Begin() override;
  bool OnPick() override;
  int Counter() const { return counter_; }

 private:
  std::array<Vec3, N> points_{};
  int counter_ = 0;
};
using FrameAxisTwoPointPick = FrameAxisPointsPick<2>;
using FrameAxisThreePointPick = FrameAxisPointsPick<3>;

// Along a picked straight edge: the X axis from the end nearer the frame's
// origin to the other, the Y and Z axes from start to end.
class FrameAxisEdgePick final : public FrameAxisPickMode {
 public:
  explicit FrameAxisEdgePick(FrameAxis axis) : FrameAxisPickMode(u"StraightEdges", axis) {}
  bool OnPick() override;
};

// An axis of another frame as the control gives it: its origin marker
// (Picked 1) the axis of the same name, its X, Y, Z markers (2, 3, 4) those.
class FrameAxisFramePick final : public FrameAxisPickMode {
 public:
  explicit FrameAxisFramePick(FrameAxis axis) : FrameAxisPickMode(u"ReferenceFrame", axis) {}
  bool OnPick() override;
};

// The surface normal where a part was picked; the part is deselected.
class FrameAxisPartNormalPick final : public FrameAxisPickMode {
 public:
  explicit FrameAxisPartNormalPick(FrameAxis axis) : FrameAxisPickMode(u"Parts", axis) {}
  bool Begin() override;
  bool OnPick() override;
  int Counter() const { return counter_; }

 private:
  int counter_ = 0;
};

extern template class FrameAxisPointsPick<2>;
extern template class FrameAxisPointsPick<3>;

}  // namespace ksui
