/*
 * Adds annotations to a collection along with their plane, and readies the whole collection for
 * drawing by handing each annotation the control, the texture manager and its own position, in
 * that order around its rendering set-up.
 */
#include "pmi/src/ks_annotations.h"

#include <memory>

namespace pmi {

HRESULT KS_Annotations::Add(VARIANT item, IKS_AnnotationPlane* plane) {
  ks::ComPtr<IKS_Annotation> added;
  if (const HRESULT hr = Append(item, std::addressof(added)); FAILED(hr)) return hr;
  ks::ComPtr<IKS_AnnotationPrivate> inner;
  // By now the item is in the collection; one that lacks the private interface stays there without
  // a plane and the call still succeeds.
  if (SUCCEEDED(added->QueryInterface(ks::IidOf<IKS_AnnotationPrivate>(), inner.PutVoid())) && inner) {
    inner->put_AnnotationPlane(plane);
  }
  return S_OK;
}

HRESULT KS_Annotations::InitializeRendering(IUnknown* control, IUnknown* textureManager, _KS_PointStruct baseX,
                                            _KS_PointStruct baseY, FrameAlignment horizontalAlignment,
                                            FrameAlignment verticalAlignment) {
  for (const ks::ComPtr<IKS_Annotation>& annotation : Snapshot()) {
    ks::ComPtr<IKS_AnnotationPrivate> inner;
    if (FAILED(annotation->QueryInterface(ks::IidOf<IKS_AnnotationPrivate>(), inner.PutVoid())) || !inner) continue;
    // The first failing call ends the walk: annotations before it stay initialised, those after it
    // are not reached.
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
