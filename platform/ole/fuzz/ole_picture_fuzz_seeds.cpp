// Writes the seed corpus of the OLE picture loader's fuzz target into the
// folder given: a small picture in each format the loader reads, made by
// the GDI+ encoders and the test drawing's metafiles.
//
//   ole_picture_fuzz_seeds <folder>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ole/tests/picture_samples.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  for (const ole_picture_samples::Sample& sample : ole_picture_samples::AllSamples()) {
    std::ofstream out(std::string(argv[1]) + "/" + sample.name, std::ios::binary | std::ios::trunc);
    out.write(sample.bytes.data(), static_cast<std::streamsize>(sample.bytes.size()));
    if (!out) return 1;
  }
  return 0;
}
