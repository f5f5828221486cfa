// KS_Leaders: an annotation's leaders in the order they were added; its
// enumerator answers IEnumLeader (see pmi_collection.h for the rules).
#pragma once

#include "pmi/iks_pmi.h"
#include "pmi/src/pmi_collection.h"

namespace pmi {

class KS_Leaders final : public PmiCollection<KS_Leaders, IKS_Leaders, IKS_Leader, IEnumLeader> {
 public:
  HRESULT STDMETHODCALLTYPE Add(VARIANT item) override { return Append(item); }
};

}  // namespace pmi
