// The rasterizer thread count a one-shot picture asks of llvmpipe. The
// driver reads its count once per process, so each case runs in a child
// forked from this program (which itself never loads the driver), on a
// fixed number of cores, and reports what it asked, the llvmpipe threads it
// then has, its renderer and what the environment holds afterwards.
#include "platform/gl/device_context.h"
#include "platform/gl/rasterizer_threads.h"
#include "platform/gl/src/driver_loading.h"
#include "platform/gl/wgl.h"

#include <GL/gl.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

TEST(RasterizerThreadsDriver, LlvmpipeIsExpectedOnlyWhereMesaWillLoadIt) {
  struct Case {
    const char* name;
    ks::gl::DriverEnvironment environment;
    bool expected;
  };
  const Case cases[] = {
      {"no GPU", {}, true},
      {"a GPU", {.renderNode = true}, false},
      {"software forced over a GPU", {.alwaysSoftware = "1", .renderNode = true}, true},
      {"software not forced", {.alwaysSoftware = "0", .renderNode = true}, false},
      {"llvmpipe by name", {.galliumDriver = "llvmpipe"}, true},
      {"softpipe by name", {.galliumDriver = "softpipe"}, false},
      {"zink by name", {.galliumDriver = "zink", .alwaysSoftware = "1"}, false},
      {"a loader override", {.loaderOverride = "zink"}, false},
      {"an empty override", {.loaderOverride = ""}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(ks::gl::LlvmpipeExpected(c.environment), c.expected) << c.name;
}

// What a child process saw.
struct Probe {
  int asked = -1;
  int llvmpipeThreads = -1;
  std::string renderer;
  std::string variable;  // LP_NUM_THREADS once the driver loaded, "-" unset
};

// How a child is set up: its environment, and whether (and when) it
// declares a one-shot picture.
struct Setup {
  const char* numThreads = nullptr;
  const char* galliumDriver = nullptr;
  std::optional<ks::gl::OneShotFrame> declare;
  bool declareAfterLoading = false;
};

// The cores every child runs on: up to six of this process's.
std::vector<int> ChildCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  sched_getaffinity(0, sizeof set, &set);
  std::vector<int> cores;
  for (int cpu = 0; cpu < CPU_SETSIZE && cores.size() < 6; ++cpu)
    if (CPU_ISSET(cpu, &set)) cores.push_back(cpu);
  return cores;
}

int CountLlvmpipeThreads() {
  int count = 0;
  DIR* tasks = opendir("/proc/self/task");
  if (!tasks) return -1;
  while (const dirent* task = readdir(tasks)) {
    if (task->d_name[0] == '.') continue;
    std::ifstream comm(std::string("/proc/self/task/") + task->d_name + "/comm");
    std::string name;
    std::getline(comm, name);
    if (name.rfind("llvmpipe-", 0) == 0) ++count;
  }
  closedir(tasks);
  return count;
}

// The child's work: a context current on a bitmap, the answers as one line.
[[noreturn]] void RunChild(const Setup& setup, int out) {
  cpu_set_t set;
  CPU_ZERO(&set);
  for (int cpu : ChildCores()) CPU_SET(cpu, &set);
  sched_setaffinity(0, sizeof set, &set);
  const auto put = [](const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); };
  put("LP_NUM_THREADS", setup.numThreads);
  put("GALLIUM_DRIVER", setup.galliumDriver);
  int asked = 0;
  if (setup.declare && !setup.declareAfterLoading) asked = ks::gl::DeclareOneShotPicture(*setup.declare);
  std::vector<uint32_t> bits(16 * 16);
  HDC dc = ks::gl::CreateBitmapDC(bits.data(), 16, 16);
  PIXELFORMATDESCRIPTOR wanted{};
  wanted.nSize = sizeof wanted;
  wanted.nVersion = 1;
  wanted.dwFlags = PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL;
  wanted.cColorBits = 24;
  SetPixelFormat(dc, ChoosePixelFormat(dc, &wanted), &wanted);
  HGLRC context = wglCreateContext(dc);
  const char* renderer = nullptr;
  if (context && wglMakeCurrent(dc, context)) renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (setup.declare && setup.declareAfterLoading) asked = ks::gl::DeclareOneShotPicture(*setup.declare);
  const char* variable = std::getenv("LP_NUM_THREADS");
  const std::string line = std::to_string(asked) + " " + std::to_string(CountLlvmpipeThreads()) + " " +
                           (variable ? variable : "-") + " " + (renderer ? renderer : "none") + "\n";
  const ssize_t written = write(out, line.data(), line.size());
  _exit(written == static_cast<ssize_t>(line.size()) ? 0 : 1);
}

Probe RunProbe(const Setup& setup) {
  Probe probe;
  int ends[2];
  if (pipe(ends) != 0) return probe;
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    RunChild(setup, ends[1]);
  }
  close(ends[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(ends[0]);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return probe;
  char variable[64] = {};
  int offset = 0;
  if (std::sscanf(text.c_str(), "%d %d %63s %n", &probe.asked, &probe.llvmpipeThreads, variable, &offset) < 3)
    return probe;
  probe.variable = variable;
  probe.renderer = text.substr(static_cast<size_t>(offset));
  return probe;
}

class RasterizerThreads : public ::testing::Test {
 protected:
  void SetUp() override {
    cores = static_cast<int>(ChildCores().size());
    const Probe plain = RunProbe({});
    ASSERT_EQ(plain.asked, 0) << "the child could not make a context";
    if (plain.renderer.find("llvmpipe") == std::string::npos) GTEST_SKIP() << "not llvmpipe: " << plain.renderer;
    // Nothing declared: Mesa's own count, one thread per core.
    EXPECT_EQ(plain.llvmpipeThreads, cores);
    EXPECT_EQ(plain.variable, "-");
  }
  int cores = 0;
};

// Frames the counts differ on: a large picture of a model of unknown size,
// a small one, a large one of a small model.
const ks::gl::OneShotFrame kFrames[] = {{16384, 16384, 0}, {1024, 768, 0}, {4096, 3072, 10000}};

TEST_F(RasterizerThreads, AOneShotPictureLoadsTheMeasuredCountAndTheVariableGoesAfterLoading) {
  for (const ks::gl::OneShotFrame& frame : kFrames) {
    SCOPED_TRACE(std::to_string(frame.width) + "x" + std::to_string(frame.height));
    const int expected = ks::gl::RasterizerThreadsFor(frame, static_cast<unsigned>(cores));
    const Probe probe = RunProbe({.declare = frame});
    EXPECT_EQ(probe.asked, expected);
    EXPECT_EQ(probe.llvmpipeThreads, expected > 0 ? expected : cores);
    EXPECT_EQ(probe.variable, "-") << "programs this one starts see the user's environment";
  }
}

TEST_F(RasterizerThreads, TheUsersOwnCountWins) {
  for (const ks::gl::OneShotFrame& frame : kFrames) {
    const Probe probe = RunProbe({.numThreads = "3", .declare = frame});
    EXPECT_EQ(probe.asked, 0);
    EXPECT_EQ(probe.llvmpipeThreads, 3);
    EXPECT_EQ(probe.variable, "3");
  }
}

TEST_F(RasterizerThreads, AnotherDriverAndALateDeclarationAreLeftAlone) {
  const Probe softpipe = RunProbe({.galliumDriver = "softpipe", .declare = kFrames[0]});
  EXPECT_EQ(softpipe.asked, 0);
  EXPECT_EQ(softpipe.variable, "-");
  EXPECT_NE(softpipe.renderer.find("softpipe"), std::string::npos) << softpipe.renderer;
  EXPECT_EQ(softpipe.llvmpipeThreads, 0);

  const Probe late = RunProbe({.declare = kFrames[0], .declareAfterLoading = true});
  EXPECT_EQ(late.asked, 0);
  EXPECT_EQ(late.llvmpipeThreads, cores);
  EXPECT_EQ(late.variable, "-");
}

}  // namespace
