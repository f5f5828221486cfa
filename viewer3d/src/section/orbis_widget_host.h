// What the control gives its interactive widgets: the widget host (its
// MouseAction announcements, the section switch, the unit name and the
// renderer's device context) and the part manipulator's follower, which
// applies each drag step to the part as its temporary transform.
#pragma once

#include "platform/base/wstr.h"
#include "utility/gp_transform.h"
#include "utility/vel_observer.h"
#include "viewer3d/gl/gl_space_window.h"
#include "viewer3d/widgets/ox_widget_host.h"

class Orbis;

namespace orbis3d {

class OrbisWidgetHost final : public OX_WidgetHost {
 public:
  explicit OrbisWidgetHost(Orbis& control) : control_(control) {}
  void WidgetAction(const WCHAR* text) override;
  void WidgetSectionOff() override;
  ks::wstring WidgetUnitName() override;
  HDC WidgetLabelContext() override;

 private:
  Orbis& control_;
};

// Moves the part `guid` by each step it is told.
class OrbisNodeFollower final : public VelObserver<GP_Transform<double>> {
 public:
  OrbisNodeFollower(Orbis& control, ks::wstring guid) : control_(control), guid_(std::move(guid)) {}
  bool Update(const GP_Transform<double>& step) override;
  const ks::wstring& Guid() const { return guid_; }

 private:
  Orbis& control_;
  ks::wstring guid_;
};

// Hands the cross-section widget's window to the camera of the viewport
// that shows the section view, while that viewport is still listed.
class OrbisSectionFollower final : public VelObserver<GL_SpaceWindow> {
 public:
  explicit OrbisSectionFollower(Orbis& control) : control_(control) {}
  bool Update(const GL_SpaceWindow& window) override;

 private:
  Orbis& control_;
};

}  // namespace orbis3d
