// A stand-in program that records the arguments it was started with, for
// the tests of what starts programs: each argument in brackets, written
// whole into `out` (through a file renamed into place), so that a test
// sees exactly what arrived and no shell's splitting of it.
//
//   ks::testing::WriteArgumentRecorder(dir.File("xdg-open"), dir.File("argv.txt"));
//   ... start it ...
//   ASSERT_TRUE(ks::testing::WaitForFile(dir.File("argv.txt")));
//   EXPECT_EQ(ks::testing::FileBytes(dir.File("argv.txt")), "[a b][$HOME]");
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace ks::testing {

inline void WriteArgumentRecorder(const std::string& program, const std::string& out) {
  std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done > '" << out << ".part'\nmv '"
                         << out << ".part' '" << out << "'\n";
  ::chmod(program.c_str(), 0700);
}

// Whether `path` appears within `limitMs`.
inline bool WaitForFile(const std::string& path, int limitMs = 5000) {
  for (int waited = 0; ::access(path.c_str(), F_OK) != 0; waited += 10) {
    if (waited >= limitMs) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace ks::testing
