// The texts the descriptors and the link analyser make about an address or
// a path, from the framework's resource module with English defaults. An
// address is shown without its passwords: the value of "&p_Pwd=" and a
// password in the address's user part become "********".
//
//   SetMessage(KS3_DocumentTexts::AddressTooLong(texts, url));
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "utility/vel_res_module.h"

namespace KS3_DocumentTexts {

inline constexpr UINT kAddressTooLong = 690;
inline constexpr UINT kPathTooLong = 691;
inline constexpr UINT kNotAnAddress = 692;
inline constexpr UINT kIncompleteServerLink = 694;
inline constexpr UINT kDownloadFailed = 698;

// `address` with its passwords masked.
ks::wstring WithoutPasswords(ks::wstring_view address);

ks::wstring AddressTooLong(const VelResModule& texts, ks::wstring_view address);
ks::wstring PathTooLong(const VelResModule& texts, ks::wstring_view path);
ks::wstring NotAnAddress(const VelResModule& texts, ks::wstring_view address);
ks::wstring DownloadFailed(const VelResModule& texts, ks::wstring_view address, HRESULT result);
ks::wstring IncompleteServerLink(const VelResModule& texts, ks::wstring_view link);

// A HRESULT or other code as "0x%08X".
ks::wstring HexCode(unsigned long code);

}  // namespace KS3_DocumentTexts
