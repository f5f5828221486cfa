// Identifiers of the Sendoff server (the export manager): its class (the
// CLSID the workspace and the option pages create), its type library, its
// application identifier and the ProgIDs.
//
//   ks::ComPtr<ISendoff> manager;
//   CoCreateInstance(CLSID_ExportManager, nullptr, CLSCTX_INPROC_SERVER, IID_ISendoff, manager.PutVoid());
#pragma once

#include "platform/com/guid.h"

inline constexpr CLSID CLSID_ExportManager = ks::GuidLiteral("{67E52609-D9F6-4B12-AE59-3311E09B927C}");
inline constexpr GUID LIBID_SendoffLib = ks::GuidLiteral("{193999CE-174A-4132-8F73-2A4C74403B41}");
inline constexpr GUID APPID_Sendoff = ks::GuidLiteral("{D2970D0E-71C1-4166-9B1E-2DAA46E749D1}");

inline constexpr char16_t kExportManagerProgId[] = u"Sendoff.ExportManager.1";
inline constexpr char16_t kExportManagerVersionIndependentProgId[] = u"Sendoff.ExportManager";
// The catalogue's file name in the all-users shared folder (VelGetCommonFolder).
inline constexpr char16_t kExporterCatalogueName[] = u"kssendoff.xml";
