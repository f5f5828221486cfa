// URL syntax and the URL cache as the Windows calls see them, for loaders
// that hand every reference to the cache and import what comes back.
//
//   if (IsValidURL(nullptr, ref, 0) == S_OK) ...          // "http://h/a", "/data/a.qvm", "C:\a"
//   WCHAR local[MAX_PATH];
//   if (SUCCEEDED(URLDownloadToCacheFileW(nullptr, ref, local, MAX_PATH, 0, nullptr))) import(local);
//
// IsValidURL accepts a scheme ("letters:" then anything), a drive path
// ("C:" then a separator), a UNC path ("\\host") and an absolute POSIX
// path; S_FALSE otherwise. The cache hands local files back under their
// own names: a drive, UNC or POSIX path, and a "file:" URL as its path;
// every other scheme answers INET_E_DOWNLOAD_FAILURE (nothing is fetched
// from the network here). The status callback is not called.
//
// ks::UrlCacheLocalName answers as URLDownloadToCacheFileW but without
// looking whether the file exists, for a caller whose next step opens the
// file anyway and looks only when that fails:
//
//   if (SUCCEEDED(ks::UrlCacheLocalName(ref, local, MAX_PATH)) && !import(local) &&
//       GetFileAttributesW(local) == INVALID_FILE_ATTRIBUTES) ...   // what the cache would have refused
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/base/winerror.h"

#define INET_E_DOWNLOAD_FAILURE static_cast<HRESULT>(0x800C0008L)

struct IUnknown;
struct IBindStatusCallback;

KS_PLATFORM_API HRESULT IsValidURL(void* bindContext, const WCHAR* url, DWORD reserved);
KS_PLATFORM_API HRESULT URLDownloadToCacheFileW(IUnknown* caller, const WCHAR* url, WCHAR* fileName, DWORD size,
                                                DWORD reserved, IBindStatusCallback* callback);

namespace ks {
// The local name URLDownloadToCacheFileW hands back for `url` when the file
// exists, and its results but for the existence check: S_OK,
// INET_E_DOWNLOAD_FAILURE (a scheme not fetched here), E_OUTOFMEMORY (the
// name does not fit `size`), E_INVALIDARG.
KS_PLATFORM_API HRESULT UrlCacheLocalName(const WCHAR* url, WCHAR* fileName, DWORD size);
}  // namespace ks
