#include "testing/golden.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>

namespace ks::testing {

bool UpdatingGoldenFiles() {
  const char* update = ::getenv("KESTRANE_UPDATE_GOLDEN");
  return update && *update && std::string(update) != "0";
}

std::string ReadGolden(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "missing golden file " << path << " (KESTRANE_UPDATE_GOLDEN=1 writes it)";
    return {};
  }
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

::testing::AssertionResult MatchesGolden(const std::string& actual, const std::string& path) {
  if (UpdatingGoldenFiles()) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << actual;
    if (!out) return ::testing::AssertionFailure() << "cannot write golden file " << path;
    return ::testing::AssertionSuccess();
  }
  const std::string expected = ReadGolden(path);
  if (actual == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "output differs from " << path << " (KESTRANE_UPDATE_GOLDEN=1 rewrites it)\n"
                                       << "expected:\n" << expected << "\nactual:\n" << actual;
}

}  // namespace ks::testing
