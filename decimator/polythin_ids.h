// Identifiers of the Polythin server (the mesh decimator): its class, the
// ProgIDs its registration writes and its type library. The suite creates
// the class by its CLSID only and hands it to a kernel scene:
//
//   ks::ComPtr<IUnknown> decimator;
//   CoCreateInstance(CLSID_KSDecimator, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, decimator.PutVoid());
//   scene->SetDecimator(decimator.Get());
//
// The interface is kernel/iks_decimator.h, shared with the kernel.
#pragma once

#include "platform/com/guid.h"

inline constexpr CLSID CLSID_KSDecimator = ks::GuidLiteral("{6F4F2433-8410-450F-BEB8-1A028B15F97D}");
inline constexpr GUID LIBID_POLYTHINLib = ks::GuidLiteral("{F75639BD-B2B0-4664-8FEA-D4AF2723F3B4}");

// The ProgID the class key names; no key of that name is written.
inline constexpr char16_t kReducerProgId[] = u"Polythin.Reducer.1";
// The ProgID keys that lead to the class.
inline constexpr char16_t kKSDecimatorProgId[] = u"KSDecimator.KSDecimator.1";
inline constexpr char16_t kKSDecimatorVersionIndependentProgId[] = u"KSDecimator.KSDecimator";
