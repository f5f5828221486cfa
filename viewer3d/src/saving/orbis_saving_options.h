// OrbisSavingOptions: what the control's saving-options text
// (`IOrbis::SavingOptions`, `SetSavingOptions`) sets. The text has the form
// of the settings text (entries "key:value" separated by ";", read by
// OrbisStyle::ForEachEntry, each lower-cased whole) and knows one key:
//
//   OrbisSavingOptions options;            // compression on
//   options.Apply(u"Compression:OFF");     // options.compression == false
//
// "compression:" is on unless its value is ":off" or ":false"; the U3D
// export compresses its output while it is on.
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"

namespace orbis3d {

struct OrbisSavingOptions {
  bool compression = true;  // "compression:"

  // Applies every entry of the text in order; null or empty changes nothing.
  void Apply(const WCHAR* text);
};

}  // namespace orbis3d
