// The control as its download callback sees it: active while initialised
// and not replaced by a banner page (the load thread asks).
#include "viewer3d/src/control/orbis.h"

bool Orbis::DownloadActive() { return IsInitialized() && web_.mode.load() != orbis3d::kHostBannerPage; }
