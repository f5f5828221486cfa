// This deliverable's module object (one per .so: the server framework is
// linked statically and its symbols stay hidden).
#include "platform/com/module.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include "platform/base/winerror.h"

namespace ks {

constinit ComModule ComModule::instance_;

HRESULT ComModule::CanUnloadNow() const { return objects_ == 0 && locks_ == 0 ? S_OK : S_FALSE; }

std::string ComModule::Path() const {
  Dl_info info{};
  // Any address inside this file names the file.
  if (!dladdr(reinterpret_cast<void*>(&ComModule::Instance), &info) || !info.dli_fname) return {};
  char resolved[PATH_MAX];
  if (realpath(info.dli_fname, resolved)) return resolved;
  return info.dli_fname;
}

}  // namespace ks
