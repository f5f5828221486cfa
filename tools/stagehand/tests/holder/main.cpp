// The test program the process tests look for: it holds what it is told
// to (a file open, a POSIX or flock lock on a file, a loaded library),
// says "ready" on its output and keeps holding it until its input closes.
//
//   stagehand_test_holder open|lock|flock|load <path>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

bool Hold(const char* mode, const char* path) {
  if (std::strcmp(mode, "load") == 0) {
    if (dlopen(path, RTLD_NOW | RTLD_LOCAL)) return true;
    std::fprintf(stderr, "%s\n", dlerror());
    return false;
  }
  const int fd = open(path, O_RDWR);
  if (fd < 0) return false;
  if (std::strcmp(mode, "open") == 0) return true;
  if (std::strcmp(mode, "flock") == 0) return flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (std::strcmp(mode, "lock") != 0) return false;
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  return fcntl(fd, F_SETLK, &whole) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || !Hold(argv[1], argv[2])) {
    std::fprintf(stderr, "stagehand_test_holder: cannot hold %s\n", argc == 3 ? argv[2] : "(usage: mode path)");
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  char c;
  while (read(STDIN_FILENO, &c, 1) > 0) {
  }
  return 0;
}
