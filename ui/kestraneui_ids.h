// Identifiers of the UI library KestraneUI (libKestraneUI.so): its type
// library, the classes it registers and their ProgIDs ("Orvane.UI.<Name>.1"
// and "Orvane.UI.<Name>").
//
//   ks::ComPtr<IKsuiSettings> settings;
//   CoCreateInstance(CLSID_KsuiSettings, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKsuiSettings>(),
//                    settings.PutVoid());
#pragma once

#include "platform/base/types.h"
#include "platform/com/guid.h"

inline constexpr GUID LIBID_KestraneUILib = ks::GuidLiteral("{D54D0C89-AE68-46F9-BAF9-FA28F6029762}");

// The process-wide settings object (iksui_settings.h).
inline constexpr CLSID CLSID_KsuiSettings = ks::GuidLiteral("{4E8E699D-96A3-4778-87E3-73C8C2824B6E}");
inline constexpr char16_t kKsuiSettingsProgId[] = u"Orvane.UI.Settings.1";
inline constexpr char16_t kKsuiSettingsVersionIndependentProgId[] = u"Orvane.UI.Settings";

// The context menu of the 3D view's empty background (iksui_menus.h).
inline constexpr CLSID CLSID_KsuiBackgroundMenu = ks::GuidLiteral("{B69362D4-1FA2-4497-87E8-A0BFF5E434E1}");
inline constexpr char16_t kKsuiBackgroundMenuProgId[] = u"Orvane.UI.3DBackgroundMenu.1";
inline constexpr char16_t kKsuiBackgroundMenuVersionIndependentProgId[] = u"Orvane.UI.3DBackgroundMenu";

// The context menu of the 3D view's ruler (iksui_menus.h).
inline constexpr CLSID CLSID_KsuiOxRulerMenu = ks::GuidLiteral("{C3F88954-9C4E-46F1-B65A-64944324555A}");
inline constexpr char16_t kKsuiOxRulerMenuProgId[] = u"Orvane.UI.RulerMenu.1";
inline constexpr char16_t kKsuiOxRulerMenuVersionIndependentProgId[] = u"Orvane.UI.RulerMenu";

// The 3D part item: a part of the 3D control and its menu (iksui_part_item.h).
inline constexpr CLSID CLSID_Ksui3DPartItem = ks::GuidLiteral("{49F5A2D5-94DF-403C-BCA1-E248ACA200BE}");
inline constexpr char16_t kKsui3DPartItemProgId[] = u"Orvane.UI.3DPartItem.1";
inline constexpr char16_t kKsui3DPartItemVersionIndependentProgId[] = u"Orvane.UI.3DPartItem";

// The library's language file, beside the library in <folder>/<language id>/.
inline constexpr char16_t kKestraneUIResourceFile[] = u"KestraneUIRes.dll";
