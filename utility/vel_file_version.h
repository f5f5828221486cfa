// The version numbers of an executable file's version resource.
//
// Programs and libraries of this platform carry no version resource, so
// for an existing file the block is absent (E_FAIL) and VelGetFileVersion
// answers false with four zeros, as the suite expects for such files.
#pragma once

#include <vector>

#include "platform/base/types.h"

// The version resource block of `path`; E_FAIL when the file has none, the
// Windows error as an HRESULT when the file cannot be read.
HRESULT VelGetFileVersionInfo(const WCHAR* path, std::vector<BYTE>& block);
// Major, minor, build, revision; all 0 and false when the file or its
// version resource is missing.
bool VelGetFileVersion(const WCHAR* path, WORD& major, WORD& minor, WORD& build, WORD& revision);
