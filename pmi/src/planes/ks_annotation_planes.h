// KS_AnnotationPlanes: the annotation planes of one 3D space in the order
// they were added (a plane may appear twice); its enumerator answers
// IEnumAnnotationPlane (see pmi_collection.h for the shared rules). Add
// sets no link from the plane back to the collection.
//
// InitializePMIData prepares every plane and its annotations for drawing:
// for each plane in order, the control link, its axes (GetPlane), its
// annotations laid out on those axes with automatic alignment, and then the
// plane's own InitializeRendering, which builds its outline from the
// annotations just laid out. A failure of a plane's or an annotation's
// call ends the pass with that failure.
#pragma once

#include "pmi/iks_pmi.h"
#include "pmi/src/pmi_collection.h"

namespace pmi {

class KS_AnnotationPlanes final
    : public PmiCollection<KS_AnnotationPlanes, IKS_AnnotationPlanes, IKS_AnnotationPlane, IEnumAnnotationPlane> {
 public:
  HRESULT STDMETHODCALLTYPE Add(VARIANT item) override { return Append(item); }
  HRESULT STDMETHODCALLTYPE InitializePMIData(IUnknown* control, IUnknown* textureManager) override;
};

}  // namespace pmi
