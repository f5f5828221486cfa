// Identifiers of the markup graph server Ombra: its classes, the ProgIDs
// they answer to and its type library. Each interface's IID stands with the
// interface (imarkup_graph.h, iks_markup.h, iombra_mkstate.h,
// iks_markup_distance.h).
//
// The kind classes all have their class ids here because the graph's kind
// table names them; only the classes the server builds are registered
// (MarkupGraph, Ombra_MKState and the ten kinds). KS_MarkupGDT and
// KS_MarkupDatum have ids but no class implements them, so nothing
// registers them.
#pragma once

#include "platform/com/guid.h"

inline constexpr GUID LIBID_OmbraLib = ks::GuidLiteral("{9E8E0DBF-18B4-4953-8534-55ECE8CADF87}");

inline constexpr CLSID CLSID_MarkupGraph = ks::GuidLiteral("{556D0E02-139D-4C39-BBD5-422DD8A34196}");
inline constexpr CLSID CLSID_Ombra_MKState = ks::GuidLiteral("{F3E38044-FC30-40A7-A2D3-4D547A5E84BF}");

inline constexpr CLSID CLSID_KS_MarkupNote = ks::GuidLiteral("{01FCF8BE-C0FD-40A8-9BBE-79B4358CF737}");
inline constexpr CLSID CLSID_KS_MarkupDistance = ks::GuidLiteral("{E6921EEB-EA06-4087-8225-B75511EC32A8}");
inline constexpr CLSID CLSID_KS_Markup3PtAngle = ks::GuidLiteral("{5A14C8D3-9A68-425B-9A42-65CBA91E1E99}");
inline constexpr CLSID CLSID_KS_MarkupNote2D = ks::GuidLiteral("{7F404915-4D26-447A-817A-8E80E3EDDFD2}");
inline constexpr CLSID CLSID_KS_MarkupVertex = ks::GuidLiteral("{7F96D889-794C-4D67-92B8-F4138417DE48}");
inline constexpr CLSID CLSID_KS_Markup3PtCircle = ks::GuidLiteral("{85506F48-62A2-402A-BD2D-9D6AA819FEE0}");
inline constexpr CLSID CLSID_KS_MarkupBoundBox = ks::GuidLiteral("{922E7E0C-74AC-444A-8F29-749DCF5F43CF}");
inline constexpr CLSID CLSID_KS_MarkupMassProperties = ks::GuidLiteral("{54CDE5CB-212C-4163-A476-AF5D261A399E}");
inline constexpr CLSID CLSID_KS_Markup2PtDraftAngle = ks::GuidLiteral("{0990879F-B3A1-4926-91F6-89277C53E8A7}");
inline constexpr CLSID CLSID_KS_MarkupFreeEdge = ks::GuidLiteral("{259D1A2A-A9AD-4CD6-A6B9-9A88310FFD77}");
inline constexpr CLSID CLSID_KS_MarkupGDT = ks::GuidLiteral("{D4571A60-6DD8-4A97-8C5D-8069D8DDAAD0}");
inline constexpr CLSID CLSID_KS_MarkupDatum = ks::GuidLiteral("{B08D0EB0-1774-4C19-902F-84661EB78760}");

inline constexpr char16_t kMarkupGraphProgId[] = u"Kestrane.MarkupGraph.1";
inline constexpr char16_t kMarkupGraphVersionIndependentProgId[] = u"Kestrane.MarkupGraph";
inline constexpr char16_t kKS_MarkupDistanceProgId[] = u"Kestrane.KS_MarkupDistance.1";
inline constexpr char16_t kKS_MarkupDistanceVersionIndependentProgId[] = u"Kestrane.KS_MarkupDistance";
inline constexpr char16_t kKS_MarkupNoteProgId[] = u"Kestrane.KS_MNote.1";
inline constexpr char16_t kKS_MarkupNoteVersionIndependentProgId[] = u"Kestrane.KS_MNote";
inline constexpr char16_t kKS_MarkupNote2DProgId[] = u"Kestrane.MarkupNote2D.1";
inline constexpr char16_t kKS_MarkupNote2DVersionIndependentProgId[] = u"Kestrane.MarkupNote2D";
inline constexpr char16_t kKS_Markup3PtAngleProgId[] = u"Kestrane.KS_Markup3PtAngle.1";
inline constexpr char16_t kKS_Markup3PtAngleVersionIndependentProgId[] = u"Kestrane.KS_Markup3PtAngle";
inline constexpr char16_t kKS_Markup2PtDraftAngleProgId[] = u"Kestrane.KS_Markup2PtDraftAngle.1";
inline constexpr char16_t kKS_Markup2PtDraftAngleVersionIndependentProgId[] = u"Kestrane.KS_Markup2PtDraftAngle";
inline constexpr char16_t kKS_Markup3PtCircleProgId[] = u"Kestrane.KS_Markup3PtCircle.1";
inline constexpr char16_t kKS_Markup3PtCircleVersionIndependentProgId[] = u"Kestrane.KS_Markup3PtCircle";
inline constexpr char16_t kOmbra_MKStateProgId[] = u"Ombra.Ombra_MKState.1";
inline constexpr char16_t kOmbra_MKStateVersionIndependentProgId[] = u"Ombra.Ombra_MKState";
