// True when a path names an existing file or folder; never fails.
#pragma once

#include "platform/base/types.h"

bool FileOrFolderExists(const WCHAR* path);
