// Golden files: expected output kept as a file beside the test
// (<module>/tests/data/). Run the tests with KESTRANE_UPDATE_GOLDEN=1 to
// write what the code produces now into every golden file a test compares
// with, then review the difference in git.
//
//   EXPECT_TRUE(ks::testing::MatchesGolden(xml, std::string(KESTRANE_TEST_DATA_DIR) + "/batch_result.xml"));
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace ks::testing {

// The file's bytes; an empty text and a test failure when it is missing.
std::string ReadGolden(const std::string& path);
// Compares `actual` with the file (or rewrites the file when updating).
::testing::AssertionResult MatchesGolden(const std::string& actual, const std::string& path);
bool UpdatingGoldenFiles();

}  // namespace ks::testing
