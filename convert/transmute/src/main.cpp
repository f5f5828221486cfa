// transmute: converts one CAD file into a `.3D` document through the
// conversion host, or writes the files it depends on as dependency XML.
// The command line is positional (transmute_parameters.h); the outcome is
// in the result file, the exit code only says whether the work could
// begin (0), the command line was refused (1), COM could not start (2) or
// a pure virtual function was called (5).
#include <cstdio>
#include <string>
#include <vector>

#include "convert/transmute/src/transmute_run.h"
#include "platform/base/wstr.h"
#include "platform/gl/rasterizer_threads.h"

// The conversion host draws a 3D document's picture and preview in a
// container of this side, once each.
constexpr int kPictureSide = 800;

int main(int argc, char** argv) {
  // A name that is not UTF-8 would be read and written under another name.
  for (int i = 1; i < argc; ++i)
    if (!ks::IsValidUtf8(argv[i])) {
      std::fprintf(stderr, "transmute: position %d: the name is not valid UTF-8\n", i);
      return transmute::kTransmuteBadCommandLine;
    }
  ks::gl::DeclareOneShotPicture({kPictureSide, kPictureSide, 0});
  std::vector<ks::wstring> entries;
  entries.reserve(static_cast<size_t>(argc));
  for (int i = 0; i < argc; ++i) entries.push_back(ks::ToUtf16(argv[i]));
  return transmute::RunTransmute(entries);
}
