// KS_Annotations (ProgID "PMI.KS_PMIs"): the annotations of one plane in
// the order they were added; its enumerator answers IEnumAnnotation (see
// pmi_collection.h for the shared rules).
//
// Add also tells the new item its plane (IKS_AnnotationPrivate's
// AnnotationPlane). InitializeRendering lays every annotation out at its
// own position on the plane's axes: for each item in order, the control
// link, its position, the texture manager, then its InitializeRendering.
// A failure of an item's call ends the pass with that failure.
//
// An item that Remove or Clear takes out of the collection of its plane
// (and that is in it no more) forgets that plane: annotations point at
// their plane without a reference.
#pragma once

#include "pmi/iks_pmi.h"
#include "pmi/src/pmi_collection.h"

namespace pmi {

class KS_Annotations final : public PmiCollection<KS_Annotations, IKS_Annotations, IKS_Annotation, IEnumAnnotation> {
 public:
  HRESULT STDMETHODCALLTYPE Add(VARIANT item, IKS_AnnotationPlane* plane) override;
  HRESULT STDMETHODCALLTYPE Remove(VARIANT index) override;
  HRESULT STDMETHODCALLTYPE Clear() override;
  HRESULT STDMETHODCALLTYPE InitializeRendering(IUnknown* control, IUnknown* textureManager, _KS_PointStruct baseX,
                                                _KS_PointStruct baseY, FrameAlignment horizontalAlignment,
                                                FrameAlignment verticalAlignment) override;

 private:
  // Clears the plane of `removed` when that plane's collection is this one
  // and the annotation is no longer in it.
  void ForgetPlaneOf(IKS_Annotation* removed);
};

}  // namespace pmi
