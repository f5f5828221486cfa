// Sets (or, with a null value, removes) one environment variable for the
// guard's lifetime and puts back what was there before.
//
//   ks::testing::EnvironmentGuard tz("TZ", "UTC");
#pragma once

#include <optional>
#include <string>

namespace ks::testing {

class EnvironmentGuard {
 public:
  EnvironmentGuard(std::string name, const char* value);
  ~EnvironmentGuard();
  EnvironmentGuard(const EnvironmentGuard&) = delete;
  EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

  // Changes the variable again; the destructor still restores the first value.
  void Set(const char* value) const;

 private:
  std::string name_;
  std::optional<std::string> previous_;
};

}  // namespace ks::testing
