// The KSErr server's description (classes, ProgIDs, type library and
// interfaces) and the registration of its application identifier, behind
// the deliverable's four entry points (server.cpp).
#pragma once

#include "platform/com/server.h"

namespace kserr {

const ks::ServerDescription& Server();

// DllRegisterServer / DllUnregisterServer: the server's keys plus
//   AppID\{6FF0933D-...} = "KSErr" and AppID\KSErr.DLL with "AppID" = {6FF0933D-...}.
HRESULT RegisterServer();
HRESULT UnregisterServer();

}  // namespace kserr
