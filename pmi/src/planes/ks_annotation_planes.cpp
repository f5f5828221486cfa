/*
 * Runs one preparation pass over the planes, feeding the axes read from each plane into the layout
 * of its annotations. Planes finished before a failure stay prepared.
 */
#include "pmi/src/planes/ks_annotation_planes.h"

namespace pmi {
namespace {

// FrameAlignment's automatic value: each annotation takes its default
// alignment from its anchor.
constexpr FrameAlignment kAutomaticAlignment = static_cast<FrameAlignment>(0);

}  // namespace

HRESULT KS_AnnotationPlanes::InitializePMIData(IUnknown* control, IUnknown* textureManager) {
  for (const ks::ComPtr<IKS_AnnotationPlane>& plane : Snapshot()) {
    ks::ComPtr<IKS_AnnotationPlanePrivate> inner;
    // A plane that does not answer the private interface is skipped, not treated as a failure.
    if (FAILED(plane->QueryInterface(ks::IidOf<IKS_AnnotationPlanePrivate>(), inner.PutVoid())) || !inner) continue;
    if (const HRESULT hr = inner->SetOrbisLink(control); FAILED(hr)) return hr;
    _KS_PointStruct origin{}, baseX{}, baseY{};
    if (const HRESULT hr = inner->GetPlane(&origin, &baseX, &baseY); FAILED(hr)) return hr;
    ks::ComPtr<IKS_Annotations> annotations;
    // Failing to get the collection, or getting null, only skips the layout; the plane's own
    // InitializeRendering still runs. A failed layout, by contrast, ends the pass.
    if (SUCCEEDED(plane->get_Annotations(annotations.Put())) && annotations) {
      if (const HRESULT hr = annotations->InitializeRendering(control, textureManager, baseX, baseY,
                                                              kAutomaticAlignment, kAutomaticAlignment);
          FAILED(hr)) {
        return hr;
      }
    }
    if (const HRESULT hr = inner->InitializeRendering(); FAILED(hr)) return hr;
  }
  return S_OK;
}

}  // namespace pmi
