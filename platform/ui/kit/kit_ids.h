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
// The command-bars control (icommand_bars.h) and the command bars' global
// settings, which the callers make by this class id.
inline constexpr CLSID CLSID_KsCommandBars = ks::GuidLiteral("{6D3A9E52-81C4-4B7F-A0E9-3C5F1D72B486}");
inline constexpr WCHAR kKsCommandBarsName[] = u"KsCommandBars";
inline constexpr CLSID CLSID_KsCommandBarsGlobalSettings = ks::GuidLiteral("{8B71E7FF-699F-4610-9379-DE3A92D519BD}");
// The shortcut bar and its caption strip (ishortcut_bar.h), and the
// shortcut bars' global settings, made by this class id.
inline constexpr CLSID CLSID_KsShortcutBar = ks::GuidLiteral("{A41C7D83-5E26-4F90-B3D8-0E72C4A91F65}");
inline constexpr WCHAR kKsShortcutBarName[] = u"KsShortcutBar";
inline constexpr CLSID CLSID_KsShortcutCaption = ks::GuidLiteral("{2F8B64E1-C937-4D05-8A1E-D5B60C3F7A29}");
inline constexpr WCHAR kKsShortcutCaptionName[] = u"KsShortcutCaption";
inline constexpr CLSID CLSID_KsShortcutBarGlobalSettings = ks::GuidLiteral("{170BBB64-C93B-464E-A3BA-231836581F7E}");
