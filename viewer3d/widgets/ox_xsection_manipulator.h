// OX_XSectionManipulator: the widget that shows the section plane as a
// translucent square with nine handles: the corners and the centre move
// the plane along its normal, the edge midpoints turn it about the
// in-plane axes (snapping onto the world planes). Its popup menu flips the
// plane, picks a world plane, switches the plane drawing and capping, or
// switches the section off. The plane itself lives in the kernel: every
// change goes through the scene link and is read back. The widget
// publishes the plane as a space window, which a viewport looking along
// the section follows, and follows that viewport's window in turn.
//
//   OX_XSectionManipulator widget(&host);
//   widget.SetSceneLink(scene);
//   widget.FitToScene(false);                 // onto the kernel's plane, sized to the scene
//   widget.SetVisible(true);
//   ... HitTest, Drag(ray), DragPlaneByMouse(x, y), ShowContextMenu(...)
#pragma once

#include <array>
#include <memory>

#include "platform/ui/window_types.h"
#include "utility/vel_observable.h"
#include "utility/vel_observer.h"
#include "viewer3d/gl/gl_space_window.h"
#include "viewer3d/gl/gl_text_label.h"
#include "viewer3d/scene/ox_scene_graph.h"
#include "viewer3d/views/ox_xsection_drag.h"
#include "viewer3d/widgets/ox_manipulator_base.h"

class OX_XSectionManipulator : public OX_ManipulatorBase,
                               public VelObservable<GL_SpaceWindow>,
                               public VelObserver<GL_SpaceWindow>,
                               public OX_XSectionDrag {
 public:
  // Hot parts: 0 none, 1-4 the edge handles (+u, -u, +v, -v), 5-8 the
  // corners, 9 the centre.
  enum Part { kNone = 0, kPlusU = 1, kMinusU = 2, kPlusV = 3, kMinusV = 4, kCentre = 9 };
  // A turned normal within this of a world axis (in both other components) snaps onto it.
  static constexpr double kAxisSnap = 0.08;
  // A plane drag moves the plane by this part of the eye-to-target distance per pixel.
  static constexpr double kDragPerPixel = 1.0 / 900.0;
  // The popup menu's commands.
  enum Command { kFlip = 100, kShowPlane = 110, kCapping = 120, kXYPlane = 130, kXZPlane = 140, kYZPlane = 150, kOff = 200 };

  explicit OX_XSectionManipulator(OX_WidgetHost* host);
  ~OX_XSectionManipulator() override;

  void SetSceneLink(OX_SceneGraph* scene) { scene_ = scene; }

  void Update() override;
  bool HitTest(const GL_Viewport& viewport, int x, int y) override;
  void DrawHighlight(IKSGraphics* renderer) override;
  void Draw(IKSGraphics* renderer) override;
  void Drag(const GL_PickRay& ray) override;
  void SetVisible(bool visible) override;
  void SetDragging(bool dragging) override { dragging_ = dragging; }
  bool IsHot() const override { return visible_ && hot_ != kNone; }

  // Onto the kernel's plane (or, with reset, a plane through the scene's
  // centre facing +z), sized to the scene box.
  void FitToScene(bool reset);
  // u from the world axis least aligned with the normal.
  void ResetInPlaneAxis();
  void Flip();
  void SyncFromKernel();
  // The plane drag of the cross-section mouse action; false when nothing moved.
  bool DragPlaneByMouse(short x, short y);
  // Starts a plane drag at the pointer.
  void StartPlaneDrag(short x, short y);
  // The camera navigation's cross-section drag (mouse action 9).
  void BeginPlaneDrag(int x, int y) override { StartPlaneDrag(static_cast<short>(x), static_cast<short>(y)); }
  void DragPlane(int x, int y) override { DragPlaneByMouse(static_cast<short>(x), static_cast<short>(y)); }
  void EndPlaneDrag(int, int) override { planeDrag_ = dragging_ = false; }
  // The popup menu at (origin + (x, y)); false when it was dismissed.
  bool ShowContextMenu(HWND owner, POINT origin, int x, int y);
  void SetHandlesFromWindow(const GL_SpaceWindow& window);
  void OnSpaceWindowChanged(const GL_SpaceWindow& window);
  bool Update(const GL_SpaceWindow& window) override {
    OnSpaceWindowChanged(window);
    return true;
  }
  // Widens the box so that it holds the four corners.
  void ExtendBounds(double& minX, double& minY, double& minZ, double& maxX, double& maxY, double& maxZ) const;

  int HotPart() const { return hot_; }
  bool Capping() const { return capping_; }
  bool PlaneShown() const { return planeShown_; }
  void SetPlaneShown(bool shown) { planeShown_ = shown; }
  const GP_Point<double>& PlanePoint() const { return point_; }
  const GP_UnitVector<double>& Normal() const { return normal_; }
  const GP_UnitVector<double>& InPlaneAxis() const { return u_; }
  const GP_Point<double>& Handle(int part) const { return handles_[part - 1]; }
  double HandleSize() const { return size_; }
  const GL_SpaceWindow& SpaceWindow() const { return window_; }
  HMENU Menu() const { return menu_; }

 private:
  void PlaceHandles();
  void SetKernelPlane(int node);
  void TurnStep(const GP_Point<double>& target);

  HMENU menu_ = nullptr;
  bool capping_ = false;
  bool planeShown_ = true;
  OX_SceneGraph* scene_ = nullptr;
  short pointerX_ = -1, pointerY_ = -1;
  short lastX_ = -1, lastY_ = -1;
  GP_Point<double> point_;
  GP_UnitVector<double> normal_{0, 0, 1};
  GP_UnitVector<double> u_{0, 1, 0};
  GL_SpaceWindow window_;
  std::array<GP_Point<double>, 9> handles_{};
  double size_ = 0;
  int hot_ = kNone;
  std::unique_ptr<GL_TextLabel> label_;
};
