// The late-bound side of IKSGraphics: the members whose arguments are plain
// values. Members that take drawing-object addresses, window or device
// handles or arrays are reached through the vtable only.
#pragma once

#include "platform/com/dispatchtable.h"
#include "renderer/iks_graphics.h"

// The interface's enumerations travel as 32-bit integers.
#define KSG_ENUM_AS_I4(E)                         \
  template <>                                     \
  struct ks::disp::VtOf<E> {                      \
    static constexpr VARTYPE value = VT_I4;       \
  }
// Lets a caller that knows only names and numbers reach IKSGraphics. Each specialization below
// gives an enumeration the VARTYPE VT_I4, and the table after them ties a name and a dispatch id
// to a member pointer whose signature may use those enumerations. The specializations have to come
// first, because a template must be specialized before anything instantiates it for that type.
// They also have to stay at global scope, since the macro opens with the qualified name
// ks::disp::VtOf. This first one serves the ErrorMode property, for both its get and its put.
KSG_ENUM_AS_I4(ErrorMode);
// VT_I4 can hold any 32-bit number, so the type does not limit a preference to the named values.
// Renderer copes with strays: for 12, WorldSwitch returns null, the enable and disable members
// change nothing, GetRendererPreference answers VARIANT_FALSE, and all three return S_OK.
KSG_ENUM_AS_I4(RendererPreference);
KSG_ENUM_AS_I4(PrimitiveMode);
// Needed by PushTranslation and PopMatrix. PushMatrix takes the same enumeration but also a float
// array, so it has no entry in the table.
KSG_ENUM_AS_I4(MatrixMode);
KSG_ENUM_AS_I4(RenderState);
// One specialization covers both arguments of SetBlendFunction, as the mapping belongs to the type
// and not to the parameter.
KSG_ENUM_AS_I4(BlendFactor);
// Shared by SetMaterialProperty, SetPolygonRasterMode and UseColorMaterial, so removing it affects
// all three entries.
KSG_ENUM_AS_I4(FaceMode);
KSG_ENUM_AS_I4(RasterMode);
KSG_ENUM_AS_I4(MaterialProperty);
KSG_ENUM_AS_I4(ShadeModel);
KSG_ENUM_AS_I4(DepthFunction);
// An enumeration that a new table entry brings in needs its own line up here, before the macro is
// undefined. The macro ends without a semicolon, so each use supplies one.
KSG_ENUM_AS_I4(TriangleWinding);
#undef KSG_ENUM_AS_I4

// Late-bound clients may store the ids, so an existing number must keep its member; a new entry
// takes an unused number, and the gaps need not be closed. ErrorMode appears twice under id 2
// because a property has one id and the call's flags choose between get and put. Simple out
// pointers, as in GetScreenCoordinates, are allowed. Initialize and StartAlternateRenderingContext
// take handles and so are absent, while StopAlternateRenderingContext has no arguments and is
// listed: called by name with no off-screen world current, it only writes a diagnostic line. Until
// someone calls Initialize through the vtable, IsReady answers false here.
KS_DISPATCH_TABLE(IKSGraphics,
  ks::DispPropGet<&IKSGraphics::get_BuildVersion>(u"BuildVersion", 1),
  ks::DispPropGet<&IKSGraphics::get_ErrorMode>(u"ErrorMode", 2),
  ks::DispPropPut<&IKSGraphics::put_ErrorMode>(u"ErrorMode", 2),
  ks::DispPropGet<&IKSGraphics::get_ErrorState>(u"ErrorState", 4),
  ks::DispPropGet<&IKSGraphics::get_InstanceID>(u"InstanceID", 5),
  ks::DispMethod<&IKSGraphics::IsReady>(u"IsReady", 50),
  ks::DispMethod<&IKSGraphics::GetViewportWidth>(u"GetViewportWidth", 100),
  ks::DispMethod<&IKSGraphics::GetViewportHeight>(u"GetViewportHeight", 101),
  ks::DispMethod<&IKSGraphics::SetViewportSize>(u"SetViewportSize", 102),
  ks::DispMethod<&IKSGraphics::GetNearClip>(u"GetNearClip", 103),
  ks::DispMethod<&IKSGraphics::GetFarClip>(u"GetFarClip", 104),
  ks::DispMethod<&IKSGraphics::SetSceneExtents>(u"SetSceneExtents", 105),
  ks::DispMethod<&IKSGraphics::SetBackgroundProperties>(u"SetBackgroundProperties", 106),
  ks::DispMethod<&IKSGraphics::GetCursorPosition>(u"GetCursorPosition", 150),
  ks::DispMethod<&IKSGraphics::GetBorderWidth>(u"GetBorderWidth", 160),
  ks::DispMethod<&IKSGraphics::SetBorderWidth>(u"SetBorderWidth", 161),
  ks::DispMethod<&IKSGraphics::SetLogoPosition>(u"SetLogoPosition", 162),
  ks::DispMethod<&IKSGraphics::EnableScreenSpace>(u"EnableScreenSpace", 200),
  ks::DispMethod<&IKSGraphics::DisableScreenSpace>(u"DisableScreenSpace", 201),
  ks::DispMethod<&IKSGraphics::BeginScene>(u"BeginScene", 204),
  ks::DispMethod<&IKSGraphics::EndScene>(u"EndScene", 205),
  ks::DispMethod<&IKSGraphics::StopAlternateRenderingContext>(u"StopAlternateRenderingContext", 209),
  ks::DispMethod<&IKSGraphics::CheckCapabilities>(u"CheckCapabilities", 1000),
  ks::DispMethod<&IKSGraphics::SmoothPointSupported>(u"SmoothPointSupported", 1001),
  ks::DispMethod<&IKSGraphics::BeginDrawLabel>(u"BeginDrawLabel", 1011),
  ks::DispMethod<&IKSGraphics::EndDrawLabel>(u"EndDrawLabel", 1012),
  ks::DispMethod<&IKSGraphics::GetReferenceFrame>(u"GetReferenceFrame", 1018),
  ks::DispMethod<&IKSGraphics::ResetReferenceFrame>(u"ResetReferenceFrame", 1019),
  ks::DispMethod<&IKSGraphics::SetReferenceFrame>(u"SetReferenceFrame", 1020),
  ks::DispMethod<&IKSGraphics::SetRulerAndGridProperties>(u"SetRulerAndGridProperties", 1021),
  ks::DispMethod<&IKSGraphics::EnableRendererPreference>(u"EnableRendererPreference", 1201),
  ks::DispMethod<&IKSGraphics::DisableRendererPreference>(u"DisableRendererPreference", 1202),
  ks::DispMethod<&IKSGraphics::GetRendererPreference>(u"GetRendererPreference", 1203),
  ks::DispMethod<&IKSGraphics::StartMarkupTextRendering>(u"StartMarkupTextRendering", 1204),
  ks::DispMethod<&IKSGraphics::EndMarkupTextRendering>(u"EndMarkupTextRendering", 1205),
  ks::DispMethod<&IKSGraphics::ResetProgressBar>(u"ResetProgressBar", 1300),
  ks::DispMethod<&IKSGraphics::SetColor>(u"SetColor", 2000),
  ks::DispMethod<&IKSGraphics::SetPointSize>(u"SetPointSize", 2001),
  ks::DispMethod<&IKSGraphics::SetLineWidth>(u"SetLineWidth", 2002),
  ks::DispMethod<&IKSGraphics::SetLineStipple>(u"SetLineStipple", 2003),
  ks::DispMethod<&IKSGraphics::EnableRenderState>(u"EnableRenderState", 2004),
  ks::DispMethod<&IKSGraphics::DisableRenderState>(u"DisableRenderState", 2005),
  ks::DispMethod<&IKSGraphics::SetBlendFunction>(u"SetBlendFunction", 2006),
  ks::DispMethod<&IKSGraphics::SetMaterialProperty>(u"SetMaterialProperty", 2007),
  ks::DispMethod<&IKSGraphics::SetPolygonRasterMode>(u"SetPolygonRasterMode", 2008),
  ks::DispMethod<&IKSGraphics::SetPolygonOffset>(u"SetPolygonOffset", 2009),
  ks::DispMethod<&IKSGraphics::SetShadeModel>(u"SetShadeModel", 2010),
  ks::DispMethod<&IKSGraphics::SetDepthFunction>(u"SetDepthFunction", 2011),
  ks::DispMethod<&IKSGraphics::SetTriangleWinding>(u"SetTriangleWinding", 2012),
  ks::DispMethod<&IKSGraphics::EnableSpheremapGeneration>(u"EnableSpheremapGeneration", 2014),
  ks::DispMethod<&IKSGraphics::DisableSpheremapGeneration>(u"DisableSpheremapGeneration", 2015),
  ks::DispMethod<&IKSGraphics::PushAttributes>(u"PushAttributes", 2016),
  ks::DispMethod<&IKSGraphics::PopAttributes>(u"PopAttributes", 2017),
  ks::DispMethod<&IKSGraphics::ClearBuffer>(u"ClearBuffer", 2030),
  ks::DispMethod<&IKSGraphics::GetScreenCoordinates>(u"GetScreenCoordinates", 2040),
  ks::DispMethod<&IKSGraphics::BeginPrimitives>(u"BeginPrimitives", 2050),
  ks::DispMethod<&IKSGraphics::EndPrimitives>(u"EndPrimitives", 2051),
  ks::DispMethod<&IKSGraphics::AddVertex>(u"AddVertex", 2052),
  ks::DispMethod<&IKSGraphics::AddNormal>(u"AddNormal", 2053),
  ks::DispMethod<&IKSGraphics::AddTextureCoordinate>(u"AddTextureCoordinate", 2054),
  ks::DispMethod<&IKSGraphics::AddColor>(u"AddColor", 2055),
  ks::DispMethod<&IKSGraphics::PushTranslation>(u"PushTranslation", 2071),
  ks::DispMethod<&IKSGraphics::PopMatrix>(u"PopMatrix", 2072),
  ks::DispMethod<&IKSGraphics::RenderHandleIsValid>(u"RenderHandleIsValid", 2100),
  ks::DispMethod<&IKSGraphics::LoadRenderHandle>(u"LoadRenderHandle", 2102),
  ks::DispMethod<&IKSGraphics::UnloadRenderHandle>(u"UnloadRenderHandle", 2103),
  ks::DispMethod<&IKSGraphics::EnableCrossSectionStencilBuffer>(u"EnableCrossSectionStencilBuffer", 2200),
  ks::DispMethod<&IKSGraphics::EnableCrossSectionCapping>(u"EnableCrossSectionCapping", 2201),
  ks::DispMethod<&IKSGraphics::DisableCrossSectionStencilBuffer>(u"DisableCrossSectionStencilBuffer", 2202),
  ks::DispMethod<&IKSGraphics::EnableClipPlane>(u"EnableClipPlane", 2203),
  ks::DispMethod<&IKSGraphics::TextureHandleIsValid>(u"TextureHandleIsValid", 2250),
  ks::DispMethod<&IKSGraphics::LoadTextureHandle>(u"LoadTextureHandle", 2253),
  ks::DispMethod<&IKSGraphics::GetTextureDimensions>(u"GetTextureDimensions", 2254),
  ks::DispMethod<&IKSGraphics::RebindTexture>(u"RebindTexture", 2256),
  ks::DispMethod<&IKSGraphics::FlushBuffers>(u"FlushBuffers", 2260),
  ks::DispMethod<&IKSGraphics::SetColorLogicOperator>(u"SetColorLogicOperator", 2261),
  ks::DispMethod<&IKSGraphics::SetScissorBox>(u"SetScissorBox", 2262),
  ks::DispMethod<&IKSGraphics::SetViewport>(u"SetViewport", 2263),
  ks::DispMethod<&IKSGraphics::SetClearColor>(u"SetClearColor", 2264),
  ks::DispMethod<&IKSGraphics::SetColorBuffer>(u"SetColorBuffer", 2267),
  ks::DispMethod<&IKSGraphics::UseColorMaterial>(u"UseColorMaterial", 2268),
  ks::DispMethod<&IKSGraphics::DoingXORDrawing>(u"DoingXORDrawing", 2401))
