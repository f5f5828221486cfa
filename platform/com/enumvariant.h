// A ready IEnumVARIANT over a list of values, for a _NewEnum whose items are
// plain values (a collection of objects uses ks::ObjectEnum, enumerator.h).
//
//   HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** out) override {
//     std::vector<ks::Variant> items;
//     for (LONG v : values_) items.emplace_back(v);
//     return ks::CreateEnumVariant(std::move(items), out);
//   }
// The enumerator holds its own copies; Clone shares them with a fresh position.
#pragma once

#include <vector>

#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

namespace ks {

// *out receives an IEnumVARIANT (as IUnknown, as _NewEnum returns it).
HRESULT CreateEnumVariant(std::vector<Variant> items, IUnknown** out);
HRESULT CreateEnumVariant(std::vector<Variant> items, IEnumVARIANT** out);

}  // namespace ks
