/*
 * Reads a whole file in binary, byte for byte; an unopenable file gives an empty string.
 */
#include "testing/file_bytes.h"

#include <fstream>
#include <iterator>

namespace ks::testing {

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace ks::testing
