// KS_Views (ProgID "PMI.KS_Views"): an ordered collection of views; Add
// takes an object answering IKS_View (an annotation is refused with
// E_INVALIDARG); its enumerator answers IEnumView (see pmi_collection.h for
// the rules). The module serves it; no deliverable of the suite makes one.
#pragma once

#include "pmi/iks_pmi.h"
#include "pmi/src/pmi_collection.h"

namespace pmi {

class KS_Views final : public PmiCollection<KS_Views, IKS_Views, IKS_View, IEnumView> {
 public:
  HRESULT STDMETHODCALLTYPE Add(VARIANT item) override { return Append(item); }
};

}  // namespace pmi
