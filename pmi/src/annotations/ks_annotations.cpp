/*
 * Keeps the list of annotations in step with the plane pointer inside them. Add sets that pointer
 * once the base collection has taken the item, while Remove and Clear change the list first and
 * then let ForgetPlaneOf decide whether the pointer must go.
 */
#include "pmi/src/annotations/ks_annotations.h"

#include <memory>

namespace pmi {

HRESULT KS_Annotations::Add(VARIANT item, IKS_AnnotationPlane* plane) {
  ks::ComPtr<IKS_Annotation> added;
  if (const HRESULT hr = Append(item, std::addressof(added)); FAILED(hr)) return hr;
  ks::ComPtr<IKS_AnnotationPrivate> inner;
  // An item without the private interface stays in the list without being told its plane, and Add
  // still succeeds.
  if (SUCCEEDED(added->QueryInterface(ks::IidOf<IKS_AnnotationPrivate>(), inner.PutVoid())) && inner) {
    inner->put_AnnotationPlane(plane);
  }
  return S_OK;
}

void KS_Annotations::ForgetPlaneOf(IKS_Annotation* removed) {
  for (const ks::ComPtr<IKS_Annotation>& held : Snapshot())
    if (held.Get() == removed) return;
  ks::ComPtr<IKS_AnnotationPrivate> inner;
  ks::ComPtr<IKS_AnnotationPlane> plane;
  if (FAILED(removed->QueryInterface(ks::IidOf<IKS_AnnotationPrivate>(), inner.PutVoid())) || !inner ||
      FAILED(inner->get_AnnotationPlane(plane.Put())) || !plane)
    return;
  ks::ComPtr<IKS_Annotations> list;
  // An annotation since given to another plane's collection points at that plane, so its newer
  // link must survive a removal here.
  if (SUCCEEDED(plane->get_Annotations(list.Put())) && list.Get() == static_cast<IKS_Annotations*>(this))
    inner->put_AnnotationPlane(nullptr);
}

HRESULT KS_Annotations::Remove(VARIANT index) {
  ks::ComPtr<IKS_Annotation> removed;
  // ItemAt counts from one and a VT_INT index from zero, so index 0 fetches item 1. The reference
  // taken before the removal keeps the annotation alive for ForgetPlaneOf.
  if (index.vt == VT_INT && index.intVal >= 0) ItemAt(index.intVal + 1, removed.Put());
  const HRESULT hr = PmiCollection::Remove(index);
  if (SUCCEEDED(hr) && removed) ForgetPlaneOf(removed.Get());
  return hr;
}

HRESULT KS_Annotations::Clear() {
  const auto removed = Snapshot();
  const HRESULT hr = PmiCollection::Clear();
  // This must follow the base Clear: ForgetPlaneOf leaves alone an annotation it still finds in
  // the list.
  for (const ks::ComPtr<IKS_Annotation>& annotation : removed) ForgetPlaneOf(annotation.Get());
  return hr;
}

HRESULT KS_Annotations::InitializeRendering(IUnknown* control, IUnknown* textureManager, _KS_PointStruct baseX,
                                            _KS_PointStruct baseY, FrameAlignment horizontalAlignment,
                                            FrameAlignment verticalAlignment) {
  for (const ks::ComPtr<IKS_Annotation>& annotation : Snapshot()) {
    ks::ComPtr<IKS_AnnotationPrivate> inner;
    if (FAILED(annotation->QueryInterface(ks::IidOf<IKS_AnnotationPrivate>(), inner.PutVoid())) || !inner) continue;
    if (const HRESULT hr = inner->SetOrbisLink(control); FAILED(hr)) return hr;
    _KS_PointStruct position{};
    if (const HRESULT hr = annotation->get_Position(&position); FAILED(hr)) return hr;
    if (const HRESULT hr = inner->SetTextureManager(textureManager); FAILED(hr)) return hr;
    if (const HRESULT hr = inner->InitializeRendering(position, baseX, baseY, horizontalAlignment, verticalAlignment);
        FAILED(hr)) {
      return hr;
    }
  }
  return S_OK;
}

}  // namespace pmi
