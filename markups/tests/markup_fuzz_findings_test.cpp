// The inputs fuzz runs of the markups' XML found faults with, replayed
// through the fuzz target's read, use and round trip
// (fuzz/markup_xml_fuzz.cpp).
#include <gtest/gtest.h>

#include "testing/fuzz_findings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

TEST(MarkupFuzzFindings, StayFixed) {
  ks::testing::ReplayFuzzFindings(std::string(KESTRANE_TEST_DATA_DIR) + "/fuzz/markup_xml", LLVMFuzzerTestOneInput);
}
