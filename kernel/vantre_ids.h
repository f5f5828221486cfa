// Identifiers of the Vantre server: its classes, type library and
// application, and the ProgIDs its classes answer to. The interfaces' IIDs
// stand with the interfaces.
#pragma once

#include "platform/com/guid.h"

inline constexpr CLSID CLSID_SceneGraph3 = ks::GuidLiteral("{711A5A02-4A15-42D6-A358-886889D7E9A4}");
inline constexpr CLSID CLSID_VantreStream = ks::GuidLiteral("{19A3A0C3-BBAF-48BA-ADED-A65F4019D9BD}");
inline constexpr CLSID CLSID_VantreEdge = ks::GuidLiteral("{66684B34-632C-4FE0-9AB1-9FB82610B16B}");
inline constexpr GUID LIBID_VantreLib = ks::GuidLiteral("{386B1BA7-EA35-4172-9302-5352CD9D9838}");
inline constexpr GUID APPID_Vantre = ks::GuidLiteral("{DFA6272E-0D67-45C2-86B2-0EDC92D28EF8}");

inline constexpr char16_t kSceneGraph3ProgId[] = u"Vantre.SceneGraph3.1";
inline constexpr char16_t kSceneGraph3VersionIndependentProgId[] = u"Vantre.SceneGraph3";
inline constexpr char16_t kVantreStreamProgId[] = u"Vantre.VantreStream.1";
inline constexpr char16_t kVantreStreamVersionIndependentProgId[] = u"Vantre.VantreStream";
inline constexpr char16_t kVantreEdgeProgId[] = u"Vantre.VantreEdge.1";
inline constexpr char16_t kVantreEdgeVersionIndependentProgId[] = u"Vantre.VantreEdge";
