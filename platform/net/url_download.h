// The URL cache's download: a reference comes back as a local file, fetched
// first when it is an http or https URL.
//
//   WCHAR local[MAX_PATH];
//   if (SUCCEEDED(URLDownloadToCacheFileW(nullptr, ref, local, MAX_PATH, 0, &progress))) import(local);
//
// Local paths and "file:" URLs come back under their own names when the
// file exists (platform/base/url_cache.h). An http or https URL is fetched
// with libcurl on the calling thread, the callback hearing every step of
// the transfer there; an answer of E_ABORT from OnProgress stops it. The
// file lands whole or not at all in the per-user cache,
// $XDG_CACHE_HOME/kestrane/urlcache (else ~/.cache/kestrane/urlcache),
// named from a hash of the URL and its last segment: a transfer that fails
// leaves no file there and a later one replaces the earlier file. TLS
// certificates and host names are verified; only http and https are
// followed, redirects included; the limits are the download settings
// (download_settings.h).
//
// Results: S_OK; E_INVALIDARG; E_OUTOFMEMORY (the local name does not fit
// `size`); E_ABORT (the callback stopped it); INET_E_DOWNLOAD_FAILURE (no
// such local file, a scheme not fetched, a failed or oversize transfer);
// INET_E_RESOURCE_NOT_FOUND (an HTTP error status); INET_E_CANNOT_CONNECT;
// INET_E_CONNECTION_TIMEOUT (no connection or no data in time);
// INET_E_REDIRECT_FAILED (too many redirects); INET_E_UNKNOWN_PROTOCOL (a
// redirect to another scheme); INET_E_SECURITY_PROBLEM (TLS refused).
//
// The caller count of progress is a 32-bit value: a total over 32 bits is
// scaled down with the progress so that their ratio stays; a total of 0
// means the size is not known.
//
// URLDownloadToFileW fetches a reference into a file the caller names:
//
//   if (SUCCEEDED(URLDownloadToFileW(nullptr, url, u"/tmp/setup.bin", 0, &progress))) ...
//
// http and https are fetched as above; a local path or a "file:" URL is
// copied, its progress reported the same way. The file lands whole or not
// at all: the bytes go to a temporary file beside it (owner-only, as the
// cache's files), renamed over the file at the end; a failed or stopped
// transfer leaves the file as it was. Results as above, and
// INET_E_DOWNLOAD_FAILURE when the file cannot be written there.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/base/url_cache.h"
#include "platform/base/winerror.h"

#define INET_E_CANNOT_CONNECT static_cast<HRESULT>(0x800C0004L)
#define INET_E_RESOURCE_NOT_FOUND static_cast<HRESULT>(0x800C0005L)
#define INET_E_CONNECTION_TIMEOUT static_cast<HRESULT>(0x800C000BL)
#define INET_E_UNKNOWN_PROTOCOL static_cast<HRESULT>(0x800C000DL)
#define INET_E_SECURITY_PROBLEM static_cast<HRESULT>(0x800C000EL)
#define INET_E_REDIRECT_FAILED static_cast<HRESULT>(0x800C0014L)

struct IUnknown;
struct IBindStatusCallback;

KS_PLATFORM_API HRESULT URLDownloadToCacheFileW(IUnknown* caller, const WCHAR* url, WCHAR* fileName, DWORD size,
                                                DWORD reserved, IBindStatusCallback* callback);
KS_PLATFORM_API HRESULT URLDownloadToFileW(IUnknown* caller, const WCHAR* url, const WCHAR* fileName, DWORD reserved,
                                           IBindStatusCallback* callback);

// Whether the machine counts as online: the download settings' `connected`
// (off unless set); `flags`, when given, gets INTERNET_CONNECTION_LAN for
// online and 0 otherwise.
#define INTERNET_CONNECTION_LAN 0x02
KS_PLATFORM_API BOOL InternetGetConnectedState(DWORD* flags, DWORD reserved);
