// The conversion host's failure codes (facility 13), the texts of its
// message table and string table, and the error a member or callback
// raises inside the host (caught by the member's frame, quay_error_state.h).
//
//   throw quayside::QuayError(quayside::kQuayFileNotFound);
//   throw VelError(quayside::QuayString(104).c_str());      // a holder's control failed
//   const ks::wstring text = quayside::QuayMessageText(hr); // "The file could not be found.\r\n"
#pragma once

#include "platform/base/types.h"
#include "platform/base/winerror.h"
#include "platform/base/wstr.h"
#include "platform/com/guid.h"

namespace quayside {

inline constexpr HRESULT kQuayNoWorkingFolder = static_cast<HRESULT>(0xC00D000A);
inline constexpr HRESULT kQuayNotInitialized = static_cast<HRESULT>(0xC00D0064);
inline constexpr HRESULT kQuayReadWriteFailed = static_cast<HRESULT>(0xC00D0065);
inline constexpr HRESULT kQuayNoWorkspaceOpen = static_cast<HRESULT>(0xC00D0067);
inline constexpr HRESULT kQuaySaveFailed = static_cast<HRESULT>(0xC00D0068);
inline constexpr HRESULT kQuayFileNotFound = static_cast<HRESULT>(0xC00D0069);
inline constexpr HRESULT kQuayNoWorkspace = static_cast<HRESULT>(0xC00D006A);
inline constexpr HRESULT kQuayWorkspaceRefused = static_cast<HRESULT>(0xC00D006B);

inline bool IsQuayFacility(HRESULT hr) { return ((static_cast<uint32_t>(hr) >> 16) & 0x1FFF) == 13; }

// The message table's text of a facility-13 code, ending in "\r\n"; empty
// for any other code.
ks::wstring QuayMessageText(HRESULT hr);
// The title a code without a description of its own gets: the message
// table's text for facility 13, else the system's text of the code.
ks::wstring QuayCodeText(HRESULT hr);
// String 101 to 106, with "%1" replaced by `insert`.
ks::wstring QuayString(int id, ks::wstring_view insert = {});

// A COM error raised inside the host: its code and, when the failing
// object gave one, its own description (which becomes the recorded title).
struct QuayError {
  explicit QuayError(HRESULT code, ks::wstring text = {}, GUID source = GUID{})
      : hr(code), description(std::move(text)), guid(source) {}
  HRESULT hr;
  ks::wstring description;
  GUID guid;
};

// Throws QuayError for a failure code; success codes pass.
inline HRESULT QuayCheck(HRESULT hr) {
  if (FAILED(hr)) throw QuayError(hr);
  return hr;
}

}  // namespace quayside
