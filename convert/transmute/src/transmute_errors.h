// The batch converter's error entries: its own codes, the title text of
// its failures (string 101, "An error occured in %1"), how a failure of
// the conversion becomes one KSError entry (type 1, module
// "Transmute.exe") in the thread's KSResult, and how a host step that
// answered false is turned into that failure.
//
//   try { ... HostFailure(kTransmuteImportFailed, host); } catch (...) { ReportException(result); }
//   RecordError(result, kTransmuteTimeout, 1, u"Timeout limit reached", text);
#pragma once

#include "convert/quayside/iquay_host_comp.h"
#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "results/iks_result.h"

namespace transmute {

inline constexpr HRESULT kTransmuteNoHost = static_cast<HRESULT>(0xC00A0003);
inline constexpr HRESULT kTransmuteTimeout = static_cast<HRESULT>(0xC00A0006);
inline constexpr HRESULT kTransmuteThreadProblem = static_cast<HRESULT>(0xC00A0007);
inline constexpr HRESULT kTransmuteCrashed = static_cast<HRESULT>(0xC00A0008);
inline constexpr HRESULT kTransmuteLibraryError = static_cast<HRESULT>(0xC00A000A);
inline constexpr HRESULT kTransmuteOpenFailed = static_cast<HRESULT>(0xC00A0010);
inline constexpr HRESULT kTransmuteImportFailed = static_cast<HRESULT>(0xC00A0011);
inline constexpr HRESULT kTransmuteSaveFailed = static_cast<HRESULT>(0xC00A0012);

inline constexpr char16_t kTransmuteModule[] = u"Transmute.exe";

// String 101 with `module` for %1.
ks::wstring TransmuteTitle(ks::wstring_view module);

// Adds one entry (Code, Type, ModuleName "Transmute.exe", Description,
// Title); nothing without a result object or a KSError.
void RecordError(IKSResult* result, HRESULT code, INT type, ks::wstring_view title, ks::wstring_view description);

// A host call that failed as a COM call: its code and, when the host gave
// one, its error information's source and description.
struct TransmuteComError {
  HRESULT hr;
  ks::wstring source;
  ks::wstring description;
};
// Throws TransmuteComError for a failure code (with the thread's error
// information, when there is some); success codes pass.
HRESULT TransmuteCheck(HRESULT hr);

// A host step answered false: raises the host's last error title (at most
// 255 characters) as a VelError when the host reports one, else the code.
[[noreturn]] void HostFailure(HRESULT code, IQuayHostComp* host);

// Turns the exception being handled into one entry (call in a catch block).
void ReportException(IKSResult* result);

}  // namespace transmute
