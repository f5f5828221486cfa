// The click pick by picking type: PickAt runs the handler of the current
// type inside a scene bracket; each handler asks the scene link, keeps
// what it found as scripting objects in the pick slots, completes a
// pending view command or fires Pick with the picked node's id, and says
// whether something was picked. Positions are window pixels with y from
// the bottom of the drawing area.
#include <algorithm>

#include "platform/com/bstr.h"
#include "renderer/iks_graphics.h"
#include "utility/vel_error.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/picking/orbis_picking_codes.h"
#include "viewer3d/src/picking/pick_geometry.h"
#include "viewer3d/src/picking/pick_objects.h"

namespace orbis3d::pick_detail {
namespace {

// The node text used wherever a pick has no guid of its own, and also after a pick with an unknown
// picking type.
constexpr const WCHAR* kRootNode = u"0";
constexpr size_t kTooltipLength = 50;

// The pointer is borrowed from `text` and is valid only as long as that string lives unchanged.
const WCHAR* TextOf(const ks::Bstr& text) { return text.Get() ? text.Get() : kRootNode; }

}  // namespace
}  // namespace orbis3d::pick_detail

namespace opk = orbis3d::pick_detail;

void Orbis::PickAt(int x, int y, bool fire) {
  if (!renderer_) return;
  VARIANT_BOOL begun = VARIANT_FALSE;
  // A successful call is not enough, since `begun` tells whether the scene was really opened.
  // EndScene is reached only for a scene that was, which keeps the bracket balanced.
  if (FAILED(renderer_->BeginScene(VARIANT_TRUE, &begun)) || begun == VARIANT_FALSE) return;
  const bool picked = RunPickHandler(x, y, fire);
  renderer_->EndScene(VARIANT_FALSE);
  // The refresh is asked for after the bracket is closed, and only for a firing pick that found
  // something.
  if (picked && fire) Refresh();
}

// Both free edge types share one handler and differ only in the coplanar flag. Plain edges have no
// handler and report a miss, while an unknown type also resets the kept node to "0".
bool Orbis::RunPickHandler(int x, int y, bool fire) {
  using namespace orbis3d;
  switch (input_.pickingType) {
    case kPickPoints: return PickPoint(x, y, fire);
    case kPickParts: return PickPart(x, y, fire);
    case kPickMarkup: return PickMarkup(x, y, fire);
    case kPickStraightEdges: return PickStraightEdge(x, y, fire);
    case kPickArcs: return PickArc(x, y, fire);
    case kPickEdges: return false;
    case kPickPartPoints: return PickPartPoint(x, y, fire);
    case kPickScreenPoints: return PickScreenPoint(x, y, fire);
    case kPickReferenceFrames: return PickReferenceFrame(x, y, fire);
    case kPickPmi: return PickPMIAndSurface(x, y, fire);
    case kPickFreeFormEdge: return PickFreeEdge(x, y, fire, false);
    case kPickLastFreeFormEdge: return PickAttachedEdge(x, y, fire);
    case kPickCoplanarFreeFormEdge: return PickFreeEdge(x, y, fire, true);
    default:
      pickState_.node = opk::kRootNode;
      return false;
  }
}

// Without a scene the id is -1, the same value the part handlers fire for a miss.
void Orbis::FirePickOf(const WCHAR* guid) {
  events_.Fire_Pick(scene_ ? scene_->GetInternalIdFromGuid(guid, 0) : -1);
}

// The pair is what the next part pick uses to take the old highlight off, so the highlight must be
// removed before this overwrites it.
void Orbis::KeepPickedNodeText(const WCHAR* guid, LONG element) {
  pickState_.node = guid ? guid : opk::kRootNode;
  pickState_.element = element;
}

// A point pick found `point` on `guid`: kept, then the focus command it
// completes, else (firing) the Pick event.
bool Orbis::FinishPointPick(const GP_Point<double>& point, const WCHAR* guid, LONG element, bool fire) {
  KeepPickedNodeText(guid, element);
  // The slot is filled before the branch below, because the focus command takes its target from
  // it.
  picks_.point = orbis3d::NewScriptPoint(point);
  // The newest point goes to the front, and the earlier ones stay behind it.
  pickState_.highlight.insert(pickState_.highlight.begin(), point);
  if (pendingPick_ == orbis3d::kPendingFocusOnPoint) {
    // Taking a reference of its own keeps the point alive across PickingType, whatever that call
    // does to the pick slots.
    ks::ComPtr<IUnknown> target = picks_.point;
    PickingType(ks::Bstr(u"None"));
    LONG ignored = 0;
    ViewFocusOnPoint(0, target.Get(), &ignored);
  } else if (fire) {
    pickState_.geometry.push_back({point});
    FirePickOf(pickState_.node.c_str());
  }
  pendingPick_ = orbis3d::kPendingNone;
  return true;
}

bool Orbis::PickPoint(int x, int y, bool fire) {
  GP_Point<double> point;
  ks::Bstr node;
  LONG element = 0;
  // The node stays null when a frame origin, a markup point or an annotation gave the point, since
  // the probe names a node only for a scene hit. Such a pick is kept as node "0", element 0.
  if (!ProbeModelPoint(x, y, point, &node, &element)) return false;
  return FinishPointPick(point, opk::TextOf(node), element, fire);
}

bool Orbis::PickPartPoint(int x, int y, bool fire) {
  OX_Viewport* active = ActiveViewport();
  if (!scene_ || !active) return false;
  ks::Bstr node;
  int element = 0;
  GP_Point<double> point;
  GP_UnitVector<double> normal;
  if (!scene_->PickPointAndNormal(x, y, active->Record(), node.Out(), element, point, normal)) return false;
  // The normal is stored first so that it belongs to this pick when FinishPointPick runs the focus
  // command or fires the event. Unlike PickPoint, this handler asks the scene alone.
  picks_.normal = orbis3d::NewScriptVector(normal);
  return FinishPointPick(point, opk::TextOf(node), element, fire);
}

// The part element is shown selected when the kernel knows it; it is then
// the highlighted node.
bool Orbis::HighlightPickedPart(const WCHAR* guid) {
  // Callers have already tested scene_. On false nothing was highlighted and highlightedNode is
  // unchanged. Entity 0 is used throughout, so the part as a whole is selected and not the element
  // that was hit.
  ks::Bstr name;
  if (!scene_->GetNodeName(guid, 0, name.Out())) return false;
  ks::ComPtr<IKS_Node> node = MakeNode(guid, 0);
  if (!node) return false;
  HighlightElement(guid, 0);
  pickState_.highlightedNode = node;
  return true;
}

void Orbis::DropHighlightedPart() {
  if (!pickState_.highlightedNode) return;
  // The highlight is found through the kept node text, so this has to run before
  // KeepPickedNodeText stores the next pick.
  UnhighlightElement(pickState_.node.c_str(), 0);
  pickState_.highlightedNode.Reset();
}

bool Orbis::PickPart(int x, int y, bool fire) {
  OX_Viewport* active = ActiveViewport();
  if (!scene_ || !active) return false;
  try {
    if (pendingPick_ == orbis3d::kPendingPartTooltip) pickState_.tooltip.clear();
    if (pickState_.highlightedNode) UnhighlightElement(pickState_.node.c_str(), pickState_.element);
    ks::Bstr node;
    int element = 0;
    GP_Point<double> point;
    GP_UnitVector<double> normal;
    // A miss drops the node, fires -1 and redraws, but leaves pendingPick_ alone, so a waiting
    // view command can still be completed by the next click.
    if (!scene_->PickPointAndNormal(x, y, active->Record(), node.Out(), element, point, normal)) {
      pickState_.highlightedNode.Reset();
      if (fire) events_.Fire_Pick(-1);
      Redraw(true, 0);
      return false;
    }
    const WCHAR* guid = opk::TextOf(node);
    pickState_.highlight.clear();
    if (pendingPick_ == orbis3d::kPendingPartTooltip) {
      ks::Bstr name;
      // The tooltip was cleared on entry, so a node without a name leaves it empty. Longer names
      // are cut: 60 characters become the first 50. This branch highlights nothing and fills no
      // pick slot.
      if (scene_->GetNodeName(guid, element, name.Out()) && name.Get())
        pickState_.tooltip = ks::wstring(ks::BstrView(name.Get()).substr(0, opk::kTooltipLength));
      if (fire) FirePickOf(guid);
    } else if (HighlightPickedPart(guid)) {
      KeepPickedNodeText(guid, 0);
      picks_.point = orbis3d::NewScriptPoint(point);
      picks_.normal = orbis3d::NewScriptVector(normal);
      pickState_.highlight.insert(pickState_.highlight.begin(), point);
      if (pendingPick_ == orbis3d::kPendingFocusOnPart) {
        // The local reference keeps the part alive through the view command and the change of
        // picking type.
        ks::ComPtr<IKS_Node> part = pickState_.highlightedNode;
        LONG ignored = 0;
        ViewFocusOnPart(0, part.Get(), &ignored);
        PickingType(ks::Bstr(u"None"));
        // Highlighted again after both calls, so the part ends up selected whatever they did to
        // the display.
        HighlightElement(guid, 0);
        Redraw();
      } else {
        if (fire) {
          pickState_.geometry.push_back({point});
          FirePickOf(guid);
        }
        Redraw(true, 0);
        pendingPick_ = orbis3d::kPendingNone;
        return true;
      }
    }
    pendingPick_ = orbis3d::kPendingNone;
    return true;
  } catch (const VelError&) {
    // Catching the error here turns it into a miss and lets PickAt go on to its EndScene; an
    // exception passing through would leave the scene open.
    if (fire) events_.Fire_Pick(-1);
    Redraw(true, 0);
    return false;
  }
}

// The world point under (x, y) on the pick ray, as deep as the camera's
// target: on the plane through the target across a parallel view, at the
// target's distance from the eye in perspective.
bool Orbis::PickScreenPoint(int x, int y, bool fire) {
  OX_Viewport* active = ActiveViewport();
  if (!renderer_ || !active || !active->GetCamera()) return false;
  GL_Viewport& record = active->Record();
  double modelView[16], projection[16];
  std::copy_n(record.GetModelViewMatrix(), 16, modelView);
  std::copy_n(record.GetProjectionMatrix(), 16, projection);
  double wx = 0, wy = 0, wz = 0;
  renderer_->GetWorldCoordinates(x, y, record.GetClientX(), record.GetClientY(), record.GetClientWidth(),
                                 record.GetClientHeight(), modelView, projection, &wx, &wy, &wz);
  const GL_PickRay ray = record.GetPickRay(wx, wy, wz);
  const GL_Camera& camera = *active->GetCamera();
  // The distance to go along the ray, whose direction has to be of unit length. In a parallel view
  // a target 10 ahead of the ray's start and 3 to the side gives 10, as the dot product drops the
  // sideways part. In perspective an eye at (0,0,10) looking at the origin gives 10 for every
  // pixel.
  const double along = camera.IsParallel() ? (camera.GetTarget() - ray.point).Dot(ray.direction)
                                           : (camera.GetTarget() - camera.GetEye()).Length();
  const GP_Point<double> point = ray.point + ray.direction * along;
  picks_.point = orbis3d::NewScriptPoint(point);
  if (fire) {
    pickState_.geometry.push_back({point});
    // No node belongs to a free point in space, so the id is -1 although the pick succeeded.
    events_.Fire_Pick(-1);
  }
  pendingPick_ = orbis3d::kPendingNone;
  return true;
}

// A straight edge needs two points; fewer is a miss.
bool Orbis::PickStraightEdge(int x, int y, bool fire) {
  OX_Viewport* active = ActiveViewport();
  if (!scene_ || !active) return false;
  ks::Bstr node;
  int element = 0;
  OX_PointList points;
  orbis3d::SegmentEnds ends;
  // The second test runs only after a successful pick, so the ends are chosen from points the
  // scene has just delivered.
  if (!scene_->PickStraightEdge(x, y, active->Record(), node.Out(), element, points) ||
      !orbis3d::ChooseSegmentEnds(points, ends)) {
    pickState_.highlight.clear();
    return false;
  }
  // HoverEdge calls this with `fire` false and then reads the highlight to draw it. A firing pick
  // hands the points to the geometry list instead and empties the highlight.
  pickState_.highlight = points;
  if (fire) {
    pickState_.geometry.push_back(points);
    pickState_.highlight.clear();
    KeepPickedNodeText(opk::TextOf(node), element);
    picks_.straightStart = orbis3d::NewScriptPoint(ends.start);
    picks_.straightEnd = orbis3d::NewScriptPoint(ends.end);
    FirePickOf(pickState_.node.c_str());
    // Cleared only by a firing pick; moving the pointer over an edge must not cancel a waiting
    // command.
    pendingPick_ = orbis3d::kPendingNone;
  }
  return true;
}

// An arc needs three points; fewer is a miss.
bool Orbis::PickArc(int x, int y, bool fire) {
  OX_Viewport* active = ActiveViewport();
  if (!scene_ || !active) return false;
  ks::Bstr node;
  int element = 0;
  GP_Point<double> centre;
  OX_PointList points;
  orbis3d::ArcPoints arc;
  if (!scene_->PickArc(x, y, active->Record(), node.Out(), element, centre, points) ||
      !orbis3d::ChooseArcPoints(points, arc)) {
    pickState_.highlight.clear();
    return false;
  }
  pickState_.highlight = points;
  if (fire) {
    pickState_.geometry.push_back(points);
    pickState_.highlight.clear();
    KeepPickedNodeText(opk::TextOf(node), element);
    picks_.arcStart = orbis3d::NewScriptPoint(arc.start);
    picks_.arcEnd = orbis3d::NewScriptPoint(arc.end);
    picks_.arcMiddle = orbis3d::NewScriptPoint(arc.middle);
    // The centre comes from the scene's own answer, while the other three points are chosen from
    // the arc's point list.
    picks_.arcCentre = orbis3d::NewScriptPoint(centre);
    picks_.fullCircle = arc.fullCircle;
    FirePickOf(pickState_.node.c_str());
    pendingPick_ = orbis3d::kPendingNone;
  }
  return true;
}

bool Orbis::PickFreeEdge(int x, int y, bool fire, bool coplanar) {
  OX_Viewport* active = ActiveViewport();
  if (!scene_ || !active) return false;
  ks::ComPtr<IKS_FreeEdge> edge;
  ks::Bstr guid;
  // Success without an edge counts as a miss too. A miss leaves picks_.edge as it was, and
  // HoverFreeEdge relies on this to keep the last edge shown.
  if (!scene_->PickKernelEdge(x, y, active->Record(), guid.Out(), edge.Put()) || !edge) return false;
  edge->put_Coplanarity(coplanar ? VARIANT_TRUE : VARIANT_FALSE);
  // The slot is filled even when `fire` is false, so hovering alone already changes the current
  // edge that PickAttachedEdge builds on.
  picks_.edge = ks::ComPtr<IUnknown>(static_cast<IUnknown*>(edge.Get()));
  KeepPickedNodeText(opk::TextOf(guid), 0);
  if (fire) FirePickOf(pickState_.node.c_str());
  return true;
}

bool Orbis::PickAttachedEdge(int x, int y, bool fire) {
  OX_Viewport* active = ActiveViewport();
  // An edge must have been picked or hovered before; with none in the slot there is nothing to
  // attach to and the pick is a miss.
  ks::ComPtr<IKS_FreeEdge> current = picks_.edge.As<IKS_FreeEdge>();
  if (!scene_ || !active || !current) return false;
  ks::ComPtr<IKS_FreeEdge> attached;
  if (scene_->PickAttachedEdge(current.Get(), x, y, active->Record(), attached.Put()) && attached) {
    picks_.attachedEdge = ks::ComPtr<IUnknown>(static_cast<IUnknown*>(attached.Get()));
    if (fire) FirePickOf(opk::kRootNode);
    return true;
  }
  // Clicking the current edge itself, with no attached edge found, completes it. Pick is fired,
  // yet the result is false, so PickAt does not refresh. Hovering cannot complete an edge because
  // `fire` is tested first.
  if (fire && scene_->IsOnFreeEdge(current.Get(), x, y, active->Record())) {
    current->SetComplete();
    FirePickOf(opk::kRootNode);
  }
  return false;
}

HRESULT Orbis::GeneratePickingOn(LONG x, LONG y) {
  if (!renderer_) return S_OK;
  LONG height = 0;
  renderer_->GetViewportHeight(&height);
  // Window y runs down while the picks count up from the bottom: y 100 in a viewport 600 high
  // becomes 500. The caller gets S_OK whether or not anything was picked.
  PickAt(x, height - y, true);
  return S_OK;
}
