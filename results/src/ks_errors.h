// KSErrors: the module's implementation of IKSErrors, the ordered list of a
// result's errors and nested results. Each item is a counted reference to
// the object given to Add. Created by COM (CLSID_KSErrors), aggregatable.
#pragma once

#include <vector>

#include "platform/com/comobject.h"
#include "results/iks_errors.h"

namespace kserr {

class KSErrors final : public ks::ComObject<KSErrors, ks::Dual<IKSErrors>> {
 public:
  static constexpr bool kAggregatable = true;

  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** enumerator) override;
  HRESULT STDMETHODCALLTYPE Item(LONG index, IUnknown** item) override;
  HRESULT STDMETHODCALLTYPE Add(IUnknown* item) override;
  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override;

 private:
  std::vector<ks::ComPtr<IUnknown>> items_;
};

}  // namespace kserr
