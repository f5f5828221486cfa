// Where a downloaded URL lives in the per-user cache, and the file that
// gets there only when whole: written under a temporary name beside its
// place and renamed into it at the end, removed when the transfer fails.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace ks::net {

// $XDG_CACHE_HOME/kestrane/urlcache (a relative XDG_CACHE_HOME is ignored),
// else $HOME/.cache/kestrane/urlcache; nullopt without either.
std::optional<std::string> UrlCacheFolder();

// The file name of `url` in the cache: a 64-bit hash of the whole URL in
// hex, a dash and the URL's last path segment in safe characters ("index"
// when it has none), so that the extension survives.
std::string UrlCacheFileName(std::string_view url);

class WholeFile {
 public:
  // Opens a temporary file beside `target`; ok() tells whether it could.
  explicit WholeFile(std::string target);
  ~WholeFile();
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;

  bool ok() const { return file_ != nullptr; }
  bool Write(const char* data, std::size_t size);
  // Closes the file and renames it into place; false (and no file) when
  // that fails.
  bool Commit();

 private:
  std::string target_;
  std::string temporary_;
  std::FILE* file_ = nullptr;
};

}  // namespace ks::net
