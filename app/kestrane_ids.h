// Identifiers of the main program Kestrane: its private main-frame class,
// its type library (whose id is also the program's AppID), the main-frame
// class's ProgIDs, the automation root and its components collection
// (iks_application.h), the reader control and the command-bar objects.
#pragma once

#include "platform/base/types.h"
#include "platform/com/guid.h"

inline constexpr CLSID CLSID_KS_MainFramePrivate = ks::GuidLiteral("{92E25CB7-0FB2-4815-8EEB-B2D2EFDBFE01}");
inline constexpr GUID LIBID_KestraneProLib = ks::GuidLiteral("{58CA6DF4-3387-49CD-B395-8BD7DD8EE96D}");
inline constexpr GUID APPID_Kestrane = LIBID_KestraneProLib;

inline constexpr WCHAR kMainFramePrivateProgId[] = u"KestranePro.MainFrame.8";
inline constexpr WCHAR kMainFramePrivateVersionIndependentProgId[] = u"KestranePro.MainFrame";

// The automation root and the collection of the hosted components.
inline constexpr CLSID CLSID_KSApplication = ks::GuidLiteral("{7640338F-8868-456E-8FA2-D7FA873AC3BF}");
inline constexpr CLSID CLSID_KSComponents = ks::GuidLiteral("{1D292532-C6DC-40BF-BA78-70C95C7BD701}");
inline constexpr WCHAR kApplicationProgId[] = u"KestranePro.Application.9";
inline constexpr WCHAR kApplicationVersionIndependentProgId[] = u"KestranePro.Application";
inline constexpr WCHAR kComponentsProgId[] = u"KestranePro.Components.9";
inline constexpr WCHAR kComponentsVersionIndependentProgId[] = u"KestranePro.Components";

// The reader control (iks_reader.h), registered under both class ids.
inline constexpr CLSID CLSID_KestraneProAx = ks::GuidLiteral("{E3B7C805-E8E6-4D89-8DB0-1F6E66F08087}");
inline constexpr CLSID CLSID_KestraneProAxSecond = ks::GuidLiteral("{DA822A23-4EFA-4BF4-9166-F3DC1ACAA8FC}");
inline constexpr WCHAR kReaderProgId[] = u"Kestrane3.KestraneProAx.1";
inline constexpr WCHAR kReaderVersionIndependentProgId[] = u"Kestrane3.KestraneProAx";

// The command-bar automation objects (iks_command_bars.h). The bars and a
// bar's controls are reached through the application only; a bar, a button
// and a popup can also be created (or aggregated) by a client, and then
// wrap nothing of the frame's bars.
inline constexpr CLSID CLSID_KSCommandBars = ks::GuidLiteral("{85665569-14F6-11DA-B3A4-0013D4071C31}");
inline constexpr CLSID CLSID_KSCommandBar = ks::GuidLiteral("{8566556A-14F6-11DA-B3A4-0013D4071C31}");
inline constexpr CLSID CLSID_KSCommandBarControls = ks::GuidLiteral("{121A729A-14FE-11DA-B3A4-0013D4071C31}");
inline constexpr CLSID CLSID_KSCommandBarButton = ks::GuidLiteral("{DD6EBEF8-14D0-11DA-B3A4-0013D4071C31}");
inline constexpr CLSID CLSID_KSCommandBarPopup = ks::GuidLiteral("{DD6EBEF9-14D0-11DA-B3A4-0013D4071C31}");

inline constexpr WCHAR kCommandBarProgId[] = u"KestranePro.CommandBar.9";
inline constexpr WCHAR kCommandBarVersionIndependentProgId[] = u"KestranePro.CommandBar";
inline constexpr WCHAR kCommandBarButtonProgId[] = u"KestranePro.CommandBarButton.9";
inline constexpr WCHAR kCommandBarButtonVersionIndependentProgId[] = u"KestranePro.CommandBarButton";
inline constexpr WCHAR kCommandBarPopupProgId[] = u"KestranePro.CommandBarPopup.9";
inline constexpr WCHAR kCommandBarPopupVersionIndependentProgId[] = u"KestranePro.CommandBarPopup";
