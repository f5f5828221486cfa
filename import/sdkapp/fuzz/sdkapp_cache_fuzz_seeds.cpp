// Writes the seed corpus of the 2D cache fuzz target into the folder
// given: for the polyline maker and the polygon of sdkapp_cache_shapes.h,
// the selector byte followed by the block the drawable itself wrote when
// it paged out.
//
//   sdkapp_cache_fuzz_seeds <folder>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "import/sdkapp/fuzz/sdkapp_cache_shapes.h"
#include "platform/base/wstr.h"
#include "platform/com/apartment.h"

namespace {

template <class Drawable>
bool Seed(const std::string& out, char selector, Drawable* d, const std::string& scratch) {
  std::ofstream(scratch, std::ios::binary | std::ios::trunc);
  d->SaveDataOnCache(ks::Bstr(ks::ToUtf16(scratch).c_str()));
  std::ifstream in(scratch, std::ios::binary);
  const std::string block((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(scratch.c_str());
  std::ofstream seed(out, std::ios::binary);
  seed.put(selector);
  seed.write(block.data(), static_cast<std::streamsize>(block.size()));
  return !block.empty() && static_cast<bool>(seed);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sdkapp_cache_fuzz_seeds <folder>\n");
    return 2;
  }
  ks::ComInit com;
  const std::string folder = argv[1];
  const std::string scratch = folder + "/.block";
  bool ok = Seed(folder + "/maker", 0, sdkapp::fuzz::MakeCacheMaker().Get(), scratch) &&
            Seed(folder + "/polygon", 1, sdkapp::fuzz::MakeCachePolygon().Get(), scratch);
  if (!ok) std::fprintf(stderr, "sdkapp_cache_fuzz_seeds: the seeds could not all be written\n");
  return ok ? 0 : 1;
}
