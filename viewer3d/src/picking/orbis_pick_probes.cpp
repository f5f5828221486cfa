// What lies under the pointer without a click: the model point the Points
// pick and its hover find (a reference frame's origin before a markup
// point, the model and an annotation), markups, reference frames and PMI,
// the pick by PMI and surface that completes the look-at commands, and
// the hover feedback with its exclusive-or highlight. Positions are window
// pixels with y from the bottom of the drawing area.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "import/sdk3d/sdk3d_interfaces.h"
#include "markups/iks_markup.h"
#include "platform/com/bstr.h"
#include "platform/com/safearray.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "renderer/iks_graphics.h"
#include "utility/vel_error.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/picking/orbis_picking_codes.h"
#include "viewer3d/src/picking/pick_geometry.h"
#include "viewer3d/src/picking/pick_objects.h"

namespace orbis3d::probe_detail {
namespace {

// Hits farther along the pick ray than this are not counted.
constexpr double kFarthestHit = 1000000.0;
// Applied only while the highlight is drawn; DrawPickHighlight sets the width back to 1
// afterwards.
constexpr float kHighlightWidth = 3.0f;

_KS_PointStruct Struct(const GP_Point<double>& p) { return _KS_PointStruct{p.x, p.y, p.z}; }
GP_Point<double> PointOf(const _KS_PointStruct& p) { return GP_Point<double>(p.x, p.y, p.z); }

// Reading stops at the first coordinate that fails, so `out` may be partly overwritten when the
// result is false and must not be used then.
bool ReadPoint(IKS_Point* p, GP_Point<double>& out) {
  return p && SUCCEEDED(p->get_x(&out.x)) && SUCCEEDED(p->get_y(&out.y)) && SUCCEEDED(p->get_z(&out.z));
}

// The pick slots hold plain IUnknown pointers, so the vector interface has to be asked for first.
// As with ReadPoint, `out` counts only when the result is true.
bool ReadVector(IUnknown* object, GP_Vector<double>& out) {
  ks::ComPtr<IKS_Vector> v;
  if (!object || FAILED(object->QueryInterface(ks::IidOf<IKS_Vector>(), v.PutVoid())) || !v) return false;
  return SUCCEEDED(v->get_x(&out.x)) && SUCCEEDED(v->get_y(&out.y)) && SUCCEEDED(v->get_z(&out.z));
}

// The points of a free edge, read as a flat array of x, y, z triples.
std::vector<GP_Point<double>> EdgePoints(IKS_FreeEdge* edge) {
  std::vector<GP_Point<double>> points;
  // The array belongs to this function once GetPoints has succeeded, so it is destroyed below even
  // when its data cannot be accessed.
  SAFEARRAY* array = nullptr;
  if (!edge || FAILED(edge->GetPoints(&array)) || !array) return points;
  double* values = nullptr;
  if (SUCCEEDED(SafeArrayAccessData(array, reinterpret_cast<void**>(&values))) && values) {
    const ULONG count = array->rgsabound[0].cElements;
    // An incomplete triple at the end is dropped: 7 values give two points. The test adds to `i`
    // rather than subtracting from the unsigned `count`, which would wrap round for an empty
    // array.
    for (ULONG i = 0; i + 2 < count; i += 3) points.emplace_back(values[i], values[i + 1], values[i + 2]);
    // The access lock has to be released first, since SafeArrayDestroy refuses a locked array.
    SafeArrayUnaccessData(array);
  }
  SafeArrayDestroy(array);
  return points;
}

// Two null edges are not the same here; HoverFreeEdge tests for that case itself.
bool SameEdge(IKS_FreeEdge* a, IKS_FreeEdge* b) {
  if (!a || !b) return false;
  VARIANT_BOOL same = VARIANT_FALSE;
  return SUCCEEDED(a->IsEqual(b, &same)) && same == VARIANT_TRUE;
}

}  // namespace
}  // namespace orbis3d::probe_detail

namespace opr = orbis3d::probe_detail;

// --- the ray under the pointer ---------------------------------------------------

bool Orbis::PickRayAt(int x, int y, OX_Viewport& viewport, GL_PickRay& ray) {
  if (!renderer_) return false;
  GL_Viewport& record = viewport.Record();
  double modelView[16], projection[16];
  std::copy_n(record.GetModelViewMatrix(), 16, modelView);
  std::copy_n(record.GetProjectionMatrix(), 16, projection);
  double wx = 0, wy = 0, wz = 0;
  // The pixel becomes a world point through copies of the viewport's two matrices, and the
  // viewport then makes the ray through that point. On failure `ray` is left unwritten.
  if (FAILED(renderer_->GetWorldCoordinates(x, y, record.GetClientX(), record.GetClientY(), record.GetClientWidth(),
                                            record.GetClientHeight(), modelView, projection, &wx, &wy, &wz)))
    return false;
  ray = record.GetPickRay(wx, wy, wz);
  return true;
}

// --- model points ----------------------------------------------------------------

bool Orbis::ProbeModelPoint(int x, int y, GP_Point<double>& point, ks::Bstr* node, LONG* element) {
  OX_Viewport* active = ActiveViewport();
  if (!active) return false;
  // The sources are asked in a fixed order and the first that answers wins, even if a later one
  // lies nearer. A hit here leaves `node` and `element` untouched, so the caller's initial values
  // stand.
  if (FrameOriginUnder(x, y, point) || PickMarkupPoint(x, y, point)) return true;
  if (scene_) {
    int entity = 0;
    ks::Bstr guid;
    if (scene_->PickPoint(x, y, active->Record(), guid.Out(), entity, point)) {
      // ProbePoint passes null for both, as the hover needs only the position.
      if (node) *node = std::move(guid);
      if (element) *element = entity;
      return true;
    }
  }
  double distance = 0;
  GP_Point<double> hit;
  // Reached without a scene as well, so annotations can be probed when no model is loaded.
  if (AnnotationUnder(x, y, *active, distance, hit)) {
    point = hit;
    return true;
  }
  return false;
}

bool Orbis::ProbePoint(int x, int y, GP_Point<double>& point) { return ProbeModelPoint(x, y, point, nullptr, nullptr); }

// The origin of the last frame in the list whose origin (Picked 1) is under
// the pointer; the frames' own picked marks are their business.
bool Orbis::FrameOriginUnder(int x, int y, GP_Point<double>& origin) {
  OX_Viewport* active = ActiveViewport();
  // BeginViewportWorld is the last condition, so no early return leaves the world open. For the
  // same reason the loop below uses `continue` and has no return before EndViewportWorld.
  if (!active || frameList_.empty() || !BeginViewportWorld(*active, true)) return false;
  bool found = false;
  for (const ks::ComPtr<IKS_ReferenceFrame>& frame : frameList_) {
    ks::ComPtr<IKS_RefFramePrivate> inside = frame.As<IKS_RefFramePrivate>();
    VARIANT_BOOL hit = VARIANT_FALSE;
    // This call has to come before get_Picked, which then tells what part of the frame was hit.
    // The loop does not stop at a hit, which is why the last matching frame gives the result.
    if (!inside || FAILED(inside->CheckPickingOn(x, y, &hit)) || hit != VARIANT_TRUE) continue;
    LONG part = 0;
    ks::ComPtr<IKS_Point> at;
    if (SUCCEEDED(frame->get_Picked(&part)) && part == 1 && SUCCEEDED(frame->GetOrigin(nullptr, at.Put())) &&
        opr::ReadPoint(at.Get(), origin))
      found = true;
  }
  EndViewportWorld(*active, true, false);
  return found;
}

// --- markups and reference frames ------------------------------------------------------

bool Orbis::PickMarkupPoint(int x, int y, GP_Point<double>& point) {
  if (!markupGraph_) return false;
  double px = 0, py = 0, pz = 0;
  VARIANT_BOOL hit = VARIANT_FALSE;
  // `point` is written only after a confirmed hit, so a miss leaves the caller's value for the
  // next source in ProbeModelPoint.
  if (FAILED(markupGraph_->PickPoint(x, y, &px, &py, &pz, &hit)) || hit != VARIANT_TRUE) return false;
  point = GP_Point<double>(px, py, pz);
  return true;
}

bool Orbis::PickMarkup(int x, int y, bool select) {
  // A click may create the markup graph, whereas PickMarkupPoint looks only in one that already
  // exists.
  if (!CreateMarkupGraph()) return false;
  ks::ComPtr<IUnknown> under;
  if (FAILED(markupGraph_->GetUnder2DPos(x, y, under.Put())) || !under) return false;
  ks::ComPtr<IKS_Markup> markup = under.As<IKS_Markup>();
  if (!markup) return false;
  picks_.markup = ks::ComPtr<IUnknown>(static_cast<IUnknown*>(markup.Get()));
  if (select) {
    // The -1 is what gets fired if the markup does not deliver its id.
    LONG id = -1;
    markup->GetID(&id);
    events_.Fire_Pick(id);
  }
  pendingPick_ = orbis3d::kPendingNone;
  // Forgetting the hover marker makes the next HoverPoint draw it afresh instead of taking it as
  // still on screen. The window is then invalidated without erasing its background.
  pickState_.hoverShown = false;
  if (ControlWindow()) InvalidateRect(ControlWindow(), nullptr, FALSE);
  return true;
}

bool Orbis::PickReferenceFrame(int x, int y, bool select) {
  OX_Viewport* active = ActiveViewport();
  if (!active || !BeginViewportWorld(*active, true)) return false;
  bool picked = false;
  // The loop goes on after a hit. Where frames overlap, Pick is fired for each one hit and the
  // slot keeps the last.
  for (const ks::ComPtr<IKS_ReferenceFrame>& frame : frameList_) {
    ks::ComPtr<IKS_RefFramePrivate> inside = frame.As<IKS_RefFramePrivate>();
    VARIANT_BOOL hit = VARIANT_FALSE;
    if (!inside || FAILED(inside->CheckPickingOn(x, y, &hit)) || hit != VARIANT_TRUE) continue;
    picks_.frame = ks::ComPtr<IUnknown>(static_cast<IUnknown*>(frame.Get()));
    if (select) {
      LONG id = 0;
      frame->get_id(&id);
      events_.Fire_Pick(id);
    }
    picked = true;
  }
  EndViewportWorld(*active, true, false);
  return picked;
}

// --- PMI -------------------------------------------------------------------------------

void Orbis::ClearPMIPick() {
  pickedAnnotation_.Reset();
  pickedAnnotationPlane_.Reset();
}

// Leaves at most one of the two set, and the annotation wins if both are given. Passing two nulls
// just clears the pick.
void Orbis::SetPMIPick(IKS_Annotation* annotation, IKS_AnnotationPlane* plane) {
  ClearPMIPick();
  if (annotation) pickedAnnotation_ = ks::ComPtr<IKS_Annotation>(annotation);
  else if (plane) pickedAnnotationPlane_ = ks::ComPtr<IKS_AnnotationPlane>(plane);
}

// The nearest annotation and annotation plane the pick ray meets within
// the farthest hit; false without a PMI document.
bool Orbis::NearestPMI(int x, int y, OX_Viewport& viewport, PMIHits& hits) {
  ks::ComPtr<IKS_3DSpace> space = space_.As<IKS_3DSpace>();
  ks::ComPtr<IKS_AnnotationPlanes> planes;
  GL_PickRay ray;
  if (!renderer_ || !space || FAILED(space->get_AnnotationPlanes(planes.Put())) || !planes ||
      !PickRayAt(x, y, viewport, ray))
    return false;
  const GP_Point<double> start = ray.point;
  // The intersection calls take two end points, so the ray is cut to a segment of 1,000,000 units.
  const GP_Point<double> end = start + ray.direction * opr::kFarthestHit;
  // Starting at the limit and comparing with a strict less-than drops hits at or beyond it and
  // lets the first of equals stay: distances 12, 7, 7 keep the second. Only the distances are set
  // here, so the caller has to pass fresh PMIHits.
  hits.annotationDistance = hits.planeDistance = opr::kFarthestHit;
  LONG planeCount = 0;
  planes->get_Count(&planeCount);
  // The collections count from 1, so the last valid index is the count itself.
  for (LONG i = 1; i <= planeCount; ++i) {
    ks::ComPtr<IKS_AnnotationPlane> plane;
    if (FAILED(planes->get_Item(i, plane.Put())) || !plane) continue;
    ks::ComPtr<IKS_Annotations> annotations;
    LONG count = 0;
    // `count` stays 0 when the plane has no annotation collection, which keeps the loop below from
    // using a null pointer.
    if (SUCCEEDED(plane->get_Annotations(annotations.Put())) && annotations) annotations->get_Count(&count);
    for (LONG j = 1; j <= count; ++j) {
      ks::ComPtr<IKS_Annotation> annotation;
      if (FAILED(annotations->get_Item(j, annotation.Put())) || !annotation) continue;
      ks::ComPtr<IKS_AnnotationPrivate> inside = annotation.As<IKS_AnnotationPrivate>();
      _KS_PointStruct at{};
      VARIANT_BOOL hit = VARIANT_FALSE;
      if (!inside || FAILED(inside->LineIntersectsMarkup(opr::Struct(start), opr::Struct(end), &at, &hit)) ||
          hit != VARIANT_TRUE)
        continue;
      const double d = start.Distance(opr::PointOf(at));
      if (d < hits.annotationDistance) {
        hits.annotationDistance = d;
        hits.annotation = annotation;
        hits.annotationPoint = opr::PointOf(at);
      }
    }
    // The plane is tested on its own, even if it has no annotations. Its distance is tracked apart
    // from theirs, so a nearer plane does not displace an annotation; the caller chooses.
    ks::ComPtr<IKS_AnnotationPlanePrivate> inside = plane.As<IKS_AnnotationPlanePrivate>();
    _KS_PointStruct at{};
    VARIANT_BOOL hit = VARIANT_FALSE;
    if (inside && SUCCEEDED(inside->LineIntersectsPlane(opr::Struct(start), opr::Struct(end), &at, &hit)) &&
        hit == VARIANT_TRUE) {
      const double d = start.Distance(opr::PointOf(at));
      if (d < hits.planeDistance) {
        hits.planeDistance = d;
        hits.plane = plane;
      }
    }
  }
  // True means only that the search could be made. Callers have to look at the two pointers to
  // learn whether anything was hit.
  return true;
}

bool Orbis::PickPMI(int x, int y, OX_Viewport& viewport, double* distance, GP_Point<double>* hit, bool keepBoth) {
  if (!renderer_ || !space_) return false;
  // Clearing first means that a failed search leaves no pick from an earlier position.
  ClearPMIPick();
  PMIHits hits;
  if (!NearestPMI(x, y, viewport, hits)) return false;
  // The point is given for annotations only; a plane hit leaves the caller's value.
  if (hit && hits.annotation) *hit = hits.annotationPoint;
  if (keepBoth) {
    pickedAnnotation_ = hits.annotation;
    pickedAnnotationPlane_ = hits.plane;
    // With both kept, the distance reported is the plane's. It is still the farthest-hit limit if
    // no plane was met.
    if (distance) *distance = hits.planeDistance;
  } else if (hits.annotation) {
    // An annotation is preferred whatever its depth: with an annotation at 50 and a plane at 20,
    // the annotation is picked and 50 is reported.
    SetPMIPick(hits.annotation.Get(), nullptr);
    if (distance) *distance = hits.annotationDistance;
  } else if (hits.plane) {
    SetPMIPick(nullptr, hits.plane.Get());
    if (distance) *distance = hits.planeDistance;
  }
  return pickedAnnotation_ || pickedAnnotationPlane_;
}

// An annotation's point under the pointer, for the point probes; the PMI
// pick stays as it was.
bool Orbis::AnnotationUnder(int x, int y, OX_Viewport& viewport, double& distance, GP_Point<double>& point) {
  if (!space_) return false;
  PMIHits hits;
  // The search is called directly because PickPMI would clear the current pick. A plane without an
  // annotation is no hit here.
  if (!NearestPMI(x, y, viewport, hits) || !hits.annotation) return false;
  distance = hits.annotationDistance;
  point = hits.annotationPoint;
  return true;
}

// The model point against the PMI pick: the nearer one stays.
void Orbis::ResolvePMIAgainstScene(int x, int y, OX_Viewport& viewport, const GP_Point<double>& scenePoint,
                                   double pmiDistance) {
  // There is something to decide only when both a PMI pick and a highlighted part exist.
  if (!(pickedAnnotation_ || pickedAnnotationPlane_) || !pickState_.highlightedNode) return;
  GL_PickRay ray;
  if (!PickRayAt(x, y, viewport, ray)) return;
  const double d = ray.point.Distance(scenePoint);
  // With the part at 30 and an annotation at 12, the part is released. At equal distance the
  // annotation goes instead, and a picked plane gives way to the part at any depth.
  if (d > pmiDistance && !pickedAnnotationPlane_) ReleaseHighlightedNode();
  else ClearPMIPick();
}

void Orbis::ResetPMIDisplayStates() {
  ks::ComPtr<IKS_3DSpace> space = space_.As<IKS_3DSpace>();
  ks::ComPtr<IKS_AnnotationPlanes> planes;
  LONG planeCount = 0;
  if (!space || FAILED(space->get_AnnotationPlanes(planes.Put())) || !planes || FAILED(planes->get_Count(&planeCount)))
    return;
  for (LONG i = 1; i <= planeCount; ++i) {
    ks::ComPtr<IKS_AnnotationPlane> plane;
    if (FAILED(planes->get_Item(i, plane.Put())) || !plane) continue;
    // Set before the annotations are read, so a plane whose annotations cannot be listed is still
    // reset before the loop moves on.
    plane->put_DisplayState(PMIDisplayNormal);
    ks::ComPtr<IKS_Annotations> annotations;
    LONG count = 0;
    if (FAILED(plane->get_Annotations(annotations.Put())) || !annotations || FAILED(annotations->get_Count(&count)))
      continue;
    for (LONG j = 1; j <= count; ++j) {
      ks::ComPtr<IKS_Annotation> annotation;
      if (SUCCEEDED(annotations->get_Item(j, annotation.Put())) && annotation)
        annotation->put_DisplayState(PMIDisplayNormal);
    }
  }
}

bool Orbis::PickPMIAndSurface(int x, int y, bool fire) {
  OX_Viewport* active = ActiveViewport();
  if (!scene_ || !active) return false;
  try {
    if (pendingPick_ == orbis3d::kPendingPartTooltip) pickState_.tooltip.clear();
    if (pickState_.highlightedNode || pickedAnnotation_ || pickedAnnotationPlane_) {
      ClearPMIPick();
      // Has to come before the new node text is kept below, because it finds the old highlight
      // through that text.
      DropHighlightedPart();
    }
    ks::Bstr node;
    int element = 0;
    GP_Point<double> point;
    GP_UnitVector<double> normal;
    // The result is held rather than acted on at once, since a PMI hit without a surface is also a
    // pick.
    const bool surface = scene_->PickPointAndNormal(x, y, active->Record(), node.Out(), element, point, normal);
    pickState_.highlight.clear();
    // The outcome is read from the two members below. With `keepBoth` false, at most one of them
    // is set.
    PickPMI(x, y, *active, nullptr, nullptr, false);
    const bool pmi = pickedAnnotation_ || pickedAnnotationPlane_;
    if (!surface && !pmi) {
      if (fire) events_.Fire_Pick(-1);
      return false;
    }
    if (surface) {
      const WCHAR* guid = node.Get() ? node.Get() : u"0";
      if (HighlightPickedPart(guid)) {
        KeepPickedNodeText(guid, 0);
        picks_.point = orbis3d::NewScriptPoint(point);
        picks_.normal = orbis3d::NewScriptVector(normal);
        // Pick is fired for a highlighted surface only. A hit on PMI alone is announced through
        // CompleteLookAt, and only if a matching command was waiting.
        if (fire) FirePickOf(guid);
      }
    }
    // Comes after the slots are filled, because the look-at commands read the point, normal and
    // annotation from there.
    CompleteLookAt();
    return true;
  } catch (const VelError&) {
    if (fire) events_.Fire_Pick(-1);
    Redraw(true, 0);
    return false;
  }
}

// The look-at command a PMI pick was waiting for, when its object was found.
void Orbis::CompleteLookAt() {
  // The command is read once, before PickingType is called, so a change that call makes to
  // pendingPick_ cannot affect the choice.
  const int pending = pendingPick_;
  LONG ignored = 0;
  if (pending == orbis3d::kPendingLookAtNormal && picks_.point && picks_.normal) {
    GP_Point<double> p;
    GP_Vector<double> n;
    ks::ComPtr<IKS_Point> point = picks_.point.As<IKS_Point>();
    // Returning here leaves the command pending and sends no completion event. The coordinates are
    // copied to locals before PickingType is called, so the view command does not depend on the
    // slots.
    if (!opr::ReadPoint(point.Get(), p) || !opr::ReadVector(picks_.normal.Get(), n)) return;
    PickingType(ks::Bstr(u"None"));
    ViewLookAtPoint(0, p.x, p.y, p.z, n.x, n.y, n.z);
  } else if (pending == orbis3d::kPendingLookAtAnnotation && pickedAnnotation_) {
    // The local reference keeps the annotation alive even if the change of picking type drops the
    // current PMI pick. The plane below is held for the same reason.
    ks::ComPtr<IKS_Annotation> annotation = pickedAnnotation_;
    PickingType(ks::Bstr(u"None"));
    ViewLookAtAnnotation(0, annotation.Get(), &ignored);
  } else if (pending == orbis3d::kPendingLookAtAnnotationPlane && pickedAnnotationPlane_) {
    ks::ComPtr<IKS_AnnotationPlane> plane = pickedAnnotationPlane_;
    PickingType(ks::Bstr(u"None"));
    ViewLookAtAnnotationPlane(0, plane.Get(), &ignored);
  } else {
    // The object found is not the one the command needs, so the command goes on waiting.
    return;
  }
  pendingPick_ = orbis3d::kPendingNone;
  events_.Fire_MouseAction(u"LOOK_AT_COMMAND_COMPLETE");
}

// --- hover feedback --------------------------------------------------------------------

void Orbis::DrawPickHighlight(const std::vector<GP_Point<double>>* points) {
  if (!renderer_) return;
  // A null argument means the highlight kept by the last pick.
  const std::vector<GP_Point<double>>& line = points ? *points : pickState_.highlight;
  IKSGraphics& r = *renderer_.Get();
  // All points are converted to screen positions before screen space is switched on, so the
  // conversion still works with the world's transforms.
  std::vector<std::array<double, 3>> screen(line.size());
  for (size_t i = 0; i < line.size(); ++i)
    r.GetScreenCoordinates(line[i].x, line[i].y, line[i].z, &screen[i][0], &screen[i][1], &screen[i][2]);
  r.EnableScreenSpace(VARIANT_FALSE);
  r.EnableRenderState(KSG_COLOR_LOGIC_OP);
  // Combined with white, exclusive-or flips each colour channel: 0x20 becomes 0xDF. Drawing the
  // same line again would restore the pixels.
  r.SetColorLogicOperator(KSG_XOR);
  r.SetLineWidth(opr::kHighlightWidth);
  r.BeginPrimitives(KSG_LINE_STRIP);
  r.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
  // The depth is fixed at -1 for each vertex, so the converted z value is not used.
  for (const auto& s : screen) r.AddVertex(static_cast<float>(s[0]), static_cast<float>(s[1]), -1.0f);
  r.EndPrimitives();
  r.SetLineWidth(1.0f);
  r.SetColorLogicOperator(KSG_SET);
  // The logic operation has to be switched off again, or whatever is drawn next would be combined
  // with the picture in the same way.
  r.DisableRenderState(KSG_COLOR_LOGIC_OP);
  r.DisableScreenSpace();
}

// The saved picture back over the viewport, then `draw`, shown.
void Orbis::RedrawHover(const std::function<void()>& draw) {
  OX_Viewport* active = ActiveViewport();
  VARIANT_BOOL begun = VARIANT_FALSE;
  if (!renderer_ || !active || FAILED(renderer_->BeginScene(VARIANT_TRUE, &begun)) || begun == VARIANT_FALSE) return;
  // Putting the saved picture back removes the previous hover mark, so marks do not pile up and a
  // `draw` that does nothing simply erases.
  if (picture_.Present()) picture_.PutBack(renderer_.Get());
  if (BeginViewportWorld(*active, true)) {
    draw();
    EndViewportWorld(*active, true, false);
  }
  // Reached even when the viewport's world could not be begun, because the scene was opened and
  // has to be closed.
  renderer_->EndScene(VARIANT_TRUE);
}

void Orbis::ShowPickHover(int pickType) {
  // The mouse position counts from the top and is flipped for the picks: y 30 in a height of 400
  // becomes 370.
  const int x = mouse_.x, y = height_ - mouse_.y;
  switch (pickType) {
    case orbis3d::kPickPoints: HoverPoint(x, y); break;
    case orbis3d::kPickStraightEdges:
    case orbis3d::kPickArcs: HoverEdge(x, y); break;
    case orbis3d::kPickFreeFormEdge:
    case orbis3d::kPickCoplanarFreeFormEdge: HoverFreeEdge(x, y, false); break;
    case orbis3d::kPickLastFreeFormEdge: HoverFreeEdge(x, y, true); break;
    default: break;
  }
}

void Orbis::HoverPoint(int x, int y) {
  GP_Point<double> point;
  const bool found = ProbePoint(x, y, point);
  // An unchanged point needs no redraw, and neither does the move from nothing to nothing below.
  // hoverPoint is meaningful only while hoverShown is set, so the flag is tested first.
  if (found && pickState_.hoverShown && point.IsEqual(pickState_.hoverPoint)) return;
  if (!found && !pickState_.hoverShown) return;
  RedrawHover([&] {
    // When nothing was found the callback draws nothing, and the redraw only takes the old marker
    // away.
    if (found) DrawPointMarker(true, point, false, point);
  });
  pickState_.hoverShown = found;
  if (found) pickState_.hoverPoint = point;
}

void Orbis::HoverEdge(int x, int y) {
  orbis3d::OrbisHoverSpot& spot = pickState_.edgeSpot;
  // Small movements are skipped only while an edge is highlighted. With none, each move probes
  // again, so an edge is found as soon as the pointer reaches it.
  if (!pickState_.highlight.empty() && orbis3d::StillNear(spot.x, spot.y, x, y)) return;
  spot = orbis3d::OrbisHoverSpot{static_cast<short>(x), static_cast<short>(y)};
  // This must be a copy, because the pick below overwrites the highlight. `now` is a reference to
  // the same member and shows the new content.
  const std::vector<GP_Point<double>> before = pickState_.highlight;
  if (input_.pickingType == orbis3d::kPickArcs) PickArc(x, y, false);
  else PickStraightEdge(x, y, false);
  const std::vector<GP_Point<double>>& now = pickState_.highlight;
  // Nothing is redrawn if both are empty or if both the first and last points agree; the points
  // between are not compared. Going from an edge to none does redraw, which erases the old line.
  if (before.empty() == now.empty() &&
      (now.empty() || (before.front().IsEqual(now.front()) && before.back().IsEqual(now.back()))))
    return;
  RedrawHover([&] {
    if (!now.empty()) DrawPickHighlight(&now);
  });
}

void Orbis::HoverFreeEdge(int x, int y, bool attached) {
  orbis3d::OrbisHoverSpot& spot = attached ? pickState_.attachedSpot : pickState_.freeEdgeSpot;
  // Unlike HoverEdge, a small movement is skipped whether or not an edge was found. Free and
  // attached edges each have their own spot, so one does not suppress the other.
  if (orbis3d::StillNear(spot.x, spot.y, x, y)) return;
  spot = orbis3d::OrbisHoverSpot{static_cast<short>(x), static_cast<short>(y)};
  ks::ComPtr<IUnknown>& slot = attached ? picks_.attachedEdge : picks_.edge;
  // Holds its own reference, so the old edge can still be compared after the pick has replaced the
  // slot through `slot`.
  const ks::ComPtr<IKS_FreeEdge> before = slot.As<IKS_FreeEdge>();
  if (attached) PickAttachedEdge(x, y, false);
  else PickFreeEdge(x, y, false, input_.pickingType == orbis3d::kPickCoplanarFreeFormEdge);
  const ks::ComPtr<IKS_FreeEdge> now = slot.As<IKS_FreeEdge>();
  // A miss leaves the slot as it was, so both sides are then the same edge and the highlight stays
  // on screen. The second test covers two empty slots, which SameEdge calls different.
  if (opr::SameEdge(before.Get(), now.Get()) || (!before && !now)) return;
  const std::vector<GP_Point<double>> points = opr::EdgePoints(now.Get());
  RedrawHover([&] {
    if (!points.empty()) DrawPickHighlight(&points);
  });
}
