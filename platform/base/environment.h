// Environment variables, the user's name and the machine's name, with the
// Windows buffer conventions.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"

// The length without terminator, or the size needed with terminator when
// `size` is too small; 0 with ERROR_ENVVAR_NOT_FOUND when unset.
KS_PLATFORM_API DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size);
// A null `value` removes the variable.
KS_PLATFORM_API BOOL SetEnvironmentVariableW(LPCWSTR name, LPCWSTR value);
// Replaces each %NAME% of a set variable by its value (unset ones stay as
// written); returns the size needed with terminator, whether or not it fit.
KS_PLATFORM_API DWORD ExpandEnvironmentStringsW(LPCWSTR source, LPWSTR destination, DWORD size);

// The login name of the effective user. `*size` holds the buffer size and
// receives the length with terminator; a short buffer fails with
// ERROR_INSUFFICIENT_BUFFER and the needed size.
KS_PLATFORM_API BOOL GetUserNameW(LPWSTR buffer, LPDWORD size);
// The host name up to its first dot. `*size` receives the length without
// terminator; a short buffer fails with ERROR_BUFFER_OVERFLOW and the
// needed size with terminator.
KS_PLATFORM_API BOOL GetComputerNameW(LPWSTR buffer, LPDWORD size);
