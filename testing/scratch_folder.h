// A fresh, empty folder under the temporary folder for one test (or one
// fixture), removed with everything in it when the object goes.
//
//   ks::testing::ScratchFolder dir;            // /tmp/ks-test-XXXXXX
//   std::ofstream(dir.File("a.qvm")) << ...;
//   CallWith(dir.Wide("a.qvm"));              // the same path as suite text
#pragma once

#include <string>

#include "platform/base/wstr.h"

namespace ks::testing {

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }
  // `name` inside the folder (the folder itself for an empty name).
  std::string File(const std::string& name = "") const;
  wstring Wide(const std::string& name = "") const { return ToUtf16(File(name)); }

 private:
  std::string path_;
};

}  // namespace ks::testing
