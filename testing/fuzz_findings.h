// Replays the inputs a module keeps from its fuzz runs (one file each in a
// folder of its tests/data, named after the fault) through its fuzz
// target's entry, linked into the test program, so every fixed finding is
// run again under the test tree's sanitizers. A regression crashes or
// traps as it did under the fuzzer; the test names the input it was on.
//
//   extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
//   TEST(EmfFuzzFindings, StayFixed) {
//     ks::testing::ReplayFuzzFindings(std::string(KESTRANE_TEST_DATA_DIR) + "/fuzz/gdi_emf", LLVMFuzzerTestOneInput);
//   }
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ks::testing {

using FuzzEntry = int (*)(const uint8_t* data, size_t size);

// Feeds every file of the folder to the entry, in name order; fails the
// test when the folder holds none.
void ReplayFuzzFindings(const std::string& folder, FuzzEntry entry);

}  // namespace ks::testing
