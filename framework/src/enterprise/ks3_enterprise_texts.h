// The texts of the enterprise-server client and the upload, by number in
// the framework's resource module, with their English defaults (quoted as
// the server's users know them, spelling included).
#pragma once

#include "platform/base/types.h"

namespace KS3_EnterpriseTexts {

inline constexpr UINT kNoProperties = 1009;
inline constexpr const WCHAR* kNoPropertiesText = u"Kestrane cannot download server properties.\r\nWeb service unavailable.";
inline constexpr UINT kResultMissing = 1010;
inline constexpr const WCHAR* kResultMissingText =
    u"Kestrane was not able to download Orvane Server properties.\r\n(<KSE_Result> is missing).";
inline constexpr UINT kServerError = 1012;
inline constexpr const WCHAR* kServerErrorText = u"Orvane Server Error: %1";
// The text has no closing parenthesis; users and translations know it so.
inline constexpr UINT kPropertiesMissing = 1013;
inline constexpr const WCHAR* kPropertiesMissingText =
    u"Kestrane was not able to download Orvane Server properties.\r\n(<t_ServerProperties> is missing.";
inline constexpr UINT kPropertiesEmpty = 1014;
inline constexpr const WCHAR* kPropertiesEmptyText =
    u"Kestrane was not able to download Orvane Server properties.\r\nNo properties available.";
inline constexpr UINT kSignatureFailed = 1020;
inline constexpr const WCHAR* kSignatureFailedText = u"Error while creating signature for \"%1\"";
inline constexpr UINT kMessageFormat = 1022;
inline constexpr const WCHAR* kMessageFormatText = u"Message Format Error: %1";

inline constexpr UINT kUploadFailed = 681;
inline constexpr const WCHAR* kUploadFailedText =
    u"Uploader cannot initialize connection.\r\nFile \"%1\" upload on \"%2\" failed.";
inline constexpr UINT kRemoteUpdateFailed = 682;
inline constexpr const WCHAR* kRemoteUpdateFailedText = u"Remote update for %1 failed.\r\n%2";
inline constexpr UINT kReadOnlySaveBack = 683;
inline constexpr const WCHAR* kReadOnlySaveBackText =
    u"Cannot save \"%1\" back. The file is opened in read-only mode.";

}  // namespace KS3_EnterpriseTexts
