// The inputs fuzz runs of the PMI XML found faults with, replayed through
// the fuzz target's read, use and round trip (fuzz/pmi_xml_fuzz.cpp).
#include <gtest/gtest.h>

#include "testing/fuzz_findings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

TEST(PmiFuzzFindings, StayFixed) {
  ks::testing::ReplayFuzzFindings(std::string(KESTRANE_TEST_DATA_DIR) + "/fuzz/pmi_xml", LLVMFuzzerTestOneInput);
}
