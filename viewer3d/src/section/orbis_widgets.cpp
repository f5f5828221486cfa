// The control's interactive widgets: the cross-section widget, made with
// the scene link and kept, and the part manipulator a node object asks
// for. The mouse handlers offer them the pointer first (hover and
// highlight, press, drag along the pick ray, release, right click), and
// every viewport's scene pass draws them.
#include <algorithm>
#include <cmath>

#include "platform/com/bstr.h"
#include "platform/ui/window.h"
#include "viewer3d/gl/gl_drawable.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/loading/ox_unit_name.h"
#include "viewer3d/src/objects/ks_point.h"

namespace orbis3d {

void OrbisWidgetHost::WidgetAction(const WCHAR* text) { control_.Events().Fire_MouseAction(text); }

void OrbisWidgetHost::WidgetSectionOff() { control_.SceneEnableXSection(VARIANT_FALSE); }

ks::wstring OrbisWidgetHost::WidgetUnitName() { return OX_UnitName(GL_GetUnitScale()); }

HDC OrbisWidgetHost::WidgetLabelContext() {
  HDC dc = nullptr;
  if (IKSGraphics* renderer = control_.Renderer()) renderer->GetHDC(&dc);
  return dc;
}

bool OrbisNodeFollower::Update(const GP_Transform<double>& step) {
  OX_SceneGraph3* scene = control_.SceneLink();
  return scene && scene->ApplyExplodeTransform(guid_.c_str(), step, false);
}

bool OrbisSectionFollower::Update(const GL_SpaceWindow& window) {
  GL_Camera* camera = control_.SectionCamera();
  if (camera) camera->OnSpaceWindowChanged(window);
  return camera != nullptr;
}

}  // namespace orbis3d

namespace orbis3d::widget_detail {
namespace {

bool ReadPoint(IKS_Point* p, GP_Point<double>& out) {
  return p && SUCCEEDED(p->get_x(&out.x)) && SUCCEEDED(p->get_y(&out.y)) && SUCCEEDED(p->get_z(&out.z));
}

bool ReadAxis(IKS_Vector* v, GP_Vector<double>& out) {
  return v && SUCCEEDED(v->get_x(&out.x)) && SUCCEEDED(v->get_y(&out.y)) && SUCCEEDED(v->get_z(&out.z)) &&
         std::isfinite(out.Length()) && out.Length() > 0;
}

// The frame's origin and axes in world coordinates.
bool ReadFrame(IKS_ReferenceFrame* rf, GP_Frame<double>& frame) {
  ks::ComPtr<IKS_Point> origin;
  ks::ComPtr<IKS_Vector> x, y, z;
  GP_Vector<double> ax, ay, az;
  if (FAILED(rf->GetOrigin(nullptr, origin.Put())) || FAILED(rf->GetXAxis(nullptr, x.Put())) ||
      FAILED(rf->GetYAxis(nullptr, y.Put())) || FAILED(rf->GetZAxis(nullptr, z.Put())) ||
      !ReadPoint(origin.Get(), frame.origin) || !ReadAxis(x.Get(), ax) || !ReadAxis(y.Get(), ay) ||
      !ReadAxis(z.Get(), az))
    return false;
  frame.xAxis = ax, frame.yAxis = ay, frame.zAxis = az;
  return true;
}

// The node's box in the frame, as the node object measures it.
bool NodeBoxInFrame(IKS_Node* node, IKS_ReferenceFrame* frame, OX_NodeBox& box) {
  ks::ComPtr<KS_Point> low = ks::MakeComObject<KS_Point>(), high = ks::MakeComObject<KS_Point>();
  if (FAILED(node->GetMinMax(low.Get(), high.Get(), frame))) return false;
  return ReadPoint(low.Get(), box.minimum) && ReadPoint(high.Get(), box.maximum);
}

}  // namespace
}  // namespace orbis3d::widget_detail

namespace owd = orbis3d::widget_detail;

void Orbis::CreateSectionWidget() {
  if (!sectionWidget_) {
    sectionWidget_ = std::make_unique<OX_XSectionManipulator>(widgetHost_.get());
    sectionWidget_->AddObserver(sectionFollower_.get());
  }
  sectionWidget_->SetSceneLink(scene_.get());
  sectionWidget_->SetVisible(false);
  sectionWidget_->FitToScene(true);
  input_.navigation.SetXSectionDrag(sectionWidget_.get());
}

GL_Camera* Orbis::SectionCamera() const {
  const bool listed = sectionViewport_ && std::any_of(viewports_.begin(), viewports_.end(), [&](const auto& viewport) {
                        return viewport.get() == sectionViewport_;
                      });
  return listed ? sectionViewport_->GetCamera() : nullptr;
}

// The viewport's camera starts on the widget's plane and the widget
// follows the camera's window from now on.
void Orbis::FollowSectionWidget(OX_Viewport* viewport) {
  GL_Camera* camera = viewport ? viewport->GetCamera() : nullptr;
  if (!sectionWidget_ || !camera) return;
  camera->SetSpaceWindowState(1);
  camera->AddObserver(sectionWidget_.get());
  sectionWidget_->SyncFromKernel();
}

bool Orbis::ActivateNodeWidget(IKS_Node* node, IKS_ReferenceFrame* frame) {
  if (!node || !frame || !scene_) return false;
  GP_Frame<double> axes;
  if (!owd::ReadFrame(frame, axes)) return false;
  ks::Bstr guid;
  LONG element = 0;
  node->GetPermanentID(guid.Out(), &element);
  OX_NodeBox box;
  const bool measured = owd::NodeBoxInFrame(node, frame, box);
  nodeWidget_ = std::make_unique<OX_NodeManipulator>(widgetHost_.get());
  nodeWidget_->Attach(node, axes, measured ? &box : nullptr);
  nodeFollower_ = std::make_unique<orbis3d::OrbisNodeFollower>(*this, guid.Get() ? ks::wstring(guid.Get()) : u"");
  nodeWidget_->AddObserver(nodeFollower_.get());
  nodeWidget_->SetVisible(true);
  Redraw(true, 0);
  return true;
}

bool Orbis::Deactivate3DWidget() {
  if (!nodeWidget_) return false;
  nodeWidget_.reset();
  nodeFollower_.reset();
  Redraw();
  return true;
}

// The widgets other than on the section view of a viewport.
bool Orbis::WidgetsApply(const OX_Viewport& viewport) const {
  return !(viewport.GetCamera() && viewport.GetCamera()->GetViewType() == GL_Camera::kCrossSection);
}

void Orbis::DrawWidgets(OX_Viewport& viewport) {
  if (!renderer_ || !WidgetsApply(viewport)) return;
  if (nodeWidget_) nodeWidget_->Draw(renderer_.Get());
  if (sectionWidget_) {
    sectionWidget_->Draw(renderer_.Get());
    if (&viewport == ActiveViewport()) sectionWidget_->DrawHighlight(renderer_.Get());
  }
  if (nodeWidget_ && &viewport == ActiveViewport()) nodeWidget_->DrawHighlight(renderer_.Get());
}

// A move without a button: a widget handle under the pointer lights up
// (the redraw draws its highlight); true when one is hot.
bool Orbis::WidgetHover(int x, int y) {
  OX_Viewport* active = ActiveViewport();
  if (!active || !WidgetsApply(*active)) return false;
  const bool wasHot = (sectionWidget_ && sectionWidget_->IsHot()) || (nodeWidget_ && nodeWidget_->IsHot());
  bool hot = false;
  if (sectionWidget_ && sectionWidget_->IsVisible()) hot = sectionWidget_->HitTest(active->Record(), x, height_ - y);
  if (!hot && nodeWidget_ && nodeWidget_->IsVisible()) hot = nodeWidget_->HitTest(active->Record(), x, height_ - y);
  if (hot || wasHot) FastRedraw();
  return hot;
}

bool Orbis::WidgetPress() {
  if (sectionWidget_ && sectionWidget_->IsHot()) {
    input_.widgetDrag = true;
    SetCapture(ControlWindow());
    return true;
  }
  if (nodeWidget_ && nodeWidget_->IsHot()) {
    nodeWidget_->SetDragging(true);
    input_.manipulatorDrag = true;
    SetCapture(ControlWindow());
    return true;
  }
  return false;
}

void Orbis::WidgetDragStep(int x, int y) {
  OX_Viewport* active = ActiveViewport();
  GL_PickRay ray;
  if (!active || !PickRayAt(x, height_ - y, *active, ray)) return;
  if (input_.widgetDrag && sectionWidget_) sectionWidget_->Drag(ray);
  if (input_.manipulatorDrag && nodeWidget_) nodeWidget_->Drag(ray);
}

// The release of a part drag reports the move.
void Orbis::EndNodeWidgetDrag() {
  input_.manipulatorDrag = false;
  if (!nodeWidget_) return;
  nodeWidget_->SetDragging(false);
  float value = 0;
  const int kind = nodeWidget_->GetLastMove(value);
  if (kind != 0 && kind != 1) return;
  const LONG id = scene_ && nodeFollower_ ? scene_->GetInternalIdFromGuid(nodeFollower_->Guid().c_str(), 0) : -1;
  events_.Fire_PartTransformed(id, kind == 0 ? u"Translation" : u"Rotation", value);
}

// A right click on the hot cross-section widget: RClickOnXSection and,
// unless the host takes right clicks, the widget's menu.
bool Orbis::WidgetRightClick(int x, int y) {
  if (!sectionWidget_ || !sectionWidget_->IsHot()) return false;
  events_.Fire_RClickOnXSection();
  if (!style_.rightClickEvents && style_.otherMenus) {
    RECT window{};
    if (ControlWindow()) GetWindowRect(ControlWindow(), &window);
    if (sectionWidget_->ShowContextMenu(ControlWindow(), POINT{window.left, window.top}, x, y)) Redraw(true, 63);
  }
  return true;
}
