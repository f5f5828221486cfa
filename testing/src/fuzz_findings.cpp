#include "testing/fuzz_findings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "testing/file_bytes.h"

namespace ks::testing {

void ReplayFuzzFindings(const std::string& folder, FuzzEntry entry) {
  std::vector<std::filesystem::path> inputs;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec))
    if (e.is_regular_file()) inputs.push_back(e.path());
  std::sort(inputs.begin(), inputs.end());
  ASSERT_FALSE(inputs.empty()) << "no kept fuzz input in " << folder;
  for (const auto& path : inputs) {
    SCOPED_TRACE(path.filename().string());
    const std::string bytes = FileBytes(path.string());
    entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
}

}  // namespace ks::testing
