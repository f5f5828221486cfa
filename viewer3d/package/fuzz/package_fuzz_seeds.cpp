// Writes the seed corpus of the package reader's fuzz target into the
// folder given: packages made by Package3D itself from small trees (one
// file at the top; a scene with a model, a properties file and two
// sub-folder levels; an empty folder), so the fuzzer starts from archives
// whose headers, names and comments are exactly what the suite writes.
//
//   orbis3d_package_fuzz_seeds <folder>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/base/tempfile.h"
#include "platform/base/wstr.h"
#include "viewer3d/package/package_3d.h"
#include "viewer3d/package/safe_folder.h"

namespace {

bool WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

bool PackFolder(const std::string& folder, const std::string& package) {
  Package3D pack(ks::ToUtf16(package).c_str(), Package3D::kCreate);
  bool ok = pack.IsOpen() && pack.AddFolder(ks::ToUtf16(folder).c_str());
  pack.Close();
  if (!ok) std::fprintf(stderr, "orbis3d_package_fuzz_seeds: %s could not be written\n", package.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: orbis3d_package_fuzz_seeds <folder>\n");
    return 2;
  }
  const std::string out = std::string(argv[1]) + "/";
  std::string pattern = ks::TempFolder() + "package-seeds-XXXXXX";
  if (!mkdtemp(pattern.data())) return 1;
  const std::string scratch = pattern + "/";

  const std::string one = scratch + "one/", scene = scratch + "scene/", empty = scratch + "empty/";
  bool ok = mkdir(one.c_str(), 0700) == 0 && mkdir(scene.c_str(), 0700) == 0 &&
            mkdir((scene + "P_PMI").c_str(), 0700) == 0 && mkdir((scene + "P_PMI/deep").c_str(), 0700) == 0 &&
            mkdir(empty.c_str(), 0700) == 0;
  ok = ok && WriteText(one + "notes.txt", "a note\n");
  ok = ok && WriteText(scene + "properties.xml", "<PROPERTIES><VERSION3D>6</VERSION3D></PROPERTIES>\n");
  ok = ok && WriteText(scene + "view3D.xml", "<ks:SCENE xmlns:ks=\"urn:kestrane\"><ks:PART ID=\"P\"/></ks:SCENE>\n");
  ok = ok && WriteText(scene + "P.qvm", std::string(2048, '\x5a'));
  ok = ok && WriteText(scene + "P_PMI/deep/plane.bin", std::string(300, '\x01'));
  ok = ok && PackFolder(one, out + "one.3D") && PackFolder(scene, out + "scene.3D") &&
       PackFolder(empty, out + "empty.3D");
  orbis3d::DeleteFolderTree(ks::ToUtf16(scratch));
  return ok ? 0 : 1;
}
