// Identifiers of the Tarnel server (the import manager): its class, the
// ProgIDs the class answers to, its application identifier and its type
// library.
//
//   ks::ComPtr<ITarnel> manager;
//   CoCreateInstance(CLSID_ImportManager2, nullptr, CLSCTX_INPROC_SERVER, IID_ITarnel, manager.PutVoid());
#pragma once

#include "platform/com/guid.h"

inline constexpr CLSID CLSID_ImportManager2 = ks::GuidLiteral("{C43F87B3-5E1F-489E-B77F-A49BB60140B3}");
inline constexpr GUID LIBID_TarnelLib = ks::GuidLiteral("{9439EE74-D5E8-44B0-922A-8DCDA0FFF9F7}");
inline constexpr GUID APPID_Tarnel = ks::GuidLiteral("{83FF8D70-C281-42A5-9C53-21E67212D12B}");

inline constexpr char16_t kImportManager2ProgId[] = u"Tarnel.ImportManager2.1";
inline constexpr char16_t kImportManager2VersionIndependentProgId[] = u"Tarnel.ImportManager2";
inline constexpr char16_t kImportManager2Description[] = u"ImportManager2 Class";
