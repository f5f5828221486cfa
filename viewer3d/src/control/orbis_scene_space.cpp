// The Scene3DSpace property: the 3D space (the PMI model) the control
// holds. A new space takes over the annotation planes of the one held
// before, so that a host replacing the space keeps its annotations. The
// PMI's links back to the control are dropped when its window goes.
#include "import/sdk3d/sdk3d_interfaces.h"
#include "platform/com/variant.h"
#include "pmi/iks_pmi.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/control/orbis_pmi_links.h"

namespace {

// Adds every plane of `from` to `to` (items 1 to the count read first).
void MoveAnnotationPlanes(IKS_3DSpace& from, IKS_3DSpace& to) {
  ks::ComPtr<IKS_AnnotationPlanes> source, target;
  if (FAILED(from.get_AnnotationPlanes(source.Put())) || !source) return;
  if (FAILED(to.get_AnnotationPlanes(target.Put())) || !target) return;
  LONG count = 0;
  source->get_Count(&count);
  for (LONG i = 1; i <= count; ++i) {
    ks::ComPtr<IKS_AnnotationPlane> plane;
    if (FAILED(source->get_Item(i, plane.Put())) || !plane) continue;
    VARIANT item;
    VariantInit(&item);
    item.vt = VT_DISPATCH;
    item.pdispVal = plane.Get();
    target->Add(item);
  }
}

template <class Visit>
void ForEachPmiObject(IKS_3DSpace& space, const Visit& visit) {
  ks::ComPtr<IKS_AnnotationPlanes> planes;
  LONG count = 0;
  if (FAILED(space.get_AnnotationPlanes(planes.Put())) || !planes || FAILED(planes->get_Count(&count))) return;
  for (LONG i = 1; i <= count; ++i) {
    ks::ComPtr<IKS_AnnotationPlane> plane;
    if (FAILED(planes->get_Item(i, plane.Put())) || !plane) continue;
    ks::ComPtr<IKS_AnnotationPlanePrivate> inner;
    if (SUCCEEDED(plane->QueryInterface(ks::IidOf<IKS_AnnotationPlanePrivate>(), inner.PutVoid())) && inner)
      visit(inner.Get());
    ks::ComPtr<IKS_Annotations> annotations;
    LONG n = 0;
    if (FAILED(plane->get_Annotations(annotations.Put())) || !annotations || FAILED(annotations->get_Count(&n)))
      continue;
    for (LONG k = 1; k <= n; ++k) {
      ks::ComPtr<IKS_Annotation> a;
      ks::ComPtr<IKS_AnnotationPrivate> p;
      if (SUCCEEDED(annotations->get_Item(k, a.Put())) && a &&
          SUCCEEDED(a->QueryInterface(ks::IidOf<IKS_AnnotationPrivate>(), p.PutVoid())) && p)
        visit(p.Get());
    }
  }
}

}  // namespace

void OrbisUnlinkPmi(IUnknown* held) {
  ks::ComPtr<IKS_3DSpace> space;
  if (!held || FAILED(held->QueryInterface(ks::IidOf<IKS_3DSpace>(), space.PutVoid())) || !space) return;
  ForEachPmiObject(*space, [](auto* object) { object->SetOrbisLink(nullptr); });
}

HRESULT Orbis::get_Scene3DSpace(IDispatch** value) {
  if (!value) return E_POINTER;
  *value = nullptr;
  if (space_) space_->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(value));
  return S_OK;
}

HRESULT Orbis::put_Scene3DSpace(IDispatch* value) {
  ks::ComPtr<IKS_3DSpace> next;
  if (value) value->QueryInterface(ks::IidOf<IKS_3DSpace>(), next.PutVoid());
  ks::ComPtr<IKS_3DSpace> held = space_ ? space_.As<IKS_3DSpace>() : nullptr;
  // The same space again has its planes already; adding them to the
  // collection being read would never end.
  if (held && next && held.Get() != next.Get()) MoveAnnotationPlanes(*held, *next);
  space_ = next ? next.As<IUnknown>() : nullptr;
  return S_OK;
}
