// Class ids, type library, AppID and ProgIDs of the 2D drawing control's
// deliverable Plover: the control itself and the classes of its 2D document.
#pragma once

#include "platform/com/guid.h"

inline constexpr CLSID CLSID_Plover = ks::GuidLiteral("{D7AE6EB2-E7A6-41B2-AC85-0F5A2B2AF041}");
inline constexpr CLSID CLSID_PlvContext = ks::GuidLiteral("{183A5F0D-B200-4A12-98C6-324A96799B9A}");
inline constexpr CLSID CLSID_PlvBoundBox2D = ks::GuidLiteral("{307D12CA-A5BE-4D13-B74F-10A044A59C1F}");
inline constexpr CLSID CLSID_PlvRaster = ks::GuidLiteral("{CC9C53F5-C9C4-4A8B-A048-80B7B1457B40}");
inline constexpr CLSID CLSID_PlvMetafile = ks::GuidLiteral("{2DE9297D-6BEF-4E52-82A8-41648C5761DE}");
inline constexpr CLSID CLSID_PlvOrbisSnapshot = ks::GuidLiteral("{4A8E4AC0-6CEC-454C-ACB1-691A908FED39}");
inline constexpr CLSID CLSID_PlvDrawables = ks::GuidLiteral("{1673F76C-FB3B-4BD6-A37F-4E25FA61CD6A}");
inline constexpr CLSID CLSID_PlvLayer = ks::GuidLiteral("{37D37904-1B7F-454D-9CF1-4C8693C7F375}");
inline constexpr CLSID CLSID_PlvLayers = ks::GuidLiteral("{796E5B77-33C1-40D9-9B51-AB22C48A477E}");
inline constexpr CLSID CLSID_PlvDrawing = ks::GuidLiteral("{229E77E3-E4A0-42DA-8FC7-A7DDB69BB725}");
inline constexpr CLSID CLSID_PlvDrawings = ks::GuidLiteral("{C620B1FC-50C2-4553-AD3E-5A26B5F3D66A}");
inline constexpr CLSID CLSID_PlvMarkups = ks::GuidLiteral("{C4811E6E-4ECC-4B95-A995-8C506C45A9DF}");
inline constexpr CLSID CLSID_PlvDocPage = ks::GuidLiteral("{31F0912E-6AA2-44D6-BB2C-597E530CD170}");
inline constexpr CLSID CLSID_PlvDocPages = ks::GuidLiteral("{01921032-C0C0-4B40-91F5-FBECB8F20300}");
inline constexpr CLSID CLSID_PloverPrintOptions = ks::GuidLiteral("{5585DDFD-433C-4C6A-B28D-8DBB86747B44}");
inline constexpr CLSID CLSID_PlvLineMarkup = ks::GuidLiteral("{AEBAE955-BE8E-40AA-A518-FE734FF425F1}");
inline constexpr CLSID CLSID_PlvTextMarkup = ks::GuidLiteral("{155DAF87-3FED-4F2C-A73E-B0E2B95234DB}");
inline constexpr CLSID CLSID_PlvShapeMarkup = ks::GuidLiteral("{91F5CE07-2BC0-4AA6-8CA8-8183D829CE13}");
inline constexpr CLSID CLSID_PlvMeasurementMarkup = ks::GuidLiteral("{4E0079F1-929E-4F91-B701-98CFF7A8C3A8}");

// "Plover 1.0 Type Library", version 1.0, language 1033.
inline constexpr GUID LIBID_PloverLib = ks::GuidLiteral("{0E37DB78-E18C-4DBD-8A53-8A7955AF7B4D}");
inline constexpr WORD kPloverLibMajor = 1;
inline constexpr WORD kPloverLibMinor = 0;
inline constexpr LCID kPloverLibLcid = 1033;
inline constexpr char16_t kPloverLibName[] = u"Plover 1.0 Type Library";
// The module's application entry ("Plover", key "Plover.DLL").
inline constexpr GUID APPID_Plover = ks::GuidLiteral("{6F0B2C8E-5A1D-4E37-9C42-8D1E7B3A5F60}");

inline constexpr char16_t kPloverProgId[] = u"Orvane.Plover.1";
inline constexpr char16_t kPloverVersionIndependentProgId[] = u"Orvane.Plover";
inline constexpr char16_t kPlvContextProgId[] = u"Plover.PlvContext.1";
inline constexpr char16_t kPlvContextVersionIndependentProgId[] = u"Plover.PlvContext";
inline constexpr char16_t kPlvBoundBox2DProgId[] = u"Plover.PlvBoundBox2D.1";
inline constexpr char16_t kPlvBoundBox2DVersionIndependentProgId[] = u"Plover.PlvBoundBox2D";
inline constexpr char16_t kPlvRasterProgId[] = u"Plover.PlvRaster.1";
inline constexpr char16_t kPlvRasterVersionIndependentProgId[] = u"Plover.PlvRaster";
inline constexpr char16_t kPlvMetafileProgId[] = u"Plover.PlvMetafile.1";
inline constexpr char16_t kPlvMetafileVersionIndependentProgId[] = u"Plover.PlvMetafile";
inline constexpr char16_t kPlvOrbisSnapshotProgId[] = u"Plover.PlvOrbisSnapshot.1";
inline constexpr char16_t kPlvOrbisSnapshotVersionIndependentProgId[] = u"Plover.PlvOrbisSnapshot";
inline constexpr char16_t kPlvDrawablesProgId[] = u"Plover.PlvDrawables.1";
inline constexpr char16_t kPlvDrawablesVersionIndependentProgId[] = u"Plover.PlvDrawables";
inline constexpr char16_t kPlvLayerProgId[] = u"Plover.PlvLayer.1";
inline constexpr char16_t kPlvLayerVersionIndependentProgId[] = u"Plover.PlvLayer";
inline constexpr char16_t kPlvLayersProgId[] = u"Plover.PlvLayers.1";
inline constexpr char16_t kPlvLayersVersionIndependentProgId[] = u"Plover.PlvLayers";
inline constexpr char16_t kPlvDrawingProgId[] = u"Plover.PlvDrawing.1";
inline constexpr char16_t kPlvDrawingVersionIndependentProgId[] = u"Plover.PlvDrawing";
inline constexpr char16_t kPlvDrawingsProgId[] = u"Plover.PlvDrawings.1";
inline constexpr char16_t kPlvDrawingsVersionIndependentProgId[] = u"Plover.PlvDrawings";
inline constexpr char16_t kPlvMarkupsProgId[] = u"Plover.PlvMarkups.1";
inline constexpr char16_t kPlvMarkupsVersionIndependentProgId[] = u"Plover.PlvMarkups";
inline constexpr char16_t kPlvDocPageProgId[] = u"Plover.PlvDocPage.1";
inline constexpr char16_t kPlvDocPageVersionIndependentProgId[] = u"Plover.PlvDocPage";
inline constexpr char16_t kPlvDocPagesProgId[] = u"Plover.PlvDocPages.1";
inline constexpr char16_t kPlvDocPagesVersionIndependentProgId[] = u"Plover.PlvDocPages";
inline constexpr char16_t kPloverPrintOptionsProgId[] = u"PloverPrintOptions.1";
inline constexpr char16_t kPloverPrintOptionsVersionIndependentProgId[] = u"PloverPrintOptions";
inline constexpr char16_t kPlvLineMarkupProgId[] = u"Plover.PlvLineMarkup.1";
inline constexpr char16_t kPlvLineMarkupVersionIndependentProgId[] = u"Plover.PlvLineMarkup";
inline constexpr char16_t kPlvTextMarkupProgId[] = u"Plover.PlvTextMarkup.1";
inline constexpr char16_t kPlvTextMarkupVersionIndependentProgId[] = u"Plover.PlvTextMarkup";
inline constexpr char16_t kPlvShapeMarkupProgId[] = u"Plover.PlvShapeMarkup.1";
inline constexpr char16_t kPlvShapeMarkupVersionIndependentProgId[] = u"Plover.PlvShapeMarkup";
inline constexpr char16_t kPlvMeasurementMarkupProgId[] = u"Plover.PlvMeasurementMarkup.1";
inline constexpr char16_t kPlvMeasurementMarkupVersionIndependentProgId[] = u"Plover.PlvMeasurementMarkup";
