// Identifiers of the main program Kestrane: its private main-frame class,
// its type library (whose id is also the program's AppID) and the
// main-frame class's ProgIDs.
#pragma once

#include "platform/base/types.h"
#include "platform/com/guid.h"

inline constexpr CLSID CLSID_KS_MainFramePrivate = ks::GuidLiteral("{92E25CB7-0FB2-4815-8EEB-B2D2EFDBFE01}");
inline constexpr GUID LIBID_KestraneProLib = ks::GuidLiteral("{58CA6DF4-3387-49CD-B395-8BD7DD8EE96D}");
inline constexpr GUID APPID_Kestrane = LIBID_KestraneProLib;

inline constexpr WCHAR kMainFramePrivateProgId[] = u"KestranePro.MainFrame.8";
inline constexpr WCHAR kMainFramePrivateVersionIndependentProgId[] = u"KestranePro.MainFrame";
