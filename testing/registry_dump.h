// Every key and value under a registry root as sorted text lines, for
// comparing what a change to the registry wrote or left behind:
//   HKCR\CLSID\{…}                        a key
//   HKCR\CLSID\{…}|@=Calculator Class      its default value
//   HKCR\CLSID\{…}|AppID={…}              a named value
// Values other than REG_SZ show as "<type N, M bytes>".
#pragma once

#include <set>
#include <string>

#include "platform/registry/registry.h"

namespace ks::testing {

using RegistryLines = std::set<std::string>;

RegistryLines DumpRegistry(HKEY root, const std::string& rootName = "HKCR");
// The lines of `after` that `before` lacks.
RegistryLines Added(const RegistryLines& before, const RegistryLines& after);
std::string Joined(const RegistryLines& lines);

}  // namespace ks::testing
