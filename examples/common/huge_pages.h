// Huge pages for a run that draws one picture and exits: such a run spends
// much of its time in page faults on fresh memory (some 47,000 pages of
// 4 KB for the 1M-triangle grid: the model, its render arrays, the driver's
// copies, the picture). With glibc's tunable glibc.malloc.hugetlb=1, malloc
// asks the kernel for transparent huge pages (madvise) on its heap and its
// large blocks, so a fault brings 2 MB at once: view3d-run's and
// qvm-render's pictures of the grid take some 13 to 15 % less time for a
// megabyte or two more at their peak.
//
// glibc reads its tunables once, when the program starts, so the program
// starts itself again with the tunable set, before it does anything else
// (no output, no temporary folder, no thread yet):
//
//   int main(int argc, char** argv) {
//     ... arguments read ...
//     if (one picture to draw) examples::RestartWithHugePages(argv);   // returns when not restarted
//
// A GLIBC_TUNABLES of the user's own is kept as it is (no restart), and a
// restart that fails leaves the run going as it was.
#pragma once

#include <unistd.h>

#include <cstdlib>

namespace examples {

inline void RestartWithHugePages(char* const* argv) {
  if (std::getenv("GLIBC_TUNABLES")) return;  // the user's own, or the restarted run
  if (setenv("GLIBC_TUNABLES", "glibc.malloc.hugetlb=1", 0) != 0) return;
  execv("/proc/self/exe", argv);
  unsetenv("GLIBC_TUNABLES");  // not restarted: the run goes on as it was
}

}  // namespace examples
