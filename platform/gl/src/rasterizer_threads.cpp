#include "platform/gl/rasterizer_threads.h"

#include <fcntl.h>
#include <glob.h>
#include <sched.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/gl/src/driver_loading.h"

namespace ks::gl {
namespace {

constexpr char kNumThreads[] = "LP_NUM_THREADS";

struct RequestState {
  std::mutex lock;
  bool loading = false;  // the driver loads or has loaded
  int asked = 0;         // the count this layer set in the environment
};

RequestState& State() {
  // Never destroyed: a context may still be made while the process exits.
  static RequestState* state = new RequestState;
  return *state;
}

bool IsTrue(const char* value) {
  if (!value) return false;
  for (const char* yes : {"1", "true", "yes", "y", "TRUE", "YES", "Y"})
    if (std::strcmp(value, yes) == 0) return true;
  return false;
}

bool AnyRenderNodeOpens() {
  glob_t nodes{};
  bool opens = false;
  if (glob("/dev/dri/renderD*", 0, nullptr, &nodes) == 0) {
    for (size_t i = 0; i < nodes.gl_pathc && !opens; ++i) {
      const int fd = open(nodes.gl_pathv[i], O_RDWR | O_CLOEXEC);
      opens = fd >= 0;
      if (fd >= 0) close(fd);
    }
  }
  globfree(&nodes);
  return opens;
}

// The cores this process may run on, which is also Mesa's own count.
unsigned AvailableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return static_cast<unsigned>(CPU_COUNT(&set));
}

}  // namespace

DriverEnvironment DriverEnvironment::Current() {
  DriverEnvironment e;
  e.numThreads = std::getenv(kNumThreads);
  e.galliumDriver = std::getenv("GALLIUM_DRIVER");
  e.alwaysSoftware = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  e.loaderOverride = std::getenv("MESA_LOADER_DRIVER_OVERRIDE");
  e.renderNode = AnyRenderNodeOpens();
  return e;
}

bool LlvmpipeExpected(const DriverEnvironment& e) {
  if (e.loaderOverride && *e.loaderOverride) return false;
  if (e.galliumDriver && *e.galliumDriver && std::strcmp(e.galliumDriver, "llvmpipe") != 0) return false;
  return IsTrue(e.alwaysSoftware) || !e.renderNode;
}

int RasterizerThreadsFor(const OneShotFrame& frame, unsigned cores) {
  // From the first frames of the kernel's draw off-screen (renderer/
  // README.md, "Rasterizer threads of a one-shot picture"). The drawing
  // thread sets up every triangle itself, and one rasterizer thread keeps
  // pace with it up to a couple of million pixels; more add wake-ups and
  // contention for the fresh pages of the frame's buffers, most of all on
  // a busy machine. A larger frame of many triangles (or of a count not
  // known) rasterizes fastest on four; one of few triangles is mostly
  // clearing and reading back, still fastest on one.
  constexpr uint64_t kFewTriangles = 300000;
  constexpr int64_t kSmallFrame = 2 * 1024 * 1024;
  if (frame.width <= 0 || frame.height <= 0) return 0;
  const bool large = static_cast<int64_t>(frame.width) * frame.height > kSmallFrame;
  const bool few = frame.triangles > 0 && frame.triangles < kFewTriangles;
  const int count = large && !few ? 4 : 1;
  // On that many cores or fewer Mesa's own count is no larger.
  return static_cast<unsigned>(count) < cores ? count : 0;
}

int DeclareOneShotPicture(const OneShotFrame& frame) {
  RequestState& state = State();
  std::lock_guard hold(state.lock);
  if (state.loading) return 0;
  const DriverEnvironment environment = DriverEnvironment::Current();
  // A count already in the environment is the user's, unless this layer
  // set it for an earlier declaration.
  if (environment.numThreads && state.asked == 0) return 0;
  const int count = LlvmpipeExpected(environment) ? RasterizerThreadsFor(frame, AvailableCores()) : 0;
  if (count > 0)
    setenv(kNumThreads, std::to_string(count).c_str(), 1);
  else if (state.asked > 0)
    unsetenv(kNumThreads);
  state.asked = count;
  return count;
}

int RasterizerThreadsAsked() {
  RequestState& state = State();
  std::lock_guard hold(state.lock);
  return state.asked;
}

void DriverLoading() {
  RequestState& state = State();
  std::lock_guard hold(state.lock);
  state.loading = true;
}

void DriverLoaded() {
  RequestState& state = State();
  std::lock_guard hold(state.lock);
  if (state.asked > 0) unsetenv(kNumThreads);
}

}  // namespace ks::gl
