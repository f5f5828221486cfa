/*
 * Changes an environment variable for the guard's lifetime, then restores the old value, or unsets
 * it if there was none.
 */
#include "testing/environment_guard.h"

#include <stdlib.h>

namespace ks::testing {

EnvironmentGuard::EnvironmentGuard(std::string name, const char* value) : name_(std::move(name)) {
  // Copied first, as setenv may invalidate getenv's pointer.
  if (const char* old = ::getenv(name_.c_str())) previous_ = old;
  Set(value);
}

EnvironmentGuard::~EnvironmentGuard() { Set(previous_ ? previous_->c_str() : nullptr); }

void EnvironmentGuard::Set(const char* value) const {
  if (value)
    ::setenv(name_.c_str(), value, 1);
  else
    ::unsetenv(name_.c_str());
}

}  // namespace ks::testing
