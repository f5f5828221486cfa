#include "results/src/ks_errors.h"

#include <limits>

#include "platform/com/com_guard.h"
#include "platform/com/enumvariant.h"

namespace kserr {

HRESULT KSErrors::get__NewEnum(IUnknown** enumerator) {
  if (!enumerator) return E_POINTER;
  *enumerator = nullptr;
  return ks::Guarded([&] {
    std::vector<ks::Variant> values;
    values.reserve(items_.size());
    for (const auto& item : items_) values.emplace_back(item.Get());
    return ks::CreateEnumVariant(std::move(values), enumerator);
  });
}

HRESULT KSErrors::Item(LONG index, IUnknown** item) {
  if (!item) return E_POINTER;
  *item = nullptr;
  const size_t position = index <= 0 ? 0 : static_cast<size_t>(index);
  if (position >= items_.size()) return S_OK;
  return items_[position].CopyTo(item);
}

HRESULT KSErrors::Add(IUnknown* item) {
  if (!item) return E_POINTER;
  // Count is a 32-bit figure: refuse the item it could no longer count.
  if (items_.size() >= static_cast<size_t>(std::numeric_limits<LONG>::max())) return E_OUTOFMEMORY;
  return ks::Guarded([&] {
    items_.emplace_back(item);
    return S_OK;
  });
}

HRESULT KSErrors::get_Count(LONG* count) {
  if (!count) return E_POINTER;
  *count = static_cast<LONG>(items_.size());
  return S_OK;
}

}  // namespace kserr
