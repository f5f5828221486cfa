// The IOrbis members that read the last pick result: each empties its
// out-parameters, then, once the control is initialised, hands out the
// slots' objects with a reference each.
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/objects/ks_point.h"

namespace {

// Both helpers accept a null out-pointer, so a caller may leave out any value it does not want.
void PickClear(IUnknown** out) {
  if (out) *out = nullptr;
}

// The temporary ComPtr takes its own reference and Detach passes that one to the caller, so the
// slot keeps its object and the caller must release what it receives. An empty slot writes
// nothing, which is why PickClear has to run first.
void PickHand(const ks::ComPtr<IUnknown>& slot, IUnknown** out) {
  if (out && slot) *out = ks::ComPtr<IUnknown>(slot).Detach();
}

}  // namespace

void Orbis::KeepPickedPoint(const GP_Point<double>& point, const GP_UnitVector<double>* normal) {
  ks::ComPtr<KS_Point> p = ks::MakeComObject<KS_Point>();
  p->set(point.x, point.y, point.z);
  picks_.point = ks::ComPtr<IUnknown>(p->Identity());
  // Emptied even when no normal is given; otherwise the new point would be paired with the normal
  // of an earlier pick.
  picks_.normal.Reset();
  if (normal) {
    ks::ComPtr<KS_Vector> v = ks::MakeComObject<KS_Vector>();
    v->set(normal->x, normal->y, normal->z);
    picks_.normal = ks::ComPtr<IUnknown>(v->Identity());
  }
}

void Orbis::KeepPickedNode(const WCHAR* guid, LONG element) {
  ks::ComPtr<IKS_Node> node = MakeNode(guid, element);
  // When MakeNode gives no node the slot is emptied, so the previous pick's node does not linger.
  picks_.node = node ? ks::ComPtr<IUnknown>(static_cast<IUnknown*>(node.Get())) : nullptr;
}

HRESULT Orbis::PickGetPoint(IUnknown** pointPicked) {
  PickClear(pointPicked);
  // The result is S_OK with or without a pick; a caller tells them apart by the null left in the
  // out-parameter.
  if (IsInitialized()) PickHand(picks_.point, pointPicked);
  return S_OK;
}

HRESULT Orbis::PickGetNode(IUnknown** pointNode) {
  PickClear(pointNode);
  if (IsInitialized()) PickHand(picks_.node, pointNode);
  return S_OK;
}

HRESULT Orbis::PickGetEdge(IUnknown** edge) {
  PickClear(edge);
  if (IsInitialized()) PickHand(picks_.edge, edge);
  return S_OK;
}

// An attached edge counts only beside the edge it is attached to.
HRESULT Orbis::PickGetAttachedEdge(IUnknown** edge) {
  PickClear(edge);
  if (IsInitialized() && picks_.edge) PickHand(picks_.attachedEdge, edge);
  return S_OK;
}

HRESULT Orbis::PickGetNormal(IUnknown** normalPicked) {
  PickClear(normalPicked);
  if (IsInitialized()) PickHand(picks_.normal, normalPicked);
  return S_OK;
}

HRESULT Orbis::PickGetMarkup(IUnknown** markup) {
  PickClear(markup);
  if (IsInitialized()) PickHand(picks_.markup, markup);
  return S_OK;
}

HRESULT Orbis::PickGetReferenceFrame(IUnknown** frame) {
  PickClear(frame);
  if (IsInitialized()) PickHand(picks_.frame, frame);
  return S_OK;
}

HRESULT Orbis::PickGetStraightEdge(IUnknown** start, IUnknown** end) {
  PickClear(start);
  PickClear(end);
  // Both ends or neither: with one slot empty, both out-parameters stay null.
  if (!IsInitialized() || !picks_.straightStart || !picks_.straightEnd) return S_OK;
  PickHand(picks_.straightStart, start);
  PickHand(picks_.straightEnd, end);
  return S_OK;
}

HRESULT Orbis::PickGetArc(IUnknown** centre, IUnknown** start, IUnknown** middle, IUnknown** end,
                          VARIANT_BOOL* fullCircle) {
  // Clearing comes before the early return below, so a missing arc reads as four nulls and
  // VARIANT_FALSE.
  for (IUnknown** out : {centre, start, middle, end}) PickClear(out);
  if (fullCircle) *fullCircle = VARIANT_FALSE;
  // An arc is handed out whole; one empty slot among the four holds back the other three and the
  // full-circle flag.
  if (!IsInitialized() || !picks_.arcStart || !picks_.arcEnd || !picks_.arcMiddle || !picks_.arcCentre) return S_OK;
  PickHand(picks_.arcCentre, centre);
  PickHand(picks_.arcStart, start);
  PickHand(picks_.arcMiddle, middle);
  PickHand(picks_.arcEnd, end);
  if (fullCircle && picks_.fullCircle) *fullCircle = VARIANT_TRUE;
  return S_OK;
}
