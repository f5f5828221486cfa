// Identifiers of the KS_3DImporterSDK server (the 3D importer object model):
// its classes, their ProgIDs ("KS_3DImporterSDK.<class>" and ".1"), the type
// library and the AppID.
#pragma once

#include "platform/com/guid.h"

// Binds each name to its GUID at compile time: ks::GuidLiteral turns the registry-style text into
// a constant, and because the names are inline, every source that includes them shares one object
// without a separate definition. Class IDs go to ks::CreateInstance to make an object, while the
// interface IDs are tied to their types by KS_DECLARE_IID in sdk3d_interfaces.h. The values are a
// binary contract with registered servers and importers already built, so a changed digit means a
// different class to them.
inline constexpr GUID LIBID_KS_3DImporterSDKLib = ks::GuidLiteral("{6A55509D-28D5-4374-B0E1-5879D98E9ECF}");
// COM uses an AppID to group the classes of one server for launch and access settings. It is not a
// class ID and cannot be passed to ks::CreateInstance.
inline constexpr GUID APPID_KS_3DImporterSDK = ks::GuidLiteral("{41F99C8A-FA15-4AA6-A124-041E1D0D1323}");

// The root object of an import, created before the entities that go into it.
inline constexpr CLSID CLSID_KS_3DSpace = ks::GuidLiteral("{B7E34488-7101-4B72-BE7C-4F7206628E48}");
inline constexpr CLSID CLSID_KS_Renderables = ks::GuidLiteral("{EC87052A-A887-4827-98E9-21325FFE22B3}");
inline constexpr CLSID CLSID_KS_Transform3D = ks::GuidLiteral("{690D3D3D-DC63-46DB-8FB3-5E90BBE5379B}");
inline constexpr CLSID CLSID_KS_Material = ks::GuidLiteral("{18C9BC2A-D186-4323-9A68-AD155573DD83}");
inline constexpr CLSID CLSID_KS_Assembly = ks::GuidLiteral("{E34A8F9E-20D8-4CC7-8350-B58B32D515FF}");
inline constexpr CLSID CLSID_KS_Partinstance = ks::GuidLiteral("{042F07F9-4425-4BA1-9948-EF6DA5FB7B2C}");
inline constexpr CLSID CLSID_KS_Part = ks::GuidLiteral("{45C743A1-C0B8-4C85-92A8-1A8DF15B3E34}");
inline constexpr CLSID CLSID_KS_Geometries = ks::GuidLiteral("{2F341522-83F0-43BE-A578-E39D452ABFAD}");
// An importer creates this class to get an IKS_TriMesh; the class and the interface asked for do
// not share a name.
inline constexpr CLSID CLSID_KS_Face = ks::GuidLiteral("{4A13B34D-6680-4FF3-A07A-E2745ECAA80F}");
inline constexpr CLSID CLSID_KS_Polyline3D = ks::GuidLiteral("{C9D19BA9-E022-4FD9-80BC-D87BF8261E48}");
inline constexpr CLSID CLSID_KS_Points3D = ks::GuidLiteral("{1CA8662D-49FE-4FA3-9707-B894A16C765B}");
inline constexpr CLSID CLSID_KS_Color = ks::GuidLiteral("{BEFAF3D0-34F7-4A65-BBE4-4A9263B00A77}");
inline constexpr CLSID CLSID_KS_LineAppearance3D = ks::GuidLiteral("{F8E705B2-EB03-466B-956B-072CA0E05AC9}");
inline constexpr CLSID CLSID_KS_Polyline3DLOD = ks::GuidLiteral("{882AE598-42CF-4A51-8F8C-0CAD91C89E67}");
inline constexpr CLSID CLSID_KS_Points3DLOD = ks::GuidLiteral("{DDFFEB0F-CF55-469D-B6CB-33B267C4540D}");
inline constexpr CLSID CLSID_KS_LevelOfDetails = ks::GuidLiteral("{543E2DD5-78E9-46CB-B54E-850E05CB8F5C}");
inline constexpr CLSID CLSID_KS_TriMeshLOD = ks::GuidLiteral("{7DF71D88-C374-4977-A2D2-8B0AF0A09275}");
// One coordinate triple, whereas CLSID_KS_Points3D is a geometry that gathers many points.
inline constexpr CLSID CLSID_KS_3DPoint = ks::GuidLiteral("{8C210A5F-118C-44BA-AED4-645BB1977C09}");
// The collection of spaces; it differs from CLSID_KS_3DSpace by one letter.
inline constexpr CLSID CLSID_KS_3DSpaces = ks::GuidLiteral("{BB4B3B7B-50AF-480C-ABEF-460A3F52034F}");
inline constexpr CLSID CLSID_KS_Scene = ks::GuidLiteral("{15FFE3DB-9DC8-4072-90A3-D149979006CA}");
inline constexpr CLSID CLSID_KS_Markups = ks::GuidLiteral("{0974EC2E-2F20-4F52-BC16-1DD79DB19763}");
inline constexpr CLSID CLSID_KS_3DEntityFactory = ks::GuidLiteral("{734A75C5-5993-4B56-BC80-165FB90B83AF}");
// Registered with its own work: the 3D text.
inline constexpr CLSID CLSID_KS_3DText = ks::GuidLiteral("{1E29C506-24DB-4ED7-892E-DC0BB094E92C}");
// Exact geometry: NURBS surfaces and curves, trimming loops and their collections.
inline constexpr CLSID CLSID_KS_NURBSSurface = ks::GuidLiteral("{55356B13-94EE-4F8B-BD6B-2B274F3006A4}");
inline constexpr CLSID CLSID_KS_NURBSCurve = ks::GuidLiteral("{FD0C96D4-A0B4-4D6A-B9A6-FFEF3FCA0A81}");
inline constexpr CLSID CLSID_KS_OuterLoop = ks::GuidLiteral("{A53727F3-C4E9-43EB-BC50-5F6C4713A8A6}");
inline constexpr CLSID CLSID_KS_InnerLoop = ks::GuidLiteral("{F99E9206-DAE4-4E98-9C53-F7FA320BFF36}");
// The plural names are the collections: curves belong to either kind of loop, outer loops to a
// surface, inner loops to an outer loop.
inline constexpr CLSID CLSID_KS_NURBSCurves = ks::GuidLiteral("{D3E692E3-AFB0-4948-834A-678237E8DF1C}");
inline constexpr CLSID CLSID_KS_OuterLoops = ks::GuidLiteral("{86849561-BEAC-4B7D-B4F1-B19953EA083E}");
inline constexpr CLSID CLSID_KS_InnerLoops = ks::GuidLiteral("{22CA60B2-E290-4116-804B-73CBAA43C2E5}");
