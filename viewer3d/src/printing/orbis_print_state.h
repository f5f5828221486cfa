// What a control keeps for printing: the host-drawing settings of the
// options string (mode, scale, black and white), its print options object,
// the comment texts the host names, and the two flags a host raises before
// a page (printer changed, print preview).
#pragma once

#include <string_view>

#include "platform/base/wstr.h"
#include "platform/com/comptr.h"
#include "viewer3d/iks_orbis_print_options.h"

namespace orbis3d {

// How a host's printer or metafile drawing is made.
enum class PrintMode { kAutomatic = 0, kRaster = 1, kVector = 2 };

struct PrintHostSettings {
  PrintMode mode = PrintMode::kAutomatic;
  float scale = -1.0f;
  bool blackAndWhite = false;
};

// Applies "key:value;key=value;..." to the settings: "mode" automatic,
// raster or vector (other values change nothing), "scale" a decimal number
// (0 when it is none), "BW" "true" or anything else; keys and values are
// compared case-sensitively and cut at 255 characters; other keys are
// ignored. A last key without ":" or "=" ends the string.
void ApplyPrintOptionString(std::u16string_view text, PrintHostSettings& settings);

struct OrbisPrintState {
  // With its own print options object.
  OrbisPrintState();
  PrintHostSettings host;
  ks::ComPtr<IKSOrbisPrintOptions> options;
  ks::wstring fileName;
  ks::wstring docName;
  bool printerSettingsChanged = false;
  bool previewInUse = false;
  ks::wstring snapshotFolder;  // empty: the user's temporary folder
  // A host's raster print carries the product's one-line notice.
  bool notice = true;
};

}  // namespace orbis3d
