// The file-name part of a path (after its last separator); empty when the
// path ends in a separator.
#pragma once

#include <vector>

#include "platform/base/wstr.h"

namespace kestrane {

ks::wstring GetFileNameFromPath(ks::wstring_view path);
// The process's arguments as the C run time hands them to wmain
// (/proc/self/cmdline), the program first.
std::vector<ks::wstring> ProcessArguments();

}  // namespace kestrane
