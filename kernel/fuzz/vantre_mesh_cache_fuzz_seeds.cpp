// Writes the seed corpus of the mesh cache fuzz target into the folder
// given: for every mesh of vantre_mesh_cache_shapes.h and both record
// forms, the selector byte followed by the cache file the mesh itself
// wrote when it paged out.
//
//   vantre_mesh_cache_fuzz_seeds <folder>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "kernel/fuzz/vantre_mesh_cache_shapes.h"
#include "kernel/src/paging/vantre_cache_files.h"
#include "platform/base/wstr.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vantre_mesh_cache_fuzz_seeds <folder>\n");
    return 2;
  }
  bool ok = true;
  for (int shape = 0; shape < vantre::fuzz::kMeshShapes; ++shape) {
    for (int stream = 0; stream < 2; ++stream) {
      VantreNormalTable table;
      auto mesh = vantre::fuzz::MakeCacheShape(table, shape);
      VantreCacheFile file;
      if (!mesh || !file.Create()) return 1;
      const std::string path = ks::ToUtf8(file.name());
      if (stream) {
        file.Close();
        std::FILE* f = std::fopen(path.c_str(), "wb");
        mesh->PageOutToStream(f, file.name());
        if (f) std::fclose(f);
      } else {
        mesh->PageOutToFile(file);
        file.Close();
      }
      std::ifstream in(path, std::ios::binary);
      const std::string record((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      file.Delete();
      const char selector = static_cast<char>(shape << 1 | stream);
      std::ofstream out(std::string(argv[1]) + "/shape" + std::to_string(shape) + (stream ? "-stream" : "-strips"),
                        std::ios::binary);
      out.put(selector);
      out.write(record.data(), static_cast<std::streamsize>(record.size()));
      ok &= mesh->pagedOut() && !record.empty() && static_cast<bool>(out);
    }
  }
  if (!ok) std::fprintf(stderr, "vantre_mesh_cache_fuzz_seeds: the seeds could not all be written\n");
  return ok ? 0 : 1;
}
