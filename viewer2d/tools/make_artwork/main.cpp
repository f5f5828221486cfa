// make_artwork <folder>: writes the shape markup's built-in pictures
// (plv_artwork.h) into the folder, which the build then embeds into the
// 2D control.
#include <cstdio>
#include <string>

#include "viewer2d/tools/make_artwork/plv_artwork.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_artwork <folder>\n");
    return 2;
  }
  std::string error;
  if (!plover::PlvWriteArtwork(argv[1], error)) {
    std::fprintf(stderr, "make_artwork: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
