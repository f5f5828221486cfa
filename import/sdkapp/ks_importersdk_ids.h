// Identifiers of the KS_ImporterSDK server (the 2D importer object model and
// the importers' own helpers): its type library, the classes built so far
// with their ProgIDs ("KS_ImporterSDK.<class>" and ".1"), and the 2D model's
// classes that the entity factory and the application create by CLSID.
// The result class's CLSID stands with the importer contract
// (import/iks_importer.h).
#pragma once

#include "import/iks_importer.h"
#include "platform/com/guid.h"

inline constexpr GUID LIBID_KS_ImporterSDKLib = ks::GuidLiteral("{AE410914-5F3D-40DA-AFBD-DBB192884D47}");

inline constexpr CLSID CLSID_KS_ImporterRegistrar = ks::GuidLiteral("{6F31051A-D4B0-4C79-9250-D1E8F2522547}");
inline constexpr CLSID CLSID_KS_ImporterProgress = ks::GuidLiteral("{2517F1EF-6A44-4F54-8C0C-31DBC1EB2458}");

inline constexpr OLECHAR kKS_ImporterResultProgId[] = u"KS_ImporterSDK.KS_ImporterResult.1";
inline constexpr OLECHAR kKS_ImporterResultVersionIndependentProgId[] = u"KS_ImporterSDK.KS_ImporterResult";
inline constexpr OLECHAR kKS_ImporterRegistrarProgId[] = u"KS_ImporterSDK.KS_ImporterRegistrar.1";
inline constexpr OLECHAR kKS_ImporterRegistrarVersionIndependentProgId[] = u"KS_ImporterSDK.KS_ImporterRegistrar";
inline constexpr OLECHAR kKS_ImporterProgressProgId[] = u"KS_ImporterSDK.KS_ImporterProgress.1";
inline constexpr OLECHAR kKS_ImporterProgressVersionIndependentProgId[] = u"KS_ImporterSDK.KS_ImporterProgress";

// Classes of the 2D model, registered with the model's own work.
inline constexpr CLSID CLSID_KS_PaperSpace = ks::GuidLiteral("{166A9166-E16D-42CE-B8E8-1A61C97048BB}");
inline constexpr CLSID CLSID_KS_Page = ks::GuidLiteral("{33FC7571-AD58-4D4B-A881-E19398B9D1D1}");
inline constexpr CLSID CLSID_KS_Layer = ks::GuidLiteral("{75A51EEA-7E96-4144-9DB8-7DBB5435F5A1}");
inline constexpr CLSID CLSID_KS_Transform = ks::GuidLiteral("{56E5DBA0-AA8B-448E-A07B-579D8184AB5C}");
inline constexpr CLSID CLSID_KS_Arc2D = ks::GuidLiteral("{694A1806-EE86-47C0-9738-0FD7BD031CA5}");
inline constexpr CLSID CLSID_KS_Ellipse2D = ks::GuidLiteral("{2BADC21C-C001-4505-9DD5-8C00B5F3F4FD}");
inline constexpr CLSID CLSID_KS_Text2D = ks::GuidLiteral("{786957AB-65AC-483F-9364-0BBCD9D18803}");
inline constexpr CLSID CLSID_KS_Polyline2D = ks::GuidLiteral("{E404A7F5-3CA6-4DB4-A4CD-D20413B9548B}");
inline constexpr CLSID CLSID_KS_Composite = ks::GuidLiteral("{776B79CF-C3E8-4864-9B15-3E0656E0B34C}");
inline constexpr CLSID CLSID_KS_LineAppearance = ks::GuidLiteral("{337E5262-D83A-47E1-B215-D8F686DDB96C}");
inline constexpr CLSID CLSID_KS_FillAppearance = ks::GuidLiteral("{1160E1B9-5068-46F6-9AB7-E5B0DCE43BD7}");
inline constexpr CLSID CLSID_KS_Text2DAppearance = ks::GuidLiteral("{FD387AED-1304-4D6C-A07B-EDFB4AAE5E00}");
inline constexpr CLSID CLSID_KS_RasterImage = ks::GuidLiteral("{D1DC13E1-AABF-4CE1-9F91-23C49F4427F4}");
inline constexpr CLSID CLSID_KS_Polygon2D = ks::GuidLiteral("{FB42F23D-6C23-4F81-89ED-543B48913C6F}");
inline constexpr CLSID CLSID_KS_PolyLineMaker = ks::GuidLiteral("{E7B4B35B-3F41-4509-A0DA-A23221C77340}");
