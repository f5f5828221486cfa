// The inputs fuzz runs of the EMF walkers found faults with, replayed
// through the fuzz target's walk (fuzz/gdi_emf_fuzz.cpp).
#include <gtest/gtest.h>

#include "testing/fuzz_findings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

TEST(EmfFuzzFindings, StayFixed) {
  ks::testing::ReplayFuzzFindings(std::string(KESTRANE_TEST_DATA_DIR) + "/fuzz/gdi_emf", LLVMFuzzerTestOneInput);
}
