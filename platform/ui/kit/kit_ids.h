// The classes of the control kit: their class ids and the names a host
// window creates them by (IAxWinHostWindow::CreateControl, see
// platform/com/ax_host_window.h). Nothing of the kit is registered in the
// registry: RegisterKitClasses (kit_classes.h) makes them in-process.
#pragma once

#include "platform/com/guid.h"

// The tab strip control (itab_control.h).
inline constexpr CLSID CLSID_KsTabStrip = ks::GuidLiteral("{437FC860-C74E-4570-985F-4CDBA0019400}");
inline constexpr WCHAR kKsTabStripName[] = u"KsTabStrip";
// The tab kit's global settings: its colour table.
inline constexpr CLSID CLSID_KsTabGlobalSettings = ks::GuidLiteral("{82513127-931E-4A69-8F4D-F7B20319CC44}");
inline constexpr WCHAR kKsTabGlobalSettingsName[] = u"KsTabGlobalSettings";
