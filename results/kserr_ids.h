// Class, library and application identifiers of the KSErr server, and its
// ProgIDs, for callers that create the result and error objects.
//
//   ks::ComPtr<IKSResult> result;
//   CoCreateInstance(CLSID_KSResult, nullptr, CLSCTX_INPROC_SERVER,
//                    ks::IidOf<IKSResult>(), result.PutVoid());
// or by ProgID: CLSIDFromProgID(kKSResultVersionIndependentProgId, &clsid) first.
#pragma once

#include "platform/base/types.h"
#include "platform/com/guid.h"

inline constexpr CLSID CLSID_KSError = ks::GuidLiteral("{C1C428E2-11CE-4401-A288-1CDB3E68F9F7}");
inline constexpr CLSID CLSID_KSErrors = ks::GuidLiteral("{02BEBC75-4030-42A6-B76E-1192C7B755C4}");
inline constexpr CLSID CLSID_KSResult = ks::GuidLiteral("{447EBD6A-AAB7-40B2-A2FF-B5A855ED59C5}");
inline constexpr GUID LIBID_KSErrLib = ks::GuidLiteral("{EF3C4F9F-EBCD-44F2-A9DD-6B503F150CB3}");
inline constexpr GUID APPID_KSErr = ks::GuidLiteral("{6FF0933D-23BE-44A5-AD87-0B470F7D30DB}");

inline constexpr char16_t kKSErrorProgId[] = u"KSErr.KSError.1";
inline constexpr char16_t kKSErrorVersionIndependentProgId[] = u"KSErr.KSError";
inline constexpr char16_t kKSErrorsProgId[] = u"KSErr.KSErrors.1";
inline constexpr char16_t kKSErrorsVersionIndependentProgId[] = u"KSErr.KSErrors";
inline constexpr char16_t kKSResultProgId[] = u"KSErr.KSResult.1";
inline constexpr char16_t kKSResultVersionIndependentProgId[] = u"KSErr.KSResult";
