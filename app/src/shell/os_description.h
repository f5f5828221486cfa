// The text that describes the operating system the program runs on:
// "<system> <release> (<version>)" as the kernel names itself (uname),
// empty when it cannot be asked.
#pragma once

#include "platform/base/wstr.h"

namespace kestrane {

ks::wstring DescribeOperatingSystem();

}  // namespace kestrane
