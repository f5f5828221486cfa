// Identifiers of the KSImporterApp server (the application object handed to
// SDK importers and its entity factory): the classes, their ProgIDs
// ("KSImporterApp.<class>" and ".1"), the type library and the AppID.
#pragma once

#include "platform/com/guid.h"

inline constexpr GUID LIBID_KSImporterAppLib = ks::GuidLiteral("{CA05A03B-774C-414D-BBE7-3E58280CDD64}");
inline constexpr GUID APPID_KSImporterApp = ks::GuidLiteral("{E685FAFE-B281-46EF-8181-A81EC4A9E5FC}");

inline constexpr CLSID CLSID_KS_App = ks::GuidLiteral("{228751F2-FF1E-4EF4-B9F6-5C5F102DEED8}");
inline constexpr CLSID CLSID_KS_EntityFactory = ks::GuidLiteral("{DCBF5E8E-D7AB-46D6-A3BB-97930493742C}");

inline constexpr OLECHAR kKS_AppProgId[] = u"KSImporterApp.KS_App.1";
inline constexpr OLECHAR kKS_AppVersionIndependentProgId[] = u"KSImporterApp.KS_App";
inline constexpr OLECHAR kKS_EntityFactoryProgId[] = u"KSImporterApp.KS_EntityFactory.1";
inline constexpr OLECHAR kKS_EntityFactoryVersionIndependentProgId[] = u"KSImporterApp.KS_EntityFactory";
