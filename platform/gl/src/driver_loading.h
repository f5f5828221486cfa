// The layer's side of the rasterizer thread count (rasterizer_threads.h):
// which driver Mesa will load, told from the environment before it loads,
// and the two moments around its loading that the display reports.
#pragma once

namespace ks::gl {

// What decides Mesa's driver before it loads: its environment variables
// (null when unset) and whether a GPU's render node may be opened.
struct DriverEnvironment {
  const char* numThreads = nullptr;       // LP_NUM_THREADS
  const char* galliumDriver = nullptr;    // GALLIUM_DRIVER
  const char* alwaysSoftware = nullptr;   // LIBGL_ALWAYS_SOFTWARE
  const char* loaderOverride = nullptr;   // MESA_LOADER_DRIVER_OVERRIDE
  bool renderNode = false;                // a /dev/dri/renderD* this process can open

  // The process's own.
  static DriverEnvironment Current();
};

// Whether Mesa will draw with llvmpipe: the software driver forced
// (LIBGL_ALWAYS_SOFTWARE) or no GPU to open, and neither another gallium
// driver (GALLIUM_DRIVER other than llvmpipe) nor a driver forced by name.
bool LlvmpipeExpected(const DriverEnvironment& environment);

// The display calls DriverLoading just before the driver loads (a later
// declaration changes nothing) and DriverLoaded just after (the variable
// the layer set leaves the environment, so programs this one starts see
// the user's own).
void DriverLoading();
void DriverLoaded();

}  // namespace ks::gl
