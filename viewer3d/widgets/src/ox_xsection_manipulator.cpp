/*
 * Lets the user move, turn, flip and switch off a cross-section plane through nine handles and a
 * popup menu. HitTest picks the hot handle, Drag or a menu command changes point_ and normal_,
 * SetKernelPlane hands them to the scene, and Update reads the scene's root plane back before it
 * places the handles. Drag and DragPlaneByMouse finish in SyncFromKernel, which passes the plane
 * on to the observers. FitToScene takes the handle size from the scene's bounding box. Draw paints
 * the plane with its handles, and DrawHighlight adds the hot handle's arrows and the drag label.
 */
#include "viewer3d/widgets/ox_xsection_manipulator.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "platform/ui/menu.h"
#include "utility/vel_error.h"
#include "viewer3d/gl/gl_drawable.h"
#include "viewer3d/widgets/ox_widget_geometry.h"
#include "viewer3d/widgets/ox_widget_label.h"
#include "viewer3d/widgets/ox_widget_projection.h"

namespace ox_section_detail {
namespace {

constexpr int kRoot = -1;
constexpr int kFirstNode = 0;
constexpr double kSizePart = 0.55;
// The outer handles lie this part of the handle size behind the plane.
constexpr double kBehind = 0.01;
constexpr UINT kWidgetAttributes = 0x2100;
// The hit order: centre, corners 6, 5, 8, 7, edges 2, 1, 3, 4.
constexpr int kHitOrder[9] = {9, 6, 5, 8, 7, 2, 1, 3, 4};

bool AppendItem(HMENU menu, UINT id, const WCHAR* text, UINT state) {
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE;
  info.wID = id;
  info.fState = state;
  info.dwTypeData = const_cast<LPWSTR>(text);
  // The index counts by position, and 0xFFFF lies past the end of the menu, so the item is
  // appended. The const_cast above is sound because the call only reads the string.
  return InsertMenuItemW(menu, 0xFFFF, TRUE, &info) != FALSE;
}

bool AppendSeparator(HMENU menu) {
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE | MIIM_ID;
  info.fType = MFT_SEPARATOR;
  info.wID = 1;
  return InsertMenuItemW(menu, 0xFFFF, TRUE, &info) != FALSE;
}

// The normal snapped onto a world axis when both other components are small.
GP_Vector<double> SnapToAxis(const GP_Vector<double>& n, bool& snapped) {
  // The kept component holds its sign but not unit length, so the caller has to normalise again:
  // (0.01, 0.01, -0.9999) becomes (0, 0, -0.9999) when 0.01 lies under the limit.
  const double s = OX_XSectionManipulator::kAxisSnap;
  snapped = true;
  if (std::fabs(n.x) < s && std::fabs(n.y) < s) return {0, 0, n.z};
  if (std::fabs(n.x) < s && std::fabs(n.z) < s) return {0, n.y, 0};
  if (std::fabs(n.y) < s && std::fabs(n.z) < s) return {n.x, 0, 0};
  snapped = false;
  return n;
}

}  // namespace
}  // namespace ox_section_detail

namespace osx = ox_section_detail;

OX_XSectionManipulator::OX_XSectionManipulator(OX_WidgetHost* host) : OX_ManipulatorBase(host) {
  menu_ = CreatePopupMenu();
  // A null menu_ is a valid state: ShowContextMenu then returns false and the destructor has
  // nothing to destroy.
  if (!menu_) return;
  // The title has id 0, the value TrackPopupMenu also returns when the menu is dismissed, so
  // choosing it does nothing.
  osx::AppendItem(menu_, 0, u"Cross-Section", MFS_DEFAULT);
  osx::AppendSeparator(menu_);
  osx::AppendItem(menu_, kFlip, u"Flip", MFS_ENABLED);
  osx::AppendItem(menu_, kShowPlane, u"Show Plane", MFS_CHECKED);
  osx::AppendItem(menu_, kCapping, u"Capping", MFS_UNCHECKED);
  osx::AppendItem(menu_, kXYPlane, u"XY Plane", MFS_ENABLED);
  osx::AppendItem(menu_, kXZPlane, u"XZ Plane", MFS_ENABLED);
  osx::AppendItem(menu_, kYZPlane, u"YZ Plane", MFS_ENABLED);
  osx::AppendItem(menu_, kOff, u"Off", MFS_ENABLED);
}

OX_XSectionManipulator::~OX_XSectionManipulator() {
  // The menu is not attached to a window, so no window frees it and this object has to.
  if (menu_) DestroyMenu(menu_);
}

// Parts are numbered from 1 and stored at part - 1: the ends of u and v, four corners, then the
// centre. For point (0, 0, 0), normal (0, 0, 1), u (1, 0, 0) and size 2, v is (0, 1, 0) and part
// 6, the corner at +u +v, lies at (2, 2, -0.02). normal_ and u_ must not be parallel, or their
// cross product has no direction.
void OX_XSectionManipulator::PlaceHandles() {
  const GP_Vector<double> u = u_ * size_;
  const GP_Vector<double> v = GP_UnitVector<double>(normal_.Cross(u_)) * size_;
  const GP_Point<double> behind = point_ - normal_ * (osx::kBehind * size_);
  handles_ = {behind + u, behind - u, behind + v, behind - v, behind + u - v,
              behind + u + v, behind - u - v, behind - u + v, point_};
}

void OX_XSectionManipulator::Update() {
  if (scene_) {
    GP_Point<double> point;
    GP_UnitVector<double> normal;
    // The plane is read into locals first, so a refused or unusable answer leaves the last good
    // one in place.
    if (scene_->GetCrossSectionPlane(osx::kRoot, point, normal) && OX_Finite(point) && OX_Usable(normal))
      point_ = point, normal_ = normal;
  }
  PlaceHandles();
}

void OX_XSectionManipulator::SetKernelPlane(int node) {
  if (scene_) scene_->SetCrossSectionPlane(node, point_, normal_);
}

void OX_XSectionManipulator::SetVisible(bool visible) { visible_ = visible; }

bool OX_XSectionManipulator::HitTest(const GL_Viewport& viewport, int x, int y) {
  // Returning before hot_ is touched keeps the grabbed handle for the whole drag, even when the
  // pointer leaves it.
  if (!visible_ || dragging_) return false;
  // The first near handle wins, so the centre is preferred where handles overlap on the screen.
  for (int part : osx::kHitOrder) {
    double sx = 0, sy = 0;
    if (OX_ProjectToScreen(viewport, Handle(part), sx, sy) && OX_NearHandle(sx, sy, x, y)) {
      hot_ = part;
      return true;
    }
  }
  hot_ = kNone;
  return false;
}

// Parts 5 to 9 push the plane along its normal and parts 1 to 4 turn it. The pointer has no depth
// of its own, so the target is taken on the ray as far from the ray's start as the handle is now:
// for a start at (0, 0, 10) and a handle at the origin, 10 units along.
void OX_XSectionManipulator::Drag(const GL_PickRay& ray) {
  planeDrag_ = false;
  if (hot_ != kNone) {
    const GP_Point<double>& h = Handle(hot_);
    const double reach = (h - ray.point).Length();
    const GP_Point<double> target = ray.point + ray.direction * reach;
    if (hot_ >= 5) {
      // Only the part of the motion along the normal counts; sliding the pointer sideways within
      // the plane moves nothing.
      const GP_Point<double> onNormal = OX_ClosestOnLine(h, normal_, target);
      const GP_Point<double> moved = point_ + (onNormal - h);
      if (OX_Finite(moved)) point_ = moved;
      planeDrag_ = true;
    } else {
      TurnStep(target);
      planeDrag_ = true;
    }
  }
  SetKernelPlane(osx::kFirstNode);
  Update();
  SyncFromKernel();
}

// A turn step: a degenerate new normal (the pointer on the turning axis)
// changes nothing.
void OX_XSectionManipulator::TurnStep(const GP_Point<double>& target) {
  // The cross product of u and the normal is the in-plane axis that the U handles turn about. It
  // is taken from the old normal and used again below to rebuild u.
  const std::optional<GP_UnitVector<double>> o = OX_UnitCross(u_, normal_);
  if (!o) return;
  const GP_Vector<double> w = target - point_;
  std::optional<GP_UnitVector<double>> n;
  // The order of each cross product keeps the normal on its present side. With u (1, 0, 0), normal
  // (0, 0, 1) and o (0, -1, 0), pulling the +U handle to w = (1, 0, 0.5) gives o x w = (-0.5, 0,
  // 1) before scaling, which is perpendicular to w and still points up.
  switch (hot_) {
    case kPlusU: n = OX_UnitCross(*o, w); break;
    case kMinusU: n = OX_UnitCross(w, *o); break;
    case kPlusV: n = OX_UnitCross(u_, w); break;
    default: n = OX_UnitCross(w, u_); break;
  }
  if (!n) return;
  bool snapped = false;
  const GP_Vector<double> snappedNormal = osx::SnapToAxis(*n, snapped);
  if (!OX_Usable(snappedNormal)) return;
  const GP_UnitVector<double> newNormal(snappedNormal);
  std::optional<GP_UnitVector<double>> newU = u_;
  // A V handle turns about u itself, so u can stay. A snap may tilt the normal off that turn, and
  // then u is rebuilt to be perpendicular to it.
  if (hot_ == kPlusU || hot_ == kMinusU || snapped) newU = OX_UnitCross(newNormal, *o);
  if (!newU) return;
  // Both vectors are stored together after the last refusal, so no early return leaves a new
  // normal with an old u.
  normal_ = newNormal;
  u_ = *newU;
}

// With reset the plane goes to the middle of the box, facing +z; without it the scene's plane is
// kept. Either way the capping flag and the size are refreshed.
void OX_XSectionManipulator::FitToScene(bool reset) {
  GP_Point<double> low(FLT_MAX, FLT_MAX, FLT_MAX), high(-FLT_MAX, -FLT_MAX, -FLT_MAX);
  if (scene_) scene_->GetSceneBoundBox(low, high);
  if (reset) {
    point_ = GP_Point<double>::Middle(low, high);
    normal_ = GP_UnitVector<double>(0, 0, 1);
    // The scene has to get the new plane before Update below, which reads the root plane back and
    // would otherwise bring the old one in.
    if (OX_Finite(point_)) SetKernelPlane(osx::kRoot);
  } else if (scene_) {
    GP_Point<double> point;
    GP_UnitVector<double> normal;
    if (scene_->GetCrossSectionPlane(osx::kRoot, point, normal) && OX_Finite(point) && OX_Usable(normal))
      point_ = point, normal_ = normal;
  }
  if (scene_) capping_ = scene_->IsCappingEnabled();
  // A normal taken from the scene may run along u_, which would leave PlaceHandles without a v
  // direction.
  if (OX_AreParallel(normal_, u_)) ResetInPlaneAxis();
  const double diagonal = (high - low).Length();
  // A box of 3 x 4 x 12 has the diagonal 13 and gives a size of 7.15, the distance from the centre
  // to an edge handle.
  size_ = std::isfinite(diagonal) ? osx::kSizePart * diagonal : 0.0;
  try {
    Update();
  } catch (const VelError&) {
    // The plane, the capping flag and the size already set stay.
  }
}

// Picks the world axis in which the normal is smallest, as that one is never parallel to it, and
// crosses twice to land in the plane. For normal (0, 0, 1) the axis is x, the first product is (0,
// 1, 0) and u becomes (-1, 0, 0).
void OX_XSectionManipulator::ResetInPlaneAxis() {
  const double ax = std::fabs(normal_.x), ay = std::fabs(normal_.y), az = std::fabs(normal_.z);
  GP_Vector<double> u0(0, 0, 1);
  if (ay >= ax && az >= ax) u0 = GP_Vector<double>(1, 0, 0);
  else if (ax >= ay && az >= ay) u0 = GP_Vector<double>(0, 1, 0);
  const std::optional<GP_UnitVector<double>> t = OX_UnitCross(normal_, u0);
  if (!t) return;
  if (const std::optional<GP_UnitVector<double>> u = OX_UnitCross(normal_, *t)) u_ = *u;
  Update();
}

// u_ stays as it is, so v, the cross product of normal and u, changes sign and the two V handles
// trade places.
void OX_XSectionManipulator::Flip() {
  normal_ = GP_UnitVector<double>(-normal_.x, -normal_.y, -normal_.z);
  SetKernelPlane(osx::kFirstNode);
  Update();
}

void OX_XSectionManipulator::SyncFromKernel() {
  Update();
  // The V handles go in as minus before plus, the reverse of the U pair. Update has to run first,
  // as the window takes the handle positions.
  window_.Set(point_, normal_, Handle(kPlusU), Handle(kMinusU), Handle(kMinusV), Handle(kPlusV));
  NotifyObservers(window_);
}

void OX_XSectionManipulator::StartPlaneDrag(short x, short y) {
  lastX_ = pointerX_ = x;
  lastY_ = pointerY_ = y;
  planeDrag_ = dragging_ = true;
}

bool OX_XSectionManipulator::DragPlaneByMouse(short x, short y) {
  // A repeated position is refused, as are moves before StartPlaneDrag and calls without a scene
  // or camera.
  if ((x == lastX_ && y == lastY_) || !planeDrag_ || !scene_ || !camera_) return false;
  pointerX_ = x, pointerY_ = y;
  const double distance = (camera_->GetEye() - camera_->GetTarget()).Length();
  // Rereads the scene's plane first, so the step below is added to the current position. It leads
  // to Update, so it must not run between the move and SetKernelPlane.
  FitToScene(false);
  // The step grows with the distance from eye to target: at distance 50, 10 pixels in y move the
  // plane by 500 * kDragPerPixel. A move in x alone gives 0.
  const double along = (y - lastY_) * distance * kDragPerPixel;
  const GP_Point<double> moved = point_ + normal_ * along;
  if (OX_Finite(moved)) point_ = moved;
  SetKernelPlane(osx::kRoot);
  lastX_ = x, lastY_ = y;
  Update();
  SyncFromKernel();
  return true;
}

bool OX_XSectionManipulator::ShowContextMenu(HWND owner, POINT origin, int x, int y) {
  hot_ = kNone;
  if (!menu_) return false;
  // The check marks are set from the flags each time, since FitToScene can change capping_ while
  // the menu is closed.
  CheckMenuItem(menu_, kShowPlane, MF_BYCOMMAND | (planeShown_ ? MF_CHECKED : MF_UNCHECKED));
  CheckMenuItem(menu_, kCapping, MF_BYCOMMAND | (capping_ ? MF_CHECKED : MF_UNCHECKED));
  // TPM_RETURNCMD makes the call wait and return the chosen id, so the command is handled here and
  // not by the owner's window procedure.
  const UINT command = TrackPopupMenu(menu_, TPM_RETURNCMD | TPM_RIGHTBUTTON, origin.x + x, origin.y + y, 0, owner,
                                      nullptr);
  switch (command) {
    case kFlip:
      Flip();
      return true;
    case kShowPlane:
      planeShown_ = !planeShown_;
      CheckMenuItem(menu_, kShowPlane, MF_BYCOMMAND | (planeShown_ ? MF_CHECKED : MF_UNCHECKED));
      return true;
    case kCapping:
      if (scene_) scene_->EnableCrossSectionCapping(!capping_);
      // capping_ still holds the old state here, so false reports XSECTION_CAPPING_ON. It must be
      // toggled after both calls.
      if (host_) host_->WidgetAction(capping_ ? u"XSECTION_CAPPING_OFF" : u"XSECTION_CAPPING_ON");
      capping_ = !capping_;
      CheckMenuItem(menu_, kCapping, MF_BYCOMMAND | (capping_ ? MF_CHECKED : MF_UNCHECKED));
      return true;
    case kXYPlane:
    case kXZPlane:
    case kYZPlane:
      normal_ = command == kXYPlane   ? GP_UnitVector<double>(0, 0, 1)
                : command == kXZPlane ? GP_UnitVector<double>(0, 1, 0)
                                      : GP_UnitVector<double>(1, 0, 0);
      // u_ has to lie in the new plane: y serves the XY plane, and z serves the other two.
      u_ = command == kXYPlane ? GP_UnitVector<double>(0, 1, 0) : GP_UnitVector<double>(0, 0, 1);
      SetKernelPlane(osx::kFirstNode);
      Update();
      return true;
    case kOff:
      visible_ = false;
      if (host_) {
        host_->WidgetSectionOff();
        host_->WidgetAction(u"XSECTION_OFF");
      }
      return true;
    default:
      return false;
  }
}

// The window's y axis plays u and its x axis v. Width and height may differ here, unlike in
// PlaceHandles, and the outer handles lie in the plane itself. point_ must already hold the
// window's origin.
void OX_XSectionManipulator::SetHandlesFromWindow(const GL_SpaceWindow& window) {
  const GP_Frame<double>& f = window.GetFrame();
  const double w = window.GetWidth(), h = window.GetHeight();
  const GP_Vector<double> x = f.xAxis * (w / 2), y = f.yAxis * (h / 2);
  const GP_Point<double> c = point_;
  handles_[kCentre - 1] = c;
  handles_[kPlusU - 1] = c + y, handles_[kMinusU - 1] = c - y;
  handles_[kPlusV - 1] = c + x, handles_[kMinusV - 1] = c - x;
  handles_[5] = c + y + x, handles_[4] = c + y - x, handles_[7] = c - y + x, handles_[6] = c - y - x;
  // The mean of the two half sides: 4 x 2 gives 1.5.
  size_ = (w + h) * 0.25;
}

void OX_XSectionManipulator::OnSpaceWindowChanged(const GL_SpaceWindow& window) {
  if (!OX_Finite(window.GetFrame().origin)) return;
  point_ = window.GetFrame().origin;
  SetKernelPlane(osx::kFirstNode);
  // Update is not called, because PlaceHandles would replace the window's rectangle with a square.
  // Only the origin is taken over; normal_ stays.
  SetHandlesFromWindow(window);
}

void OX_XSectionManipulator::ExtendBounds(double& minX, double& minY, double& minZ, double& maxX, double& maxY,
                                          double& maxZ) const {
  // The four corners enclose the edge handles between them, so those need no test of their own.
  for (int part = 5; part <= 8; ++part) {
    const GP_Point<double>& p = Handle(part);
    minX = std::min(minX, p.x), minY = std::min(minY, p.y), minZ = std::min(minZ, p.z);
    maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y), maxZ = std::max(maxZ, p.z);
  }
}

// --- drawing ------------------------------------------------------------------------------

void OX_XSectionManipulator::Draw(IKSGraphics* renderer) {
  if (!visible_ || !renderer) return;
  IKSGraphics& r = *renderer;
  r.PushAttributes(osx::kWidgetAttributes);
  r.DisableRenderState(KSG_DEPTH_MASK);
  r.DisableRenderState(KSG_LIGHTING);
  r.EnableRenderState(KSG_POINT_SMOOTH);
  r.EnableRenderState(KSG_DEPTH_TEST);
  r.SetDepthFunction(KSG_LESS);
  // With the plane hidden blending is off, so the outline's alpha of 0.5 below has no effect.
  if (planeShown_) {
    r.EnableRenderState(KSG_LINE_SMOOTH);
    r.EnableRenderState(KSG_BLEND);
    r.SetBlendFunction(KSG_SRC_ALPHA, KSG_ONE_MINUS_SRC_ALPHA);
  } else {
    r.DisableRenderState(KSG_LINE_SMOOTH);
    r.DisableRenderState(KSG_BLEND);
  }
  r.SetColor(1.0f, 1.0f, 1.0f, 0.5f);
  r.BeginPrimitives(KSG_LINE_STRIP);
  for (int part : {7, 5, 6, 8, 7}) Vertex(r, Handle(part));
  r.EndPrimitives();
  if (planeShown_) {
    r.SetColor(1.0f, 1.0f, 1.0f, 0.1f);
    Line(r, Handle(kPlusU), Handle(kMinusU));
    Line(r, Handle(kMinusV), Handle(kPlusV));
    r.SetColor(0.4f, 0.4f, 0.4f, 0.3f);
    r.BeginPrimitives(KSG_QUADS);
    // The corners follow the outline; another order would make the quad cross itself.
    for (int part : {7, 5, 6, 8}) Vertex(r, Handle(part));
    r.EndPrimitives();
  }
  // The handles are drawn without the depth test, so the model cannot hide them.
  r.DisableRenderState(KSG_DEPTH_TEST);
  for (int part = 1; part <= 9; ++part) DrawHandle(renderer, Handle(part), GL_Color(0.7f, 0.7f, 0.9f), 4);
  r.PopAttributes();
}

void OX_XSectionManipulator::DrawHighlight(IKSGraphics* renderer) {
  if (!visible_ || !renderer) return;
  IKSGraphics& r = *renderer;
  r.PushAttributes(osx::kWidgetAttributes);
  for (RenderState state : {KSG_POINT_SMOOTH, KSG_LINE_SMOOTH, KSG_BLEND}) {
    if (planeShown_) r.EnableRenderState(state);
    else r.DisableRenderState(state);
  }
  r.DisableRenderState(KSG_DEPTH_TEST);
  r.DisableRenderState(KSG_LIGHTING);
  r.DisableRenderState(KSG_DEPTH_MASK);
  if (hot_ != kNone) {
    const GP_Point<double>& h = Handle(hot_);
    if (hot_ >= 5) {
      const GP_Point<double> ends[2] = {h + normal_ * (0.25 * size_), h - normal_ * (0.25 * size_)};
      r.SetLineWidth(3.0f);
      // The wider dark line goes first and shows as a rim around the bright one.
      Colour(r, dark_, 1.0f);
      for (const auto& e : ends) Line(r, h, e);
      r.SetLineWidth(2.0f);
      Colour(r, bright_, 1.0f);
      for (const auto& e : ends) Line(r, h, e);
      DrawHandle(renderer, h, bright_, 4);
      for (const auto& e : ends) DrawArrowHead(renderer, e, h, 0.6f);
    } else if (OX_Usable(h - point_)) {
      const GP_UnitVector<double> c(h - point_);
      // The arc's centre lies inward from the handle by the radius, so the arc starts at the
      // handle and bends toward each side of the plane. Size 6 gives radius 1.
      const double radius = size_ / 6.0;
      const GP_Point<double> centre = h - c * radius;
      Colour(r, bright_, 1.0f);
      for (const GP_Vector<double>& side : {GP_Vector<double>(normal_), -GP_Vector<double>(normal_)}) {
        const std::optional<GP_UnitVector<double>> to = OX_Bisector(side, c);
        if (!to) continue;
        DrawArc(renderer, centre, c, *to, radius, false);
        DrawArrowHead(renderer, centre + *to * radius, h + c * (0.3 * radius), 0.6f);
      }
      DrawHandle(renderer, h, bright_, 4);
      r.SetLineWidth(1.0f);
      Colour(r, bright_, 1.0f);
      r.EnableRenderState(KSG_DEPTH_TEST);
      // Draws the axis of the turn: a U handle turns about the line through the V handles, and the
      // reverse.
      if (hot_ <= kMinusU) Line(r, Handle(kMinusV), Handle(kPlusV));
      else Line(r, Handle(kPlusU), Handle(kMinusU));
    }
    if (planeDrag_) {
      // Made on the first plane drag: the label's font is looked up then, not
      // by every control at its start (a one-shot picture never drags).
      if (!label_) label_ = OX_MakeWidgetLabel(host_ ? host_->WidgetLabelContext() : nullptr, u"<here x-section length>");
      // A unit scale of zero or less would spoil the divisions, so 1 stands in. With scale 10, x =
      // 25 is shown as 2.50.
      const double scale = GL_GetUnitScale() > 0 ? GL_GetUnitScale() : 1.0;
      const double length = scene_ ? scene_->GetCrossSectionLength() : 0.0;
      char text[160];
      std::snprintf(text, sizeof text, "[%3.2f,%3.2f,%3.2f]\nL=%5.3f ", point_.x / scale, point_.y / scale,
                    point_.z / scale, length / scale);
      ks::wstring shown = ks::ToUtf16(text);
      if (host_) shown += host_->WidgetUnitName();
      label_->SetText(shown.c_str());
      label_->SetAnchor(h);
      label_->SetOffset(20, -5);
      r.BeginDrawLabel();
      r.DrawTextLabel(reinterpret_cast<LONG*>(label_.get()), 1.0f);
      r.EndDrawLabel();
      // The label is shown once per drag step; a redraw without a new step leaves it out.
      planeDrag_ = false;
    }
  }
  r.PopAttributes();
}
