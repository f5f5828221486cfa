// IEnumVARIANT over a snapshot of values.
#include "platform/com/enumvariant.h"

#include "platform/com/enumerator.h"

namespace ks {

namespace {
void CopyVariant(const Variant& from, VARIANT* to) {
  // VariantCopy clears its destination before copying, and the caller's array slot may hold
  // garbage, so the slot must be a valid empty VARIANT first.
  VariantInit(to);
  VariantCopy(to, &from);
}
using EnumVariant = ValueEnum<IEnumVARIANT, VARIANT, Variant, &CopyVariant>;
}  // namespace

HRESULT CreateEnumVariant(std::vector<Variant> items, IEnumVARIANT** out) {
  if (!out) return E_POINTER;
  auto shared = std::make_shared<const std::vector<Variant>>(std::move(items));
  return CreateComObject<EnumVariant>(IidOf<IEnumVARIANT>(), reinterpret_cast<void**>(out), shared);
}

HRESULT CreateEnumVariant(std::vector<Variant> items, IUnknown** out) {
  if (!out) return E_POINTER;
  IEnumVARIANT* e = nullptr;
  // IEnumVARIANT derives from IUnknown, so the pointer converts as it is and its one reference
  // passes to the caller.
  const HRESULT hr = CreateEnumVariant(std::move(items), &e);
  *out = e;
  return hr;
}

}  // namespace ks
