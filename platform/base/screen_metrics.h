// Metrics of the screen the suite draws for. The suite runs headless, so the
// screen is the standard 96 dots per inch display; a display back end would
// answer its own monitor's figures here.
//
//   float threshold = 220.0f / ks::ScreenPixelsPerMillimetre();   // 58.2
#pragma once

namespace ks {

// Logical dots per inch of the screen (LOGPIXELSX, LOGPIXELSY).
inline int ScreenLogicalDpi(bool /*vertical*/) { return 96; }
// Horizontal pixels per millimetre of the screen (HORZRES / HORZSIZE).
inline float ScreenPixelsPerMillimetre() { return 96.0f / 25.4f; }

}  // namespace ks
