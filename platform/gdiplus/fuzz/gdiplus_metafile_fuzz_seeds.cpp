// Writes the seed corpus of the metafile playback fuzz target into the
// folder given: the player's test drawing as plain EMF, as WMF and as an
// EMF+ dual file (also with a misplaced fallback), and its WMF converted to
// EMF, all built byte by byte.
//
//   gdiplus_metafile_fuzz_seeds <folder>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gdi/wmf_reader.h"
#include "testing/metafile_fixtures.h"

namespace {

bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string dir = argv[1];
  std::vector<uint8_t> converted;
  std::string error;
  const auto wmf = ks::testing::GdiDrawingWmf();
  if (!ks::WmfToEmf(wmf, converted, error)) return 1;
  const bool ok = Write(dir + "/gdi.emf", ks::testing::GdiDrawingEmf()) && Write(dir + "/drawing.wmf", wmf) &&
                  Write(dir + "/dual.emf", ks::testing::DualDrawingEmf()) &&
                  Write(dir + "/dual-misplaced.emf", ks::testing::DualDrawingEmf(true)) &&
                  Write(dir + "/converted.emf", converted);
  return ok ? 0 : 1;
}
