// What an outside program prints, for tests that read our files with other
// readers (poppler's pdfinfo, pdfimages, pdftotext).
//
//   if (!ks::testing::HaveTool("pdfinfo")) GTEST_SKIP() << "poppler-utils is not installed";
//   const std::string info = ks::testing::ToolOutput("pdfinfo '" + pdf + "'");
#pragma once

#include <cstdio>
#include <string>

namespace ks::testing {

// The standard output of a shell command (its errors dropped); empty when
// it cannot be started.
inline std::string ToolOutput(const std::string& command) {
  std::string out;
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);
  return out;
}

inline bool HaveTool(const std::string& name) {
  return !ToolOutput("command -v " + name).empty();
}

}  // namespace ks::testing
