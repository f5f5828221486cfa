// The control's events as connected hosts and a captured sink see them.
#include <gtest/gtest.h>

#include "viewer3d/src/events/orbis_event_source.h"
