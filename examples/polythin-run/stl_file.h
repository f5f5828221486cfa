// STL files for polythin-run: reading binary and ASCII STL into a triangle
// soup, writing binary STL.
//
//   std::vector<float> soup;            // nine floats per triangle
//   std::string why;
//   if (!ReadStl("in.stl", soup, why)) ... why says what is wrong ...
//   WriteBinaryStl("out.stl", soup, why);
#pragma once

#include <string>
#include <vector>

namespace polythin_run {

// A binary file is one whose size is 84 + 50 x its count; anything else
// must be ASCII ("solid", then "vertex x y z" lines in threes). False, with
// the reason, for a file that is neither (truncated, a count past the end,
// a vertex that is not three numbers, corners not in threes).
bool ReadStl(const std::string& path, std::vector<float>& soup, std::string& why);
// Facet normals from the corners (zero for a degenerate facet).
bool WriteBinaryStl(const std::string& path, const std::vector<float>& soup, std::string& why);

}  // namespace polythin_run
