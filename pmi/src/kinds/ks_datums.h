// KS_Datums: an ordered collection of datums (a feature control frame makes
// one with itself); its enumerator answers IEnumDatum (see
// pmi_collection.h for the rules).
#pragma once

#include "pmi/iks_pmi.h"
#include "pmi/src/pmi_collection.h"

namespace pmi {

class KS_Datums final : public PmiCollection<KS_Datums, IKS_Datums, IKS_Datum, IEnumDatum> {
 public:
  HRESULT STDMETHODCALLTYPE Add(VARIANT item) override { return Append(item); }
};

}  // namespace pmi
