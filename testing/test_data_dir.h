// The data folder of the running test program (<module>/tests/data of the
// module whose tests it holds). Every test source sees this header (the
// test helper precompiles it, or includes it on the command line):
//
//   std::string path = std::string(KESTRANE_TEST_DATA_DIR) + "/model.qvm";
//
// The folder is a function of each test program rather than a compiler
// definition, so that every test program of a tree shares one precompiled
// header. The function stays global: a namespace ks::testing seen by every
// test would hide ::testing (GoogleTest) from tests written inside ks.
#pragma once

const char* KestraneTestDataDir();

#define KESTRANE_TEST_DATA_DIR (::KestraneTestDataDir())
