// The name of the user the process runs as, the one a new result records.
#pragma once

#include "platform/base/wstr.h"

namespace kserr {

// The login name from the user database, else $USER or $LOGNAME; empty when
// none can be found.
ks::wstring CurrentUserName();

}  // namespace kserr
