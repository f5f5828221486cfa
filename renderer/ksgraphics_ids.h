// Identifiers of the KSGraphics server: the renderer class, the ProgIDs it
// answers to and its type library. The interface's IID stands with the
// interface (renderer/iks_graphics.h).
#pragma once

#include "platform/com/guid.h"

inline constexpr CLSID CLSID_Renderer = ks::GuidLiteral("{49584279-E46C-47A3-A0B1-9955C39A40E9}");
inline constexpr GUID LIBID_KSGraphicsLib = ks::GuidLiteral("{719D70AA-F158-4822-905D-96FE3E1489E8}");

inline constexpr char16_t kRendererProgId[] = u"KSGraphicsLib.Renderer.1";
inline constexpr char16_t kRendererVersionIndependentProgId[] = u"KSGraphicsLib.Renderer";
