#include "testing/scratch_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

namespace ks::testing {

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "ks-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a scratch folder in " + pattern);
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchFolder::File(const std::string& name) const { return name.empty() ? path_ : path_ + "/" + name; }

}  // namespace ks::testing
