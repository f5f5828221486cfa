// Where a program or shared library lies: GetModuleFileNameW for dlopen
// handles, and the file holding a given address (a server's own path);
// libraries loaded by their absolute path (LoadLibraryW).
//
//   ks::wstring self = ks::ModuleFileOf(reinterpret_cast<const void*>(&DllRegisterServer));
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/base/wstr.h"

// `module` null means the running program; otherwise a dlopen handle.
// Returns the length copied; when the path does not fit, the text is cut to
// `size - 1` units, `size` is returned and the last error is
// ERROR_INSUFFICIENT_BUFFER, as Windows does. 0 on failure.
KS_PLATFORM_API DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);

// Loads a shared library by its absolute path (a module loaded already
// gives its handle, counted once more). No search path is walked: a name
// without its folder fails with ERROR_BAD_PATHNAME, a file that does not
// load with ERROR_MOD_NOT_FOUND (the loader's reason on stderr).
KS_PLATFORM_API HMODULE LoadLibraryW(LPCWSTR path);
KS_PLATFORM_API BOOL FreeLibrary(HMODULE module);

namespace ks {

// The absolute path of the program or shared library that holds `address`;
// empty when it cannot be found.
KS_PLATFORM_API wstring ModuleFileOf(const void* address);

}  // namespace ks
