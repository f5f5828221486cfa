// The inputs fuzz runs of the 2D cache blocks found faults with, replayed
// through the fuzz target (fuzz/sdkapp_cache_fuzz.cpp), which pages a
// drawable out and reads each input back as its block.
#include <gtest/gtest.h>

#include <optional>

#include "platform/base/memstatus.h"
#include "testing/fuzz_findings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

TEST(Sdk2dCacheFuzzFindings, StayFixed) {
  ks::testing::ReplayFuzzFindings(std::string(KESTRANE_TEST_DATA_DIR) + "/fuzz/sdkapp_cache", LLVMFuzzerTestOneInput);
  ks::SetProcTextsForTesting(std::nullopt, std::nullopt);  // the target's calm memory figures
}
