// A program folder of Enrol32's own for a test: scripts and modules put
// into it, a fresh registry (also for the programs it starts), the test
// clock (pauses cost nothing and are counted), and the log read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/clock.h"
#include "testing/environment_guard.h"
#include "testing/file_bytes.h"
#include "testing/fresh_registry.h"
#include "tools/enrol32/src/enrol32_run.h"

class Enrol32Folder : public ks::testing::FreshRegistry {
 protected:
  void SetUp() override {
    ks::testing::FreshRegistry::SetUp();
    std::filesystem::create_directories(program_ + "Drivers");
  }
  void Put(const std::string& name, const std::string& text) const { std::ofstream(program_ + name) << text; }
  void CopyIn(const std::string& built, const std::string& as) const {
    std::filesystem::copy_file(std::string(KESTRANE_BIN_DIR) + "/" + built, program_ + as);
  }
  int Run(const std::string& commandLine) {
    return enrol32::RunEnrol32({program_, commandLine, std::string(KESTRANE_BIN_DIR) + "/ksregsvr"});
  }
  std::string Log() const { return ks::testing::FileBytes(program_ + enrol32::kLogName); }
  // The log after the last report header.
  std::string Steps() const {
    const std::string log = Log();
    constexpr char kHeaderEnd[] = "\t-----------\n\n\t=====================================\n\n";
    const size_t end = log.rfind(kHeaderEnd);
    return end == std::string::npos ? log : log.substr(end + sizeof kHeaderEnd - 1);
  }
  uint64_t PausedMs() { return clock_.Ticks() - start_; }

  const std::string program_ = root_ + "/program/";
  ks::testing::EnvironmentGuard registryForChildren_{"KESTRANE_REGISTRY_ROOT", root_.c_str()};
  ks::TestClock clock_;
  ks::ScopedClock useClock_{clock_};
  const uint64_t start_ = clock_.Ticks();
};
