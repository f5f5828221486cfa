// OrbisSettings: the control's persistent options that have no property
// of their own, with the defaults a fresh user reads. The options behind
// properties (grid, ruler, background, ...) live in the control's fields;
// Orbis::ReadSettings and Orbis::SaveSettings move both between the
// registry and the control (orbis_registry_settings.cpp).
#pragma once

#include "platform/base/wstr.h"

namespace orbis3d {

struct OrbisSettings {
  int thresholdAngle = 40;          // "Thresold Tollerance", handed to the kernel by each load
  double pointTolerance = 0.00001;  // "Same Point Tollerance"
  int volumePrecision = 1;          // "VolumePrecision", handed to the markup graph
  bool verticesOnPicking = true;    // "Vertices Visible On Picking"
  bool auto2DTopView = true;        // "Auto 2D TopView"
  bool fastDisplay = true;          // "RapidelOption" (IOrbis Rapidel)
  bool accOnMouse = true, accOnSpin = true, accOnXSec = true;  // "AccOnMouse", "AccOnSpin", "AccOnXSec"
  bool printHeader = true;          // "PrintHeader"
  int markupFontColour[3] = {255, 255, 255};  // "Markup Font Color"
  int printingMode = 0;             // "PrintingMode"
  bool autoSpin = true;             // "AutoSpin"
  int pmiAnnotationsColour[3] = {255, 255, 255};  // "PMI Annotations Color"
  ks::wstring openXsl;              // "OpenXSL": the open page's style sheet
  ks::wstring openBanner;           // "OpenBanner": the open page's banner picture
};

}  // namespace orbis3d
