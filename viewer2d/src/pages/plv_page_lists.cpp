// The index a collection's Remove takes.
#include "viewer2d/src/pages/plv_page_lists.h"

namespace plover {

std::optional<LONG> PlvIndexOf(const VARIANT& index) {
  VARIANT converted;
  VariantInit(&converted);
  if (FAILED(VariantChangeType(&converted, &index, 0, VT_I4))) return std::nullopt;
  return converted.lVal;
}

}  // namespace plover
