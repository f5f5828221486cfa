// The damaged compound files the reader's fuzz target is kept honest on
// (loops in the sector chains, chains out of range, a truncated file, a
// root entry with siblings, which libgsf read into entries it never freed),
// replayed through its entry (fuzz/ole_compound_fuzz.cpp).
#include <gtest/gtest.h>

#include "testing/fuzz_findings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

TEST(CompoundFileFuzzFindings, StayFixed) {
  ks::testing::ReplayFuzzFindings(std::string(KESTRANE_TEST_DATA_DIR) + "/fuzz/ole_compound", LLVMFuzzerTestOneInput);
}
