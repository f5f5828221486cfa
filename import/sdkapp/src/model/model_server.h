// The 2D model's classes as the KS_ImporterSDK server registers them.
#pragma once

#include "import/sdkapp/src/model/document.h"
#include "import/sdkapp/src/model/geometric_drawables.h"
#include "import/sdkapp/src/model/polyline_maker.h"
#include "import/sdkapp/src/model/text_raster.h"
#include "import/sdkapp/src/model/values.h"
