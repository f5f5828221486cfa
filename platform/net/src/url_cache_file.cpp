/*
 * Turns a URL into a stable file name in a per-user folder, and writes files so that a partial one
 * never stands under the final name. A WholeFile must be checked with ok() first, is then filled
 * with Write and ends with one Commit, after which it takes no more calls to either. A non-null
 * file_ means the temporary file is still open and the destructor has to remove it.
 */
#include "platform/net/src/url_cache_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

namespace ks::net {

namespace {

std::uint64_t Fnv1a(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : text) {
    // Goes through unsigned char because a negative char would sign-extend and change the upper
    // bits of the hash, and with them the cached name.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

bool IsSafeNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
         c == '_';
}

// The URL's path after its last "/", without query or fragment.
std::string_view LastSegment(std::string_view url) {
  // Dropping scheme and host first keeps a bare host from being taken for a file name: after the
  // scheme, host/a/b.txt?v=1 gives b.txt, while host alone or host/a/ gives an empty segment.
  const std::size_t scheme = url.find("://");
  if (scheme != std::string_view::npos) {
    url.remove_prefix(scheme + 3);
    const std::size_t path = url.find_first_of("/?#");
    url.remove_prefix(path == std::string_view::npos ? url.size() : path);
  }
  url = url.substr(0, url.find_first_of("?#"));
  const std::size_t slash = url.rfind('/');
  return slash == std::string_view::npos ? url : url.substr(slash + 1);
}

bool MakeFolder(const std::string& path) { return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST; }

}  // namespace

std::optional<std::string> UrlCacheFolder() {
  std::string base;
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  if (xdg && xdg[0] == '/') {
    base = xdg;
  } else if (home && home[0] == '/') {
    base = std::string(home) + "/.cache";
  } else {
    return std::nullopt;
  }
  const std::string kestrane = base + "/kestrane";
  const std::string folder = kestrane + "/urlcache";
  // mkdir makes one level at a time, so the order runs from the outside in.
  if (!MakeFolder(base) || !MakeFolder(kestrane) || !MakeFolder(folder)) return std::nullopt;
  return folder;
}

std::string UrlCacheFileName(std::string_view url) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string name;
  // Sixteen digits, the highest first and leading zeros kept; with the dash and the segment a name
  // has at most 97 characters.
  for (int shift = 60; shift >= 0; shift -= 4) name += kHex[(Fnv1a(url) >> shift) & 15];
  // The end of a long segment keeps its extension; a leading dot would hide the file.
  constexpr std::size_t kMaxSegment = 80;
  std::string_view segment = LastSegment(url);
  if (segment.size() > kMaxSegment) segment.remove_prefix(segment.size() - kMaxSegment);
  std::string safe;
  for (const char c : segment) safe += IsSafeNameChar(c) ? c : '_';
  if (!safe.empty() && safe[0] == '.') safe[0] = '_';
  return name + "-" + (safe.empty() ? "index" : safe);
}

WholeFile::WholeFile(std::string target) : target_(std::move(target)), temporary_(target_ + ".partXXXXXX") {
  const int fd = ::mkstemp(temporary_.data());
  if (fd < 0) return;
  file_ = ::fdopen(fd, "wb");
  if (!file_) {
    ::close(fd);
    ::unlink(temporary_.c_str());
    return;
  }
  // The transfer hands over pieces of up to 100 KB: a buffer of a few of
  // them writes the file in fewer, larger calls.
  std::setvbuf(file_, nullptr, _IOFBF, std::size_t{1} << 20);
}

WholeFile::~WholeFile() {
  if (!file_) return;
  std::fclose(file_);
  ::unlink(temporary_.c_str());
}

bool WholeFile::Write(const char* data, std::size_t size) { return std::fwrite(data, 1, size, file_) == size; }

bool WholeFile::Commit() {
  std::FILE* file = file_;
  // Cleared first so that the destructor does not close the file a second time. fclose flushes
  // what Write may only have buffered, so a full disk can show up here, and the rename has to wait
  // for its result.
  file_ = nullptr;
  const bool closed = std::fclose(file) == 0;
  if (closed && std::rename(temporary_.c_str(), target_.c_str()) == 0) return true;
  ::unlink(temporary_.c_str());
  return false;
}

}  // namespace ks::net
