// libFuzzer target of the U3D reader: each input is a U3D file in memory,
// read block by block with its base meshes decoded. A file read whole has
// every face index inside its mesh; a rejection says why.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "examples/u3d-dump/u3d_file.h"

namespace u3d_reader_fuzz {

void CheckMesh(const U3DBaseMesh& m) {
  if (m.positionFaces.size() != size_t{m.faces} * 3) __builtin_trap();
  for (uint32_t i : m.positionFaces)
    if (i >= m.positions) __builtin_trap();
}

}  // namespace u3d_reader_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  U3DFile file;
  std::string error;
  if (!ReadU3DFile(bytes, file, error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  for (const U3DBlock& b : file.blocks) {
    U3DBlockKind(b.type);
    if (b.type == u3d::kClodBaseMesh) u3d_reader_fuzz::CheckMesh(b.mesh);
    for (const U3DBlock& m : b.modifiers) U3DBlockKind(m.type);
  }
  return 0;
}
