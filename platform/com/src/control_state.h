// A control's state record (persisted_properties.h gives its layout): the
// extent and the named values of its property map, written to and read
// from a stream. Reading takes the whole record or nothing and leaves an
// error object saying what was wrong.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/com/storage.h"
#include "platform/com/variant.h"

namespace ks::activex_detail {

struct ControlState {
  SIZEL extent{0, 0};
  std::vector<std::pair<std::u16string, Variant>> values;  // a font is VT_DISPATCH (IFontDisp), no font VT_EMPTY
};

// DISP_E_BADVARTYPE for a value of a type the record cannot hold.
HRESULT WriteControlState(IStream* stream, const ControlState& state);
HRESULT ReadControlState(IStream* stream, ControlState* state);

}  // namespace ks::activex_detail
