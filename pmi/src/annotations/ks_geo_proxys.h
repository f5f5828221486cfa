// KS_GeoProxys: the geometry proxies of an annotation in the order they
// were added; its enumerator answers IEnumGeoProxy (see pmi_collection.h).
#pragma once

#include "pmi/iks_pmi.h"
#include "pmi/src/pmi_collection.h"

namespace pmi {

class KS_GeoProxys final : public PmiCollection<KS_GeoProxys, IKS_GeoProxys, IKS_GeoProxy, IEnumGeoProxy> {
 public:
  HRESULT STDMETHODCALLTYPE Add(VARIANT item) override { return Append(item); }
};

}  // namespace pmi
