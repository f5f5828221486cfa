// OX_NodeManipulator: the widget with which the user moves or turns one
// part by hand: a box of 18 handles around the part's bounding box in a
// reference frame. The six face handles move the part along their axis,
// the twelve edge handles turn it about the axis of their edge through
// the box centre. Each drag step goes to the observers as an incremental
// world transform; the label shows the distance or angle travelled.
//
//   OX_NodeManipulator widget(&host);
//   widget.Attach(node, frame, &box);         // box: the node's box in the frame
//   widget.AddObserver(&part);                // applies each step to the part
//   widget.SetVisible(true);
//   ... HitTest, SetDragging(true), Drag(ray) ..., SetDragging(false)
//   float value; int kind = widget.GetLastMove(value);   // 0 moved, 1 turned
//
// The widget holds its node with a reference, given back when it is
// attached again or destroyed.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "platform/com/comptr.h"
#include "utility/gp_frame.h"
#include "utility/gp_transform.h"
#include "utility/vel_observable.h"
#include "viewer3d/gl/gl_text_label.h"
#include "viewer3d/iks_node.h"
#include "viewer3d/widgets/ox_manipulator_base.h"

// The part's bounding box in the reference frame.
struct OX_NodeBox {
  GP_Point<double> minimum, maximum;
};

class OX_NodeManipulator : public OX_ManipulatorBase, public VelObservable<GP_Transform<double>> {
 public:
  static constexpr int kHandles = 18;
  static constexpr int kMoveHandles = 6;
  // A turn snaps to the start direction and the two quarter turns within
  // this cosine (about 5.1 degrees), never to the half turn.
  static constexpr double kSnapCosine = 0.996;

  explicit OX_NodeManipulator(OX_WidgetHost* host);

  // Keeps the node and the frame; a null box (a node without a scene or
  // with node id -1) leaves an empty box at the frame's origin.
  void Attach(IKS_Node* node, const GP_Frame<double>& frame, const OX_NodeBox* box);

  void Update() override;
  bool HitTest(const GL_Viewport& viewport, int x, int y) override;
  void DrawHighlight(IKSGraphics* renderer) override;
  void Draw(IKSGraphics* renderer) override;
  void Drag(const GL_PickRay& ray) override;
  void SetVisible(bool visible) override;
  void SetDragging(bool dragging) override;
  bool IsHot() const override { return visible_ && hot_ != -1; }

  void NotifyTransform() { NotifyObservers(worldStep_); }
  // The last move kind (-1 none, 0 a translation, 1 a rotation) and its
  // value: the distance in the current unit or the angle in degrees.
  int GetLastMove(float& value) const {
    value = lastValue_;
    return lastKind_;
  }

  IKS_Node* Node() const { return node_.Get(); }
  int HotHandle() const { return hot_; }
  int ActiveHandle() const { return active_; }
  // World coordinates of a handle, the box centre and the drag start.
  GP_Point<double> HandleInWorld(int index) const { return frame_.ToWorld(handles_[index]); }
  GP_Point<double> CentreInWorld() const { return frame_.ToWorld(centre_); }
  const GP_Transform<double>& WorldStep() const { return worldStep_; }
  const GL_TextLabel* Label() const { return label_.get(); }

 private:
  void PlaceHandles();
  GP_UnitVector<double> MoveAxis(int handle) const;
  GP_UnitVector<double> PlaneNormal(int handle, const GP_Point<double>& h, const GL_PickRay& ray) const;
  void MoveStep(const GP_Point<double>& h, const GL_PickRay& ray);
  void TurnStep(const GP_Point<double>& h, const GP_Point<double>& c, const GP_UnitVector<double>& n);
  void DrawTurnFeedback(IKSGraphics& r);
  void DrawMoveFeedback(IKSGraphics& r);
  void DrawLabel(IKSGraphics& r, const ks::wstring& text);
  void HighlightMove(IKSGraphics& r);
  void HighlightTurn(IKSGraphics& r);

  ks::ComPtr<IKS_Node> node_;
  GP_Frame<double> frame_;
  int lastKind_ = -1;
  float lastValue_ = 0.0f;
  GP_Transform<double> worldStep_, frameStep_;
  int hot_ = -1, active_ = -1;
  std::array<GP_Point<double>, kHandles> handles_{};
  std::array<GP_Point<double>, 8> corners_{};
  GP_Point<double> dragStart_;
  GP_Point<double> minimum_, maximum_, centre_;
  GP_Frame<double> widgetFrame_;
  double extents_[3] = {0, 0, 0};
  GP_Point<double> dragPoint_;
  double diagonal_ = 0;
  double margin_ = 0;  // a tenth of the part's own box diagonal
  std::unique_ptr<GL_TextLabel> label_;
  // The angle display's tracking during one drag (per widget).
  std::optional<GP_UnitVector<double>> referenceAxis_;
  double lastAngle_ = 0;
};
