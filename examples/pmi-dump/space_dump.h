// pmi-dump's document mode: the first ks:KS_3DSPACE element of a PMI XML
// file read into a 3D space of the importer model, listed plane by plane
// with its annotations, optionally written back and laid out headless
// with its label images written.
#pragma once

#include <string>

struct SpaceDumpRequest {
  std::string input;
  std::string output;  // empty: nothing written
  std::string images;  // empty: no layout, no images
};

// Prints "plane ID visible true|false annotations N" and under it
// "  annotation ID TYPE: DESCRIPTION"; with images, "images N". Returns
// the exit status; a file it cannot read gives a one-line reason on stderr,
// status 1 and nothing written.
int DumpSpace(const SpaceDumpRequest& request);
