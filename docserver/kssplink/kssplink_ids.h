// Identifiers of the KSSPLink server (the SharePoint link): its four
// classes, its type library "KSSPLink" 1.0 and their ProgIDs.
//
//   ks::ComPtr<IKSSharePointSite> site;
//   CoCreateInstance(CLSID_KSSharePointSite, nullptr, CLSCTX_INPROC_SERVER, IID_IKSSharePointSite,
//                    site.PutVoid());
#pragma once

#include "platform/com/guid.h"

inline constexpr CLSID CLSID_KSSharePointOnyxExtensions = ks::GuidLiteral("{209517FD-A9C6-4C37-A139-AB222964BECA}");
inline constexpr CLSID CLSID_KSSharePointSite = ks::GuidLiteral("{5F2C0F17-8B30-465A-B1EA-318BD8B1D080}");
inline constexpr CLSID CLSID_KSSharePointDocumentLibrary = ks::GuidLiteral("{F8EEC41A-2391-4403-9E1E-6E7F42DCFB8B}");
inline constexpr CLSID CLSID_KSSharePointDoc = ks::GuidLiteral("{0E09E4BF-7260-41A1-B9ED-146D50F67F50}");
inline constexpr GUID LIBID_KSSPLinkLib = ks::GuidLiteral("{9F4BC085-37DF-4E20-9FBD-9C68F75D6749}");

inline constexpr char16_t kKSSharePointOnyxExtensionsProgId[] = u"Orvane.KSSharePointOnyxExtensions.1";
inline constexpr char16_t kKSSharePointOnyxExtensionsVersionIndependentProgId[] =
    u"Orvane.KSSharePointOnyxExtensions";
inline constexpr char16_t kKSSharePointSiteProgId[] = u"Orvane.KSSharePointSite.1";
inline constexpr char16_t kKSSharePointSiteVersionIndependentProgId[] = u"Orvane.KSSharePointSite";
inline constexpr char16_t kKSSharePointLibraryProgId[] = u"Orvane.KSSharePointLibrary.1";
inline constexpr char16_t kKSSharePointLibraryVersionIndependentProgId[] = u"Orvane.KSSharePointLibrary";
inline constexpr char16_t kKSSharePointDocProgId[] = u"Orvane.KSSharePointDoc.1";
inline constexpr char16_t kKSSharePointDocVersionIndependentProgId[] = u"Orvane.KSSharePointDoc";
