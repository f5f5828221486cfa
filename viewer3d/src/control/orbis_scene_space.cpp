// The Scene3DSpace property: the 3D space (the PMI model) the control
// holds. A new space takes over the annotation planes of the one held
// before, so that a host replacing the space keeps its annotations.
#include "import/sdk3d/sdk3d_interfaces.h"
#include "platform/com/variant.h"
#include "pmi/iks_pmi.h"
#include "viewer3d/src/control/orbis.h"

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

}  // namespace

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
