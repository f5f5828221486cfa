// The shape markup's built-in pictures, drawn as plain enhanced metafiles:
// the cloud and the two callouts (areas in opaque red, which the markup
// draws in its background colour, lines in opaque black, drawn in its
// border colour) and the nine approval stamps (drawn as they are).
//
//   std::string error;
//   if (!plover::PlvWriteArtwork("/build/viewer2d/artwork", error)) fail(error);
//   // writes artwork_105.emf ... artwork_508.emf
//
// Each picture is named by its module resource number (105 to 107, 500 to
// 508); the module embeds them as RT_RCDATA resources.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plover {

// The resource numbers of the pictures, in order.
const std::vector<uint16_t>& PlvArtworkIds();

// The picture of one resource number as metafile bytes; empty for a number
// that names none.
std::vector<uint8_t> PlvArtworkBytes(uint16_t id);

// Every picture into the folder (which must exist) as artwork_<id>.emf;
// false with the file that failed in `error`.
bool PlvWriteArtwork(const std::string& folder, std::string& error);

}  // namespace plover
