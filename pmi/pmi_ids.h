// Identifiers of the PMI server: its 17 classes (in the order of its class
// table), their ProgIDs ("PMI.<name>.1" and "PMI.<name>", where <name> is
// the class name except for KS_FCF and KS_PMIs), the type library and the
// AppID.
//
//   ks::ComPtr<IKS_PMIText> text;
//   CoCreateInstance(CLSID_KS_PMIText, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_PMIText>(), text.PutVoid());
#pragma once

#include "platform/base/types.h"
#include "platform/com/guid.h"

// Gives the PMI server its COM identities as compile-time constants. A client names a class in one
// of two ways: by CLSID, passed straight to CoCreateInstance, or by ProgID text, which COM looks
// up in the registry to get the same CLSID. Each class therefore has one CLSID and two ProgID
// strings here, and the three must keep describing the same class. As inline constants they can be
// included in many source files and still be one object each in the program. The values are a
// contract with registered clients, so an edit here breaks clients built or registered with the
// old value.
inline constexpr GUID LIBID_PMILib = ks::GuidLiteral("{F9C75E86-9F9C-42DB-94C4-D35842912403}");
inline constexpr GUID APPID_PMI = ks::GuidLiteral("{A2D61957-DFC0-45FE-BCC3-3C760D042261}");

// A CLSID is matched by value alone, so a class added here needs a new GUID of its own. Reusing
// one from this list would make two classes indistinguishable to COM, whatever their constants are
// called.
inline constexpr CLSID CLSID_KS_AnnotationPlane = ks::GuidLiteral("{2EDF4AD9-A81B-42FA-B0C3-D7355E30E9D3}");
inline constexpr CLSID CLSID_KS_AnnotationPlanes = ks::GuidLiteral("{6ABEF74C-2B12-460B-88D4-A153CB2CCE9F}");
inline constexpr CLSID CLSID_KS_Datum = ks::GuidLiteral("{5FD6A922-BDAE-4474-9CAF-ABC1724B421E}");
inline constexpr CLSID CLSID_KS_Datums = ks::GuidLiteral("{487D35B3-63B5-4228-843F-C138610D83BB}");
inline constexpr CLSID CLSID_KS_Dimension = ks::GuidLiteral("{52182955-B9C1-49DB-B054-EDDB46034683}");
inline constexpr CLSID CLSID_KS_FeatureControlFrame = ks::GuidLiteral("{65C99D80-8CE6-4481-B1E7-857551C55C28}");
inline constexpr CLSID CLSID_KS_GeoProxy = ks::GuidLiteral("{6A143EC3-9E71-4FDC-8877-DDCA6C9D6769}");
inline constexpr CLSID CLSID_KS_GeoProxys = ks::GuidLiteral("{B9777A28-AE08-48DC-8FA3-B32D9582F39D}");
inline constexpr CLSID CLSID_KS_Leader = ks::GuidLiteral("{3EE0C834-AE73-4312-8EE0-44FBC887C3C1}");
inline constexpr CLSID CLSID_KS_Leaders = ks::GuidLiteral("{03EE59CD-6E17-40F3-BBC9-CA792D0344A3}");
inline constexpr CLSID CLSID_KS_LineWeld = ks::GuidLiteral("{715634C6-35DF-41A0-95CB-6722DA32B40E}");
inline constexpr CLSID CLSID_KS_Note = ks::GuidLiteral("{BE3FE136-E0D3-4553-AEDE-6899A73B541A}");
// The constant carries the C++ name, while the ProgIDs of this class end in KS_PMIs. Search for
// both names when tracing how a client reaches it.
inline constexpr CLSID CLSID_KS_Annotations = ks::GuidLiteral("{DEBC7589-45FB-4A1C-B3F9-BCC6D92E176E}");
inline constexpr CLSID CLSID_KS_PMIText = ks::GuidLiteral("{4CBFD7EF-EC57-4675-9241-AFB86B847ED9}");
inline constexpr CLSID CLSID_KS_SurfaceFinish = ks::GuidLiteral("{501610CF-E55B-45D1-9618-07B676C3DDD7}");
inline constexpr CLSID CLSID_KS_View = ks::GuidLiteral("{4AB03567-A3A2-496E-B985-0C776C424C81}");
inline constexpr CLSID CLSID_KS_Views = ks::GuidLiteral("{719725BB-DE31-4028-B6A9-08360D639B48}");

// The strings come in pairs. The one ending in .1 names this version of the class, and the one
// without a number is the stable name that scripts can keep using when the version changes. A new
// version would change the first string and leave the second alone.
inline constexpr char16_t kKS_AnnotationPlaneProgId[] = u"PMI.KS_AnnotationPlane.1";
inline constexpr char16_t kKS_AnnotationPlaneVersionIndependentProgId[] = u"PMI.KS_AnnotationPlane";
inline constexpr char16_t kKS_AnnotationPlanesProgId[] = u"PMI.KS_AnnotationPlanes.1";
inline constexpr char16_t kKS_AnnotationPlanesVersionIndependentProgId[] = u"PMI.KS_AnnotationPlanes";
inline constexpr char16_t kKS_DatumProgId[] = u"PMI.KS_Datum.1";
inline constexpr char16_t kKS_DatumVersionIndependentProgId[] = u"PMI.KS_Datum";
inline constexpr char16_t kKS_DatumsProgId[] = u"PMI.KS_Datums.1";
inline constexpr char16_t kKS_DatumsVersionIndependentProgId[] = u"PMI.KS_Datums";
inline constexpr char16_t kKS_DimensionProgId[] = u"PMI.KS_Dimension.1";
inline constexpr char16_t kKS_DimensionVersionIndependentProgId[] = u"PMI.KS_Dimension";
// The short name KS_FCF is what clients type, so it cannot be derived from the constant's name by
// a macro or a search and replace.
inline constexpr char16_t kKS_FeatureControlFrameProgId[] = u"PMI.KS_FCF.1";
inline constexpr char16_t kKS_FeatureControlFrameVersionIndependentProgId[] = u"PMI.KS_FCF";
inline constexpr char16_t kKS_GeoProxyProgId[] = u"PMI.KS_GeoProxy.1";
inline constexpr char16_t kKS_GeoProxyVersionIndependentProgId[] = u"PMI.KS_GeoProxy";
inline constexpr char16_t kKS_GeoProxysProgId[] = u"PMI.KS_GeoProxys.1";
inline constexpr char16_t kKS_GeoProxysVersionIndependentProgId[] = u"PMI.KS_GeoProxys";
inline constexpr char16_t kKS_LeaderProgId[] = u"PMI.KS_Leader.1";
inline constexpr char16_t kKS_LeaderVersionIndependentProgId[] = u"PMI.KS_Leader";
inline constexpr char16_t kKS_LeadersProgId[] = u"PMI.KS_Leaders.1";
inline constexpr char16_t kKS_LeadersVersionIndependentProgId[] = u"PMI.KS_Leaders";
inline constexpr char16_t kKS_LineWeldProgId[] = u"PMI.KS_LineWeld.1";
inline constexpr char16_t kKS_LineWeldVersionIndependentProgId[] = u"PMI.KS_LineWeld";
inline constexpr char16_t kKS_NoteProgId[] = u"PMI.KS_Note.1";
inline constexpr char16_t kKS_NoteVersionIndependentProgId[] = u"PMI.KS_Note";
// These two belong to CLSID_KS_Annotations. Making the text match the constant would stop lookups
// by the registered name.
inline constexpr char16_t kKS_AnnotationsProgId[] = u"PMI.KS_PMIs.1";
inline constexpr char16_t kKS_AnnotationsVersionIndependentProgId[] = u"PMI.KS_PMIs";
inline constexpr char16_t kKS_PMITextProgId[] = u"PMI.KS_PMIText.1";
inline constexpr char16_t kKS_PMITextVersionIndependentProgId[] = u"PMI.KS_PMIText";
inline constexpr char16_t kKS_SurfaceFinishProgId[] = u"PMI.KS_SurfaceFinish.1";
inline constexpr char16_t kKS_SurfaceFinishVersionIndependentProgId[] = u"PMI.KS_SurfaceFinish";
inline constexpr char16_t kKS_ViewProgId[] = u"PMI.KS_View.1";
inline constexpr char16_t kKS_ViewVersionIndependentProgId[] = u"PMI.KS_View";
inline constexpr char16_t kKS_ViewsProgId[] = u"PMI.KS_Views.1";
inline constexpr char16_t kKS_ViewsVersionIndependentProgId[] = u"PMI.KS_Views";
