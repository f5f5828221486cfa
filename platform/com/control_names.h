// The names in-process control kits make their controls by ("KsTabStrip",
// "KsCommandBars"), one table for the whole process. The ActiveX host
// window ("AtlAxWin71", ax_host_window.h) is a class of the process, and
// whichever server's copy of the control kit registered it first serves
// every host window: the names must be the same whatever copy looks them up.
//
//   ks::RegisterControlClassName(u"KsTabStrip", CLSID_KsTabStrip);   // by the kit
//   CLSID clsid{};
//   if (ks::FindControlClassName(u"KsTabStrip", clsid)) ...         // by a host window
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"

namespace ks {

// Makes `name` create the class `clsid` (a later registration replaces an
// earlier one); a null or empty name is ignored.
KS_PLATFORM_API void RegisterControlClassName(const WCHAR* name, REFCLSID clsid);
// Whether `name` was registered, with its class.
KS_PLATFORM_API bool FindControlClassName(const WCHAR* name, CLSID& clsid);

}  // namespace ks
