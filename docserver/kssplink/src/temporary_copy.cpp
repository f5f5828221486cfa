/*
 * Reserves a fresh file name by creating the file empty and closed, and removes that file when the
 * object ends.
 */
#include "docserver/kssplink/src/temporary_copy.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <random>

#include "platform/base/path.h"
#include "platform/base/tempfile.h"

namespace kssplink {

TemporaryCopy::TemporaryCopy() {
  const std::string folder = ks::TempFolder();
  if (folder.empty()) return;
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[32];
    std::snprintf(name, sizeof name, "Orv%08X.3D", static_cast<unsigned>(random()));
    const std::string candidate = folder + name;
    // O_EXCL makes a taken name fail instead of opening the file already there; the loop then
    // draws another, up to 100 in all.
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) continue;
    ::close(fd);
    local_ = candidate;
    path_ = ks::FromLocalPath(candidate);
    return;
  }
}

TemporaryCopy::~TemporaryCopy() {
  if (!local_.empty()) ::unlink(local_.c_str());
}

}  // namespace kssplink
