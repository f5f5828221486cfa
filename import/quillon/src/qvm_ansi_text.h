// Conversion of the 8-bit names of older QVM files to UTF-16. Those files
// were written with the Western Windows code page (1252), which this
// converts: 0x80-0x9F through its table, everything else as Latin-1.
#pragma once

#include <string_view>

#include "platform/base/wstr.h"

ks::wstring QVMAnsiToWide(std::string_view text);
