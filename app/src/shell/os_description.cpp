#include "app/src/shell/os_description.h"

#include <sys/utsname.h>

#include <string>

namespace kestrane {

ks::wstring DescribeOperatingSystem() {
  utsname names{};
  if (uname(&names) != 0) return {};
  return ks::ToUtf16(std::string(names.sysname) + " " + names.release + " (" + names.version + ")");
}

}  // namespace kestrane
