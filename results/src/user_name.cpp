/*
 * Looks up the login name by the effective user id and falls back to the environment when the
 * lookup fails or gives an empty name.
 */
#include "results/src/user_name.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace kserr {

ks::wstring CurrentUserName() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name &&
      *found->pw_name)
    return ks::ToUtf16(found->pw_name);
  for (const char* variable : {"USER", "LOGNAME"})
    if (const char* value = std::getenv(variable); value && *value) return ks::ToUtf16(value);
  return {};
}

}  // namespace kserr
