/*
 * Converts between STL files and a flat vector of nine floats per triangle. ReadStl loads the
 * whole file, takes it as binary when its size matches its facet count exactly, and otherwise
 * passes the same bytes to the ASCII reader. WriteBinaryStl ignores any stored normals, since the
 * vector carries none, and computes each from its corners.
 */
#include "examples/polythin-run/stl_file.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace polythin_run {
namespace {

constexpr size_t kHeader = 80;
// 12 bytes of normal, 36 of corners and 2 of attributes.
constexpr size_t kFacet = 50;

bool ReadAsciiStl(const std::string& text, std::vector<float>& soup, std::string& why) {
  std::istringstream in(text);
  std::string word;
  if (!(in >> word) || word != "solid") {
    why = "neither a binary STL (size is not 84 + 50 x its count) nor an ASCII one (no \"solid\")";
    return false;
  }
  size_t corners = 0;
  while (in >> word) {
    // Normals and the other keywords are passed over; only the three numbers after each "vertex"
    // are kept.
    if (word != "vertex") continue;
    float v[3];
    if (!(in >> v[0] >> v[1] >> v[2])) {
      why = "vertex " + std::to_string(corners + 1) + " is not three numbers";
      return false;
    }
    soup.insert(soup.end(), v, v + 3);
    ++corners;
  }
  // 7 vertices leave 1 over and are refused; none at all passes as an empty mesh.
  if (corners % 3 != 0) {
    why = std::to_string(corners) + " vertices do not make whole facets";
    return false;
  }
  return true;
}

}  // namespace

bool ReadStl(const std::string& path, std::vector<float>& soup, std::string& why) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    why = "cannot open " + path;
    return false;
  }
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  soup.clear();
  if (bytes.size() >= kHeader + 4) {
    uint32_t count = 0;
    std::memcpy(&count, bytes.data() + kHeader, 4);
    // Size decides rather than the first word, as a binary header may also begin with "solid". A
    // count of 2 needs 84 + 100 = 184 bytes. The test also comes before the resize, so a wild
    // count allocates nothing.
    if (bytes.size() == kHeader + 4 + kFacet * size_t(count)) {
      soup.resize(9 * size_t(count));
      // The 12 skips the stored normal. memcpy is used because facets of 50 bytes do not keep
      // floats aligned.
      for (size_t f = 0; f < count; ++f) std::memcpy(&soup[9 * f], bytes.data() + kHeader + 4 + kFacet * f + 12, 36);
      return true;
    }
  }
  return ReadAsciiStl(bytes, soup, why);
}

bool WriteBinaryStl(const std::string& path, const std::vector<float>& soup, std::string& why) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    why = "cannot write " + path;
    return false;
  }
  char header[kHeader] = {};
  std::strncpy(header, "polythin-run", sizeof header);
  const uint32_t count = static_cast<uint32_t>(soup.size() / 9);
  out.write(header, sizeof header);
  out.write(reinterpret_cast<const char*>(&count), 4);
  for (size_t f = 0; f < count; ++f) {
    const float* p = &soup[9 * f];
    const float u[3] = {p[3] - p[0], p[4] - p[1], p[5] - p[2]};
    const float v[3] = {p[6] - p[0], p[7] - p[1], p[8] - p[2]};
    // Cross product of two edges: corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1), so corner order
    // sets the side it faces.
    float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (float& c : n) c = len > 0 ? c / len : 0.0f;
    out.write(reinterpret_cast<const char*>(n), 12);
    out.write(reinterpret_cast<const char*>(p), 36);
    const uint16_t attributes = 0;
    out.write(reinterpret_cast<const char*>(&attributes), 2);
  }
  // Flushing brings out errors still held in the buffer, and a write that failed earlier also
  // shows here.
  if (!out.flush()) {
    why = "writing " + path + " failed";
    return false;
  }
  return true;
}

}  // namespace polythin_run
