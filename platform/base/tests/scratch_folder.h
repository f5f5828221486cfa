// A fresh folder for one test, removed with everything in it afterwards.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/base/wstr.h"

namespace ks::test {

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/ks-base-test-XXXXXX";
    path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }
  // `name` inside the folder, as suite text.
  wstring Wide(const std::string& name = "") const { return ToUtf16(name.empty() ? path_ : path_ + "/" + name); }

 private:
  std::string path_;
};

}  // namespace ks::test
