// libFuzzer target: any bytes as a `.3D` package, read, listed and
// extracted into a scratch folder under small limits. Every input must end
// in a clear failure or a clean extraction, never a crash, a hang, a read
// out of bounds or a file outside the scratch folder.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/base/tempfile.h"
#include "platform/base/wstr.h"
#include "viewer3d/package/package_3d.h"
#include "viewer3d/package/safe_folder.h"

namespace {

struct Scratch {
  Scratch() {
    std::string pattern = ks::TempFolder() + "package-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) abort();
    root = pattern + "/";
    package = ks::ToUtf16(root + "in.3D");
    out = ks::ToUtf16(root + "out/");
    one = ks::ToUtf16(root + "one/");
  }
  std::string root;
  ks::wstring package, out, one;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Scratch scratch;
  FILE* file = std::fopen((scratch.root + "in.3D").c_str(), "wb");
  if (!file) abort();
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  Package3D::Limits limits;
  limits.maxEntries = 2000;
  limits.maxEntryBytes = 1 << 20;
  limits.maxTotalBytes = 4 << 20;
  {
    Package3D read(scratch.package.c_str(), Package3D::kRead);
    read.SetLimits(limits);
    if (read.IsOpen()) {
      std::vector<Package3D::EntryInfo> entries;
      read.ListEntries(entries);
      ::mkdir((scratch.root + "out").c_str(), 0700);
      read.ExtractAll(scratch.out.c_str());
      if (read.LocateEntry(u"view3D.xml")) read.ExtractFile(u"view3D.xml", scratch.one.c_str());
    }
  }
  orbis3d::DeleteFolderContents(ks::ToUtf16(scratch.root));
  return 0;
}
