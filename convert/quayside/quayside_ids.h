// Identifiers of the Quayside server (the headless conversion host): its
// class, type library, AppID and ProgIDs.
//
//   CLSID clsid{};
//   CLSIDFromProgID(kQuayHostCompVersionIndependentProgId, &clsid);
//   ks::ComPtr<IQuayHostComp> host;
//   CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IQuayHostComp, host.PutVoid());
#pragma once

#include "platform/com/guid.h"

inline constexpr CLSID CLSID_QuayHostComp = ks::GuidLiteral("{F4F75EB5-6C24-434C-AB08-454EEB21BEEF}");
inline constexpr GUID LIBID_QuaysideLib = ks::GuidLiteral("{C4E6B409-CA37-4E91-9F4E-41D1213C701E}");
inline constexpr GUID APPID_Quayside = ks::GuidLiteral("{2D5A83F4-CA50-4589-BD85-1DAF606244CE}");

inline constexpr char16_t kQuayHostCompProgId[] = u"Quayside.QuayHostComp.1";
inline constexpr char16_t kQuayHostCompVersionIndependentProgId[] = u"Quayside.QuayHostComp";
