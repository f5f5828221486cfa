// URL syntax and the local side of the URL cache, for loaders that hand
// every reference to the cache and import what comes back (the download
// itself, URLDownloadToCacheFileW, is platform/net's).
//
//   if (IsValidURL(nullptr, ref, 0) == S_OK) ...          // "http://h/a", "/data/a.qvm", "C:\a"
//
// IsValidURL accepts a scheme ("letters:" then anything), a drive path
// ("C:" then a separator), a UNC path ("\\host") and an absolute POSIX
// path; S_FALSE otherwise. The cache hands local files back under their
// own names: a drive, UNC or POSIX path, and a "file:" URL as its path.
//
// ks::UrlCacheLocalName answers as the download does for a local name but
// without looking whether the file exists, for a caller whose next step
// opens the file anyway and looks only when that fails:
//
//   if (SUCCEEDED(ks::UrlCacheLocalName(ref, local, MAX_PATH)) && !import(local) &&
//       GetFileAttributesW(local) == INVALID_FILE_ATTRIBUTES) ...   // what the cache would have refused
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/base/winerror.h"

#define INET_E_DOWNLOAD_FAILURE static_cast<HRESULT>(0x800C0008L)

KS_PLATFORM_API HRESULT IsValidURL(void* bindContext, const WCHAR* url, DWORD reserved);

namespace ks {
// The local name of `url` (a local path or a "file:" URL) as the cache
// hands it back, without looking whether the file exists: S_OK,
// INET_E_DOWNLOAD_FAILURE (any other scheme), E_OUTOFMEMORY (the name does
// not fit `size`), E_INVALIDARG.
KS_PLATFORM_API HRESULT UrlCacheLocalName(const WCHAR* url, WCHAR* fileName, DWORD size);
}  // namespace ks
