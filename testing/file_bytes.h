// The whole content of a file a test wrote or will compare, as bytes.
//
//   EXPECT_EQ(ks::testing::FileBytes(dir.File("out.xml")), "<a/>\n");
#pragma once

#include <string>

namespace ks::testing {

// The file's bytes; empty when it is missing or does not open (a test that
// must tell the two apart checks the file's existence itself).
std::string FileBytes(const std::string& path);

}  // namespace ks::testing
